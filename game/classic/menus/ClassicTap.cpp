/*
 * Gives the classic menus one way to read a tap, match it against textures found by object name,
 * and slide named objects. Missing objects are tolerated throughout: lookups give null, hit tests
 * false, and moves do nothing.
 */
#include "game/classic/menus/ClassicTap.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/tween/tween.h"

namespace classicmenus {

std::optional<eng::Vector2> TapThisFrame() {
  // The mouse is asked first, so a press that also shows up as a touch counts once.
  if (eng::Input::GetMouseButtonDown(0)) return eng::Input::mousePosition();
  for (const eng::Touch& t : eng::Input::touches())
    if (t.phase == eng::TouchPhase::Began) return t.position;
  return std::nullopt;
}

eng::GuiTexture* NamedTexture(std::string_view name) {
  eng::GameObject* g = eng::GameObject::Find(name);
  return g ? g->GetComponent<eng::GuiTexture>() : nullptr;
}

bool Hits(std::string_view name, const eng::Vector2& pos) {
  eng::GuiTexture* t = NamedTexture(name);
  return t && t->HitTest(pos);
}

eng::GuiTexture* NamedTextures::Get(const std::string& name) {
  // The reference points into the map, so assigning to it below refreshes the cache. A failed
  // search stores a null handle and is repeated on the next call.
  eng::Handle<eng::GuiTexture>& h = found_[name];
  eng::GuiTexture* t = h.Get();
  if (t && t->gameObject()->activeInHierarchy()) return t;
  t = NamedTexture(name);
  h = eng::Handle<eng::GuiTexture>(t);
  return t;
}

void MoveAxis(std::string_view name, const char* axis, float value, float time, float delay, const char* ease,
              bool local) {
  eng::GameObject* g = eng::GameObject::Find(name);
  if (!g) return;
  eng::Args args{{axis, value}, {"time", time}, {"delay", delay}, {"easetype", ease}};
  if (local) args.Set("islocal", true);
  eng::Tween::MoveTo(g, args);
}

}  // namespace classicmenus
