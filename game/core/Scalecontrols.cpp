/*
 * Start does all the work in one pass: it finds the parent by name, visits its direct children and
 * replaces the inset of each screen texture. A missing parent ends the pass and a child without a
 * texture is passed over, both with a warning.
 */
#include "game/core/Scalecontrols.h"

#include "engine/core/log.h"
#include "engine/render/screen.h"
#include "engine/ui/gui_element.h"
#include "game/core/GUIItils.h"
#include "game/core/Guitexscale.h"

ENG_CLASS(Scalecontrols, eng::MonoBehaviour)
ENG_END()

void Scalecontrols::Start() {
  eng::GameObject* controls = eng::GameObject::Find("Controls");
  if (!controls) {
    eng::Log::Warning("Scalecontrols: no object named \"Controls\"; nothing fitted", this);
    return;
  }
  const int s = eng::Screen::width();
  eng::Transform* t = controls->transform();
  for (int i = 0; i < t->childCount(); ++i) {
    eng::GameObject* child = t->GetChild(i)->gameObject();
    auto* texture = child->GetComponent<eng::GuiTexture>();
    if (!texture) {
      eng::Log::Warning("Scalecontrols: " + child->name + " has no legacy screen texture; skipped", child);
      continue;
    }
    // Both sides are copied before the inset is replaced below.
    const float w = texture->pixelInset.width, h = texture->pixelInset.height;
    Guitexscale::buttoncalculations(w, h, 1280, 720);
    // Both sides are fitted against the screen's width, and the inset's offset becomes 0, 0
    // whatever it was.
    texture->pixelInset = eng::Rect(0, 0, GUIItils::Fitted(w, s), GUIItils::Fitted(h, s));
  }
}
