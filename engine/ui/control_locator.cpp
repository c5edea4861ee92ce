// Where key and gamepad bindings press on-screen UI controls: the centre of an enabled legacy
// screen element's rect, or of a canvas element's rect, in screen pixels from the bottom-left.
#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/gui_element.h"
#include "engine/ui/rect_transform.h"

namespace eng {
namespace {

std::optional<Vector2> LocateUi(GameObject* control, const std::string&) {
  if (!control || !control->activeInHierarchy()) return std::nullopt;
  // Unlike its hit test (geometry only, so a finger on a hidden texture still lands), a binding
  // presses only an enabled legacy element: a disabled one is hidden and gets no touch.
  if (auto* e = control->GetComponent<GuiElement>()) {
    if (!e->enabled()) return std::nullopt;
    // A legacy group moved off the screen (to x = 10) cannot be pressed.
    const Vector2 c = e->GetScreenRect().center();
    if (c.x < 0 || c.y < 0 || c.x > static_cast<float>(Input::screenWidth()) ||
        c.y > static_cast<float>(Input::screenHeight()))
      return std::nullopt;
    return c;
  }
  if (auto* rt = control->GetComponent<RectTransform>())
    if (control->GetComponentInParent<Canvas>()) return rt->worldRect().center();
  return std::nullopt;
}

const int registered [[maybe_unused]] = Input::AddControlLocator(LocateUi);

}  // namespace
}  // namespace eng
