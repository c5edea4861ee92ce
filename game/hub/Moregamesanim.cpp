/*
 * Plays a four-frame texture loop with timed calls. Start loads the frames and schedules
 * Moregame1; each step passes Show its own frame and the name of the step to follow, and Show
 * schedules that one, so the fourth leads back to the first.
 */
#include "game/hub/Moregamesanim.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/ui/gui_element.h"

ENG_CLASS(Moregamesanim, eng::MonoBehaviour)
ENG_FIELD(speed)
ENG_METHOD(Moregame1)
ENG_METHOD(Moregame2)
ENG_METHOD(Moregame3)
ENG_METHOD(Moregame4)
ENG_END()

void Moregamesanim::Start() {
  M1 = eng::Resources::Load<eng::Texture2D>("Moregamestex/M1");
  M2 = eng::Resources::Load<eng::Texture2D>("Moregamestex/M2");
  M3 = eng::Resources::Load<eng::Texture2D>("Moregamestex/M3");
  M4 = eng::Resources::Load<eng::Texture2D>("Moregamestex/M4");
  // The first frame appears only after `speed` seconds; at 0.5 a full cycle takes 2 seconds.
  Invoke("Moregame1", speed);
}

// A missing frame leaves the texture as it is; the cycle goes on.
void Moregamesanim::Show(const std::shared_ptr<eng::Texture2D>& frame, const char* next) {
  if (eng::GuiTexture* gui = gameObject()->GetComponent<eng::GuiTexture>(); gui && frame) gui->texture = frame;
  Invoke(next, speed);
}

void Moregamesanim::Moregame1() { Show(M1, "Moregame2"); }
void Moregamesanim::Moregame2() { Show(M2, "Moregame3"); }
void Moregamesanim::Moregame3() { Show(M3, "Moregame4"); }
void Moregamesanim::Moregame4() { Show(M4, "Moregame1"); }
