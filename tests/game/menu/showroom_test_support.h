/*
 * Builds the showroom scene for a test and gives it shortcuts to drive the page and read back its
 * state. A test class derives from ShowroomTest and calls LoadShowroom after the base SetUp; the
 * accessors and button presses rely on the objects found there. Presses go through button paths
 * below the prefab root, while coins and locks are read from the preference store. Game state held
 * in static fields is reset around each test.
 */
#pragma once
// Shared by the showroom tests: the runtime fixture on the project's assets with an in-memory
// preference store, the menu scene's main camera (with the animator the menu's camera clip runs on) and the
// showroom prefab as the menu scene places it, at the identity transform.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/project.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_loader.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/io/prefs.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/core/MenuSession.h"
#include "game/core/PlayerPrefManager.h"
#include "game/core/StoreManager.h"
#include "game/core/loading.h"
#include "game/menu/BikeUpgrade_Menu.h"
#include "game/menu/UpgradeController_QX.h"
#include "game/menu/UpgradePage_Veltrano.h"
#include "game/ride/BikeUpgrade.h"
#include "game/ride/LevelsManager.h"
#include "support/runtime_test.h"

namespace showroomtest {

using namespace eng;

// Static fields outlive the runtime, so values left by one test would reach the next. Level index
// 1 is the starting mark: a test that starts level 4 sees it become 3, and a refused start leaves
// it at 1.
inline void ResetStatics() {
  BikeUpgrade_Menu::current_bikeMenu = 1;
  BikeUpgrade::current_bike = BikeUpgrade::current_helmet = BikeUpgrade::current_jacket = BikeUpgrade::current_pant = 1;
  UpgradeController_QX::itemsLocksStatus.clear();
  UpgradeController_QX::BtnID = 0;
  UpgradePage_Veltrano::bikeUpgradeVisits = 0;
  StoreManager::totalCoins = 0;
  StoreManager::coinsUpdatedEvent().Clear();
  MenuSession::SelectedLevel = 0;
  MenuSession::IsMultiPlayer = false;
  LevelsManager::levelToLoad = 1;
  loading::asyncObject.reset();
}

class ShowroomTest : public testsupport::RuntimeTest {
 protected:
  void BeforeRuntime() override {
    ASSERT_TRUE(Prefs::OpenInMemory());
    UseProjectAssets();
  }
  void SetUp() override {
    testsupport::RuntimeTest::SetUp();
    // A fatal failure in the base SetUp ends only that call, so it has to be checked here before
    // going on.
    if (HasFatalFailure()) return;
    ResetStatics();
  }
  void TearDown() override {
    // The runtime goes down while the preference store is still open; the statics are reset last,
    // after anything the teardown may have written to them.
    testsupport::RuntimeTest::TearDown();
    Prefs::Close();
    ResetStatics();
  }

  // The menu scene's camera at its rest pose, then the showroom; runs the first frame.
  void LoadShowroom() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition(Vector3(0, 2, 0));
    cam->AddComponent<Camera>();
    cam->AddComponent<Animator>();
    camera_ = cam;
    // Capturing starts before the prefab is loaded, so an error logged while loading,
    // instantiating or running the first frame fails the check below.
    LogCapture log;
    auto prefab = Resources::Load<Prefab>("prefabs/menu/Showroom.json");
    ASSERT_TRUE(prefab);
    root_ = Instantiate(prefab);
    ASSERT_TRUE(root_);
    root_->name = "Showroom";
    Frames();
    for (const LogEntry& e : log.Entries()) ASSERT_NE(e.level, LogLevel::Error) << e.message;
    ASSERT_TRUE(UpgradePage_Veltrano::instance);
    ASSERT_TRUE(UpgradeController_QX::mee);
  }

  // These accessors dereference without a check; LoadShowroom asserts the page and catalogue
  // instances first.
  static UpgradePage_Veltrano& Page() { return *UpgradePage_Veltrano::instance.Get(); }
  static UpgradeController_QX& Catalogue() { return *UpgradeController_QX::mee.Get(); }
  static BikeUpgrade_Menu& ShowroomBike() { return *Catalogue().bikeUpgradeRef.Get(); }
  // Walks one name per level: "UpgradePage/PlayButton" looks for UpgradePage under the root, then
  // PlayButton under that. A missing part gives null, and among siblings of the same name the last
  // one wins.
  GameObject* Find(const std::string& pathBelowRoot) const {
    Transform* t = root_->transform();
    size_t start = 0;
    while (t && start <= pathBelowRoot.size()) {
      size_t slash = pathBelowRoot.find('/', start);
      std::string part = pathBelowRoot.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
      Transform* next = nullptr;
      for (Transform* c : t->children())
        if (c->gameObject()->name == part) next = c;
      t = next;
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
    return t ? t->gameObject() : nullptr;
  }
  // Presses a canvas button of the page as a tap would (it must be active and interactable).
  void Press(const std::string& pathBelowPage) {
    // A failed check leaves only this function, so the calling test still runs its next lines.
    GameObject* g = Find("UpgradePage/" + pathBelowPage);
    ASSERT_NE(g, nullptr) << pathBelowPage;
    Button* b = g->GetComponent<Button>();
    ASSERT_NE(b, nullptr) << pathBelowPage;
    ASSERT_TRUE(g->activeInHierarchy()) << pathBelowPage << " is not shown";
    ASSERT_TRUE(b->IsInteractable()) << pathBelowPage << " is not interactable";
    b->Press();
  }
  void PressCategory(const std::string& name) { Press("CategoryBar/Btn_" + name); }
  void PressItem(int n) { Press("ItemStrip/Items/Viewport/Content/Item" + std::to_string(n)); }
  void PressPlay() { Press("PlayButton"); }

  static void SetCoins(int coins) { PlayerPrefManager::setIntVal(PlayerPrefManager::totalCoinsHave, coins); }
  // The default of -1 tells a missing entry from a stored zero.
  static int StoredCoins() { return PlayerPrefManager::getIntVal(PlayerPrefManager::totalCoinsHave, -1); }
  static std::string Locks() { return PlayerPrefManager::getStrVal("UnlockedBikes", "<absent>"); }
  std::string PriceShown() const {
    return Catalogue().itemPriceTxt ? Catalogue().itemPriceTxt->text : std::string("<no price text>");
  }
  // Skin 1 is the locked look. False can also mean that the button, its image or the skin is
  // missing.
  bool PlayShowsLocked() const {
    Button* play = Catalogue().playButton.Get();
    auto* img = play ? play->GetComponent<Image>() : nullptr;
    return img && Catalogue().plyButtonsSkins.size() > 1 && img->sprite == Catalogue().plyButtonsSkins[1];
  }
  // Items count from 1, so item 1 is entry 0.
  bool ItemButtonInteractable(int n) const { return Catalogue().typeButtons.at(n - 1)->interactable; }

  GameObject* root_ = nullptr;
  GameObject* camera_ = nullptr;
};

}  // namespace showroomtest
