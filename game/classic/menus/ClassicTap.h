#pragma once
// Taps of the classic menus: at most one per frame, the pointer's button-0 press, else the first
// touch that began. A tap hits a named object when the screen rectangle of that object's legacy
// GUI texture holds it.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/handle.h"
#include "engine/core/vector.h"
#include "engine/ui/gui_element.h"

namespace classicmenus {

// This frame's tap in screen pixels (bottom-left), or nullopt.
std::optional<eng::Vector2> TapThisFrame();
// The legacy GUI texture of the active object of that name, or null.
eng::GuiTexture* NamedTexture(std::string_view name);
// Whether `pos` lies in the named object's texture rectangle (false when there is none).
bool Hits(std::string_view name, const eng::Vector2& pos);
// The legacy GUI textures a tap handler tests, found by name once and kept while their objects
// live and are active (an object that is gone or switched off is looked up again), so a tap's
// tests do not search the scene for every button.
class NamedTextures {
 public:
  eng::GuiTexture* Get(const std::string& name);
  bool Hits(const std::string& name, const eng::Vector2& pos) {
    eng::GuiTexture* t = Get(name);
    return t && t->HitTest(pos);
  }

 private:
  std::unordered_map<std::string, eng::Handle<eng::GuiTexture>> found_;
};

// Moves one coordinate of a named object ("x" or "y") with a position tween.
void MoveAxis(std::string_view name, const char* axis, float value, float time, float delay, const char* ease,
              bool local = false);

}  // namespace classicmenus
