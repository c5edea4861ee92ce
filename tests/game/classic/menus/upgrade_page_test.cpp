// The classic upgrade page: the bike tab at start, tab changes, the three-position strips, back,
// play, the delayed reset of the Buy button and its cancelling by an item tap, and clamped
// positions.
#include "classic_menu_test_support.h"
#include "engine/core/scene_manager.h"
#include "game/classic/menus/UpgradePageNew.h"
#include "game/core/gameEnum.h"

namespace classicmenutest {
namespace {

// These words complete the object names, such as "nextUpgradeHelmat", so the spelling is part of
// the lookup. Index 0 is the tab chosen at start.
const char* const kWords[] = {"Bike", "Helmat", "Jacket", "Pant", "Packs"};

// Builds the upgrade page with its five tabs, rows and strips, plus the shop objects that stand
// outside it, and checks results through taps, positions and texture names.
class UpgradePageTest : public ClassicMenuTest {
 protected:
  UpgradePageNew* MakePage(int helmetPosition = 1) {
    GameObject* root = GameObject::Create("upgradePage");
    root->SetActive(false);
    auto* page = root->AddComponent<UpgradePageNew>();
    // The three arrays and kWords share one order: entry i in each belongs to the same item kind.
    // Changing the order of one alone would wire a tab to another kind's strip.
    Handle<GameObject>* strips[] = {&page->allBikesIn, &page->allHelmatsIn, &page->allJacketsIn, &page->allpantsIn,
                                    &page->allPacksIn};
    Handle<GameObject>* rows[] = {&page->BikesAndBtns, &page->HelmatsAndBtns, &page->JacketsAndBtns,
                                  &page->PantsAndBtns, &page->PacksAndBtns};
    Handle<GuiTexture>* tabs[] = {&page->chooseBike, &page->ChooseHelmat, &page->chooseJacket, &page->choosePants,
                                  &page->choosePacks};
    for (int i = 0; i < 5; ++i) {
      GameObject* strip = GameObject::Create(std::string("strip") + kWords[i]);
      strip->transform()->SetParent(root->transform(), false);
      *strips[i] = Handle<GameObject>(strip);
      GameObject* row = GameObject::Create(std::string("row") + kWords[i]);
      row->transform()->SetParent(root->transform(), false);
      *rows[i] = Handle<GameObject>(row);
      *tabs[i] = Handle<GuiTexture>(
          Tex(std::string("tab") + kWords[i], 0.1f + 0.15f * i, 0.9f, 0.1f, 0.06f, root->transform()));
      Tex(std::string("nextUpgrade") + kWords[i], 0.1f + 0.15f * i, 0.2f, 0.05f, 0.05f, root->transform());
      Tex(std::string("prevUpgrade") + kWords[i], 0.1f + 0.15f * i, 0.1f, 0.05f, 0.05f, root->transform());
    }
    // Has to be set before activation, because the start code reads the position and clamps it.
    page->movingHelmat = helmetPosition;
    Tex("backUpgradePage", 0.05f, 0.5f, 0.05f, 0.05f, root->transform());
    Tex("upgradePlay", 0.95f, 0.5f, 0.05f, 0.05f, root->transform());
    // Buy, the card, the helmet and the price have no parent here, so moving the page does not
    // carry them along.
    Tex("Buy", 0.8f, 0.4f, 0.1f, 0.06f);
    Tex("Bikedetails", 0.5f, 0.65f, 0.1f, 0.06f);
    Tex("Helmet2", 0.5f, 0.5f, 0.05f, 0.05f);
    Label("Cost", "");
    GameObject::Create("SelectLevelPage")->transform()->SetPosition({0, -0.8f, 0});
    // The page starts in its raised place, 0.3, and level selection in its lowered one, -0.8;
    // going back swaps the two.
    root->transform()->SetPosition({0, 0.3f, 0});
    root->SetActive(true);
    Frames(1);
    return page;
  }
  // Rows and strips are placed relative to the page. With the page at 0.3, a row at local -0.17 is
  // at 0.13 in the world, so world positions would not match the expected numbers.
  static float LocalY(const std::string& name) { return Obj(name)->transform()->localPosition().y; }
  static float LocalX(const std::string& name) { return Obj(name)->transform()->localPosition().x; }
};

TEST_F(UpgradePageTest, TheBikeTabIsChosenAtStart) {
  MakePage();
  RunFor(1);
  EXPECT_NEAR(Alpha("tabBike"), 1, 1e-5f);
  EXPECT_NEAR(LocalY("rowBike"), -0.17f, 1e-5f);
  EXPECT_NEAR(LocalY("stripBike"), -0.404f, 1e-5f);
  for (int i = 1; i < 5; ++i) {
    SCOPED_TRACE(kWords[i]);
    EXPECT_NEAR(Alpha(std::string("tab") + kWords[i]), 0.35f, 1e-5f);
    EXPECT_NEAR(LocalY(std::string("row") + kWords[i]), -0.6f, 1e-5f);
    EXPECT_NEAR(LocalY(std::string("strip") + kWords[i]), -0.7f, 1e-5f);
  }
}

// Positions 1, 2 and 3 put a strip at x 1.39, 0.39 and -0.613. No tab is tapped, so this also
// shows that the arrows work for strips whose tab is not chosen.
TEST_F(UpgradePageTest, StripsStepThroughThreePositionsAndStopAtTheEnds) {
  MakePage();
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(kWords[i]);
    const std::string next = std::string("nextUpgrade") + kWords[i], prev = std::string("prevUpgrade") + kWords[i];
    const std::string strip = std::string("strip") + kWords[i];
    Tap(next);
    RunFor(1);
    EXPECT_NEAR(LocalX(strip), 0.39f, 1e-5f);
    Tap(next);
    RunFor(1);
    EXPECT_NEAR(LocalX(strip), -0.613f, 1e-5f);
    Tap(next);
    RunFor(1);
    EXPECT_NEAR(LocalX(strip), -0.613f, 1e-5f) << "the third next changes nothing";
    // Two taps with no time between them still count as two steps: 3 to 2 to 1, ending at 1.39.
    // The position changes at the tap, not when the slide ends.
    Tap(prev);
    Tap(prev);
    RunFor(1);
    EXPECT_NEAR(LocalX(strip), 1.39f, 1e-5f);
    Tap(prev);
    RunFor(1);
    EXPECT_NEAR(LocalX(strip), 1.39f, 1e-5f);
  }
}

TEST_F(UpgradePageTest, AnotherTabHidesTheCardAndResetsBuyHalfASecondLater) {
  MakePage();
  Obj("Buy")->GetComponent<GuiTexture>()->texture = Resources::Load<Texture2D>("Buy");
  Obj("Cost")->GetComponent<GuiText>()->text = "200";
  Tap("tabJacket");
  const float tapped = Time::time();
  // The checks at 0.45 and 0.55 seconds enclose the half-second delay; before it, the old price
  // and texture must still be there.
  RunUntil(tapped + 0.45f);
  EXPECT_EQ(TexName("Buy"), "BUY");
  EXPECT_EQ(Text("Cost"), "200");
  RunUntil(tapped + 0.55f);
  EXPECT_EQ(TexName("Buy"), "Available");
  EXPECT_EQ(Text("Cost"), "");
  RunFor(1.5f);
  EXPECT_NEAR(Y("Bikedetails"), 1.5f, 1e-5f);
  EXPECT_NEAR(Alpha("tabJacket"), 1, 1e-5f);
  EXPECT_NEAR(Alpha("tabBike"), 0.35f, 1e-5f);
  Tap("tabBike");
  RunFor(2);
  EXPECT_NEAR(Y("Bikedetails"), 1.5f, 1e-5f) << "the bike tab leaves the card out of view";
}

TEST_F(UpgradePageTest, AnItemTapCancelsAPendingReset) {
  Prefs::SetInt(gameEnum::Earnedcash, 1000);
  MakePage();
  // The item tap and the purchase below are tested with a Menu present, created after the cash is
  // stored.
  GameObject::Create("menu")->AddComponent<Menu>();
  Frames(1);
  Tap("tabHelmat");
  Tap("Helmet2");  // within the half second
  EXPECT_EQ(Text("Cost"), "200");
  // Runs past the half-second mark, where a reset still pending would have emptied the price and
  // shown "Available".
  RunFor(1);
  EXPECT_EQ(Text("Cost"), "200") << "the item keeps its price";
  EXPECT_EQ(TexName("Buy"), "BUY");
  Tap("Buy");
  // The sale uses the price that was kept: 1000 - 200 = 800.
  EXPECT_EQ(Prefs::GetInt(gameEnum::Earnedcash), 800);
}

TEST_F(UpgradePageTest, BackReturnsToLevelSelectionAndTakesTheShopButtonsUp) {
  MakePage();
  Tap("backUpgradePage");
  RunFor(2);
  EXPECT_NEAR(Y("SelectLevelPage"), 0.3f, 1e-5f);
  EXPECT_NEAR(Y("upgradePage"), -0.8f, 1e-5f);
  // These three are not children of the page, so lowering it would leave them on screen; they are
  // moved up to 1.5 separately.
  for (const char* name : {"Bikedetails", "Buy", "Cost"}) EXPECT_NEAR(Y(name), 1.5f, 1e-5f) << name;
}

TEST_F(UpgradePageTest, PlayHandsTheLevelToTheLoadingScene) {
  MakePage();
  Menu::Levelnumber = 4;
  LogCapture log;
  Tap("upgradePlay");
  EXPECT_EQ(loading::levelname, "LEVEL1");
  // The chosen level is passed on counted from zero, so level 4 becomes 3. The name LEVEL1 does
  // not carry the number.
  EXPECT_EQ(LevelsManager::levelToLoad, 3);
  // The static values can be read right after the tap, but the active scene is checked only after
  // a further frame.
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Loading");
}

TEST_F(UpgradePageTest, PositionsOutsideOneToThreeAreClampedWithOneLine) {
  for (int start : {0, 7}) {
    SCOPED_TRACE(start);
    NewRuntime();
    // Capturing starts before the page is made, since the warning is written during its start.
    LogCapture log;
    UpgradePageNew* page = MakePage(start);
    EXPECT_EQ(page->movingHelmat, start < 1 ? 1 : 3);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Helmat strip"), 1);
    Tap("nextUpgradeHelmat");
    Tap("prevUpgradeHelmat");
    RunFor(1);
    // Next then prev tells the two ends apart. From 1 the strip goes to 2 and back to 1, at 1.39;
    // from 3 next does nothing and prev leads to 2, at 0.39.
    EXPECT_NEAR(LocalX("stripHelmat"), start < 1 ? 1.39f : 0.39f, 1e-5f);
  }
}

}  // namespace
}  // namespace classicmenutest
