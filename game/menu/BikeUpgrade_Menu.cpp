/*
 * Switches one bike model on and the others off, then puts textures on the rider found under that
 * model. Awake and UpdateBike run the same two steps in a fixed order, because ShowChar works on
 * the Bike handle that ShowBike sets. A number that leads to no model or texture is logged and
 * skipped, so what was shown before stays.
 */
#include "game/menu/BikeUpgrade_Menu.h"

#include <string>

#include "engine/core/log.h"
#include "game/menu/RBike_Upgrade.h"

using eng::Log;

ENG_CLASS(BikeUpgrade_Menu, eng::MonoBehaviour)
ENG_FIELD(current_jacketMenu)
ENG_FIELD(current_pantMenu)
ENG_FIELD(current_helmetMenu)
ENG_FIELD(bikes)
ENG_FIELD(Bike)
ENG_FIELD(helmets)
ENG_FIELD(jackets)
ENG_FIELD(pants)
ENG_METHOD(UpdateBike)
ENG_METHOD(ShowBike)
ENG_METHOD(ShowChar)
ENG_END()

namespace {
// The texture of a 1-based number, or null (logged) when the list has none there.
std::shared_ptr<eng::Texture2D> TextureAt(const std::vector<std::shared_ptr<eng::Texture2D>>& list, int number,
                                          const char* what, const eng::Object* context) {
  // The range test comes before the list is indexed. With three textures, numbers 1 to 3 reach
  // indices 0 to 2, while 0, 4 or an empty slot give null.
  if (number < 1 || static_cast<size_t>(number) > list.size() || !list[number - 1]) {
    Log::Warning(std::string("showroom has no ") + what + " texture " + std::to_string(number) +
                     "; the rider keeps the one it has",
                 context);
    return nullptr;
  }
  return list[number - 1];
}
}  // namespace

void BikeUpgrade_Menu::Awake() {
  ShowBike();
  ShowChar();
}

// Instance is set here and not in Awake, so code that runs before this Start cannot count on it.
void BikeUpgrade_Menu::Start() { Instance = this; }

void BikeUpgrade_Menu::UpdateBike() {
  ShowBike();
  ShowChar();
}

void BikeUpgrade_Menu::ShowBike() {
  size_t index = static_cast<size_t>(current_bikeMenu - 1);
  // Number 0 would become index -1, which the cast turns into a huge value, so the number itself
  // is tested as well.
  if (current_bikeMenu < 1 || index >= bikes.size() || !bikes[index]) {
    Log::Warning("showroom has no model for bike " + std::to_string(current_bikeMenu) + " among its " +
                     std::to_string(bikes.size()) + "; the shown bike stays",
                 this);
    return;
  }
  for (size_t i = 0; i < bikes.size(); ++i)
    if (eng::GameObject* b = bikes[i].Get()) b->SetActive(i == index);
  Bike = bikes[index];
}

void BikeUpgrade_Menu::ShowChar() {
  Log::Info("current_jacketMenu " + std::to_string(current_jacketMenu), this);
  // When ShowBike has rejected a number, Bike still holds the earlier model, and it is that
  // model's rider who gets dressed.
  eng::GameObject* shown = Bike.Get();
  if (!shown) return;
  RBike_Upgrade* rider = shown->GetComponentInChildren<RBike_Upgrade>(true);
  if (!rider) {
    Log::Warning("the shown bike " + shown->name + " has no RBike_Upgrade; its rider is not dressed", this);
    return;
  }
  if (auto t = TextureAt(helmets, current_helmetMenu, "helmet", this)) rider->SetHelmetTexture(t);
  if (auto t = TextureAt(jackets, current_jacketMenu, "jacket", this)) rider->SetCharJacketTexture(t);
  if (auto t = TextureAt(pants, current_pantMenu, "pants", this)) rider->SetCharPantTexture(t);
}
