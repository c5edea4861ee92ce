/*
 * Supplies the UI with one list of pointers per read. Read empties the list, then fills it from
 * the source held by the current UI module or, when that is empty, from engine input with the
 * mouse first and the touches after it. Without a module, SetSource drops its argument.
 */
#include "engine/ui/pointer_source.h"

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/ui/ui_module.h"

namespace eng {

void PointerInput::SetSource(PointerSource source) {
  if (UiModule* m = UiModule::Current()) m->pointerSource = std::move(source);
}

void PointerInput::Read(std::vector<PointerState>& out) {
  out.clear();
  UiModule* m = UiModule::Current();
  if (!m) return;
  if (m->pointerSource)
    m->pointerSource(out);
  else
    ReadDefault(out);
}

void PointerInput::ReadDefault(std::vector<PointerState>& out) {
  out.clear();
  const Input::PointerFrame f = Input::pointerFrame();
  PointerState mouse;
  mouse.id = PointerState::kPrimaryPointerId;
  mouse.position = f.position;
  mouse.scrollDelta = f.scrollDelta;
  mouse.held = f.held;
  mouse.pressed = f.down;
  mouse.released = f.up;
  out.push_back(mouse);
  for (const Touch& t : *f.touches) {
    PointerState p;
    p.id = t.fingerId;
    p.position = t.position;
    p.pressed = t.phase == TouchPhase::Began;
    p.released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    // A finger is both pressed and held in its first frame, and no longer held in the frame that
    // releases it.
    p.held = !p.released;
    out.push_back(p);
  }
}

}  // namespace eng
