#include "game/classic/ride/Crashsetup.h"

#include <string>

#include "engine/core/log.h"
#include "game/classic/ride/Leveltarget.h"
#include "game/classic/ride/Motorcycle_Controller.h"

using eng::GameObject;

// After the bike (its order key is lower), so that a raised crash is carried out before the flag
// is cleared here.
ENG_CLASS(Crashsetup, eng::MonoBehaviour)
ENG_ORDER(10)
ENG_FIELD(NewlevelCompletesetup)
ENG_FIELD(Lowestvaluey)
ENG_FIELD(themes)
ENG_METHOD(ChangeThemeTo)
ENG_END()

void Crashsetup::Start() {
  mee = eng::Handle<Crashsetup>(this);
  objects.clear();
  eng::ForEachActiveObject([&](GameObject* g) { objects.emplace_back(g); });
  for (const auto& h : objects) {
    GameObject* g = h.Get();
    if (!g || g->layer() != 0) continue;
    const float y = g->transform()->position().y;
    if (y < -6 && y < Lowestvaluey) Lowestvaluey = y;
  }
  if (GameObject* c = GameObject::Find("Crash")) {
    const eng::Vector3 p = c->transform()->position();
    c->transform()->SetPosition({p.x, Lowestvaluey - 30, p.z});
  }
}

void Crashsetup::Update() {
  if (!Motorcycle_Controller::crash) return;
  Leveltarget::ShowFailPage();
  Motorcycle_Controller::crash = false;
}

void Crashsetup::ChangeThemeTo(int val) {
  if (val < 0 || val >= static_cast<int>(themes.size())) {
    // Switching every theme off would leave the level without scenery.
    if (!warnedTheme_)
      eng::Log::Warning("Crashsetup: no theme " + std::to_string(val) + " of " + std::to_string(themes.size()), this);
    warnedTheme_ = true;
    return;
  }
  for (const auto& t : themes)
    if (t) t->SetActive(false);
  if (GameObject* g = themes[val].Get()) g->SetActive(true);
}
