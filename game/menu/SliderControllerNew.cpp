/*
 * Turns pointer movement into a horizontal speed for the row. Update samples the pointer, derives
 * offset from the drag or lets it decay, moves the row, then eases it back if it has passed a
 * bound; OnDisable resets the row and the press.
 */
#include "game/menu/SliderControllerNew.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "game/core/SoundManager.h"

ENG_CLASS(SliderControllerNew, eng::MonoBehaviour)
ENG_FIELD(isReady)
ENG_FIELD(Slider)
ENG_FIELD(Maxlimit)
ENG_FIELD(Minlimit)
ENG_FIELD(maxRight)
ENG_FIELD(maxLeft)
ENG_END()

namespace {
constexpr float kDragFactor = 0.0053f;  // row speed per pixel of pointer movement in a frame
constexpr float kCoastDecay = 0.95f;    // per frame, whatever the frame time
constexpr float kPullBack = 10;         // blend factor per second toward a bound
}  // namespace

void SliderControllerNew::Start() {
  Mee = this;
  orignalPos = transform()->localPosition();
}

void SliderControllerNew::Update() {
  if (!isReady) return;
  float pointerX = eng::Input::mousePosition().x;
  if (eng::Input::GetMouseButtonDown(0)) {
    onpress = true;
    initx = pointerX;
  }
  if (eng::Input::GetMouseButtonUp(0)) {
    onpress = false;
    if (SoundManager* sm = SoundManager::obj.Get())
      sm->PlaySource1Clip(0, 0);
    else
      eng::Log::Info("level row: no sound player for the release click");
  }
  if (onpress) {
    // Measured since the previous frame, not since the press: 100 pixels in one frame give offset
    // 0.53, and the row moves twice that, 1.06.
    ydiff = pointerX - initx;
    initx = pointerX;
    offset = ydiff * kDragFactor;
  } else {
    offset *= kCoastDecay;
  }
  eng::GameObject* row = Slider.Get();
  if (!row) return;
  eng::Transform* t = row->transform();
  eng::Vector3 p = t->position();
  p.x += 2 * offset;
  t->SetPosition(p);
  // At 0.02 s per frame the blend is 0.2, so a fifth of the overshoot goes each frame and the row
  // can briefly pass a bound.
  float blend = eng::Time::deltaTime() * kPullBack;
  if (p.x >= static_cast<float>(maxRight)) {
    p = eng::Vector3::Lerp(p, eng::Vector3(static_cast<float>(maxRight), p.y, p.z), blend);
    t->SetPosition(p);
  }
  p = t->position();
  if (p.x <= maxLeft) t->SetPosition(eng::Vector3::Lerp(p, eng::Vector3(maxLeft, p.y, p.z), blend));
}

void SliderControllerNew::OnDisable() {
  if (eng::GameObject* row = Slider.Get()) row->transform()->SetLocalPosition(orignalPos);
  // A release while disabled goes unseen by Update, so the press is dropped here.
  onpress = false;
  isMoving = false;
}
