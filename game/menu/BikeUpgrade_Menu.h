#pragma once
// The showroom bike: shows the bike model of the menu's bike number and dresses its rider in the
// menu's helmet, jacket and pants numbers. The catalogue changes the numbers while the player
// browses and copies them into the level's choice once the item is unlocked.
#include <memory>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/render/texture.h"

class BikeUpgrade_Menu : public eng::MonoBehaviour {
  ENG_COMPONENT(BikeUpgrade_Menu)
 public:
  // The bike shown and chosen in the menu, 1-based; lasts for the run.
  static inline int current_bikeMenu = 1;
  int current_jacketMenu = 1;
  int current_pantMenu = 1;
  int current_helmetMenu = 1;

  std::vector<eng::Handle<eng::GameObject>> bikes;  // by bike number − 1
  static inline eng::Handle<BikeUpgrade_Menu> Instance;
  eng::Handle<eng::GameObject> Bike;                                     // the model shown
  std::vector<std::shared_ptr<eng::Texture2D>> helmets, jackets, pants;  // by number − 1

  void Awake() override;
  void Start() override;

  void UpdateBike();
  // Shows exactly the model of `current_bikeMenu`; a number without a model changes nothing.
  void ShowBike();
  // Dresses the shown model's rider; a number without a texture leaves that part as it is.
  void ShowChar();
};
