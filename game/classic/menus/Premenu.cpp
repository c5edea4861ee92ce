/*
 * Runs a timed splash and, separately, reads taps on 3D markers. Start sets everything going at
 * once and schedules Menu, which looks at the shared runWithOutStop flag only when it fires, so
 * clearing the flag within those four seconds keeps the splash on screen. Gotolevel turns a tap
 * into a camera ray and the name of the object it strikes into a number for the log.
 */
#include "game/classic/menus/Premenu.h"

#include <charconv>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/physics3d/collider.h"
#include "engine/tween/tween.h"
#include "game/classic/menus/ClassicTap.h"

ENG_CLASS(Premenu, eng::MonoBehaviour)
ENG_METHOD(Menu)
ENG_END()

ENG_CLASS(Gotolevel, eng::MonoBehaviour)
ENG_FIELD(Cam)
ENG_END()

void Premenu::Start() {
  if (auto* sound = GetComponent<eng::AudioSource>()) sound->Play();
  eng::Application::keepScreenOn = true;
  if (eng::GameObject* title = eng::GameObject::Find("Title"))
    eng::Tween::FadeTo(title, eng::Args{{"alpha", 1.0f}, {"time", 0.5f}, {"delay", 1.5f}, {"easetype", "easeInExpo"}});
  Invoke("Menu", 4.0f);
}

void Premenu::Menu() {
  if (runWithOutStop) eng::SceneManager::LoadScene("Menu");
}

std::optional<int> Gotolevel::LevelNumber(std::string_view name) {
  // "Level12" leaves "12" and gives 12; plain "Level" has nothing after the fifth character and
  // stops here.
  if (name.find("Level") == std::string_view::npos || name.size() <= 5) return std::nullopt;
  const std::string_view rest = name.substr(5);
  int n = 0;
  auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
  // The end check refuses trailing text, so "Level3b" gives no number instead of 3; a number too
  // large for int fails through ec.
  if (ec != std::errc() || end != rest.data() + rest.size()) return std::nullopt;
  return n;
}

void Gotolevel::Update() {
  auto tap = classicmenus::TapThisFrame();
  eng::Camera* cam = Cam.Get();
  if (!tap || !cam) return;
  if (!eng::Physics::Raycast(cam->ScreenPointToRay(eng::Vector3(tap->x, tap->y, 0)), hit, 100.0f)) return;
  eng::Collider* c = hit.collider;
  if (!c) return;
  if (auto n = LevelNumber(c->gameObject()->name)) eng::Log::Info("i value " + std::to_string(*n), this);
}
