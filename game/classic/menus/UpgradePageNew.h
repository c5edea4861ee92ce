#pragma once
// The classic upgrade page: five tabs, each with an item strip that scrolls through three
// positions and a button row; the chosen tab's strip and row are raised, the others lowered. Back
// returns to level selection; play hands the classic level over to the "Loading" scene.
#include <array>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/gui_element.h"
#include "game/classic/menus/ClassicTap.h"

class UpgradePageNew : public eng::MonoBehaviour {
  ENG_COMPONENT(UpgradePageNew)
 public:
  eng::Handle<eng::GameObject> allBikesIn, allHelmatsIn, allJacketsIn, allpantsIn, allPacksIn;
  eng::Handle<eng::GameObject> BikesAndBtns, HelmatsAndBtns, JacketsAndBtns, PantsAndBtns, PacksAndBtns;
  int movingBikes = 1, movingHelmat = 1, movingJacket = 1, movingPant = 1, movingTotalPack = 1;
  eng::Handle<eng::GuiTexture> chooseBike, ChooseHelmat, chooseJacket, choosePants, choosePacks;

  // Local x of an item strip at carousel positions 1 to 3.
  static constexpr std::array<float, 3> kStripX{1.39f, 0.39f, -0.613f};

  void Start() override;
  void Update() override;
  void BtnClicks(const eng::Vector2& position);
  void Resetbutton();

  enum Tab { BikeTab = 0, HelmetTab, JacketTab, PantsTab, PacksTab };
  void ChooseTab(int tab);

 private:
  struct TabParts {
    eng::Handle<eng::GuiTexture>* button;
    eng::Handle<eng::GameObject>* row;
    eng::Handle<eng::GameObject>* strip;
    int* position;
    const char* word;  // of the next and previous buttons
  };
  std::array<TabParts, 5> Tabs();
  classicmenus::NamedTextures textures_;
};
