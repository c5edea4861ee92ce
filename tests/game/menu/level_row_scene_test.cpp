// The level row of the menu scene: tiles per world and unlocked count, locks, pictures, bounds,
// focus, taps and the play button.
#include <array>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/rect_transform.h"
#include "game/core/PlayerPrefManager.h"
#include "game/core/SoundManager.h"
#include "game/menu/CheckForActiveLvl_QX.h"
#include "game/menu/LevelButtonsCreator_QX.h"
#include "game/menu/LevelSObject.h"
#include "game/menu/LevelSelection_Veltrano.h"
#include "game/menu/SelectWorld_QX.h"
#include "game/menu/SliderControllerNew.h"
#include "menu_test_support.h"

namespace menutest {
namespace {

class LevelRowTest : public MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    MenuSession::startwithPage = 5;  // no page: the test opens what it needs
    LoadMenu();
    ctl = Controller();
    ASSERT_NE(ctl, nullptr);
    page = ctl->lvlScriptRef.Get();
    ASSERT_NE(page, nullptr);
    upgradeObject = GameObject::Create("UpgradePage");
    upgradeObject->SetActive(false);
    upgrade = upgradeObject->AddComponent<UpgradeStandIn>();
    page->upgradeScriptRef = upgrade;
  }
  // World selection's button for `world`, as the player reaches the row.
  void OpenWorld(int world) {
    ctl->selectWorldRef->Open();
    ctl->selectWorldRef->OpenLevelSelection(world);
    row = page->levelButtonsCreatorRef.Get();
    ASSERT_NE(row, nullptr);
  }
  float RowX() const { return row->sliderScriptRef->Slider->transform()->position().x; }
  LevelSObject* Tile(int level) const { return row->TileOfLevel(level); }
  Button* PlayButton() const {
    return page->transform()->Find("LevelSelectionUI/PlayButton")->gameObject()->GetComponent<Button>();
  }
  Vector2 ScreenOf(LevelSObject* tile) const {
    Vector3 p = page->targetCamera->WorldToScreenPoint(tile->transform()->position());
    return Vector2(p.x, p.y);
  }

  AllMenuController_Veltrano* ctl = nullptr;
  LevelSelection_Veltrano* page = nullptr;
  LevelButtonsCreator_QX* row = nullptr;
  GameObject* upgradeObject = nullptr;
  UpgradeStandIn* upgrade = nullptr;
};

struct RowCase {
  int world;
  int stored;    // -1: no stored count
  int unlocked;  // what the row shows
  float x;       // the row's x: the furthest unlocked tile at the focus point
};

TEST_F(LevelRowTest, TilesFollowTheWorldAndItsUnlockedCount) {
  const RowCase cases[] = {{1, -1, 1, 0},    {1, 4, 4, -15}, {2, 7, 7, -30},
                           {2, 15, 15, -70}, {1, 0, 1, 0},   {2, 20, 15, -70}};
  for (const RowCase& c : cases) {
    SCOPED_TRACE("world " + std::to_string(c.world) + ", stored " + std::to_string(c.stored));
    TearDown();
    SetUp();
    const std::string& key =
        c.world == 1 ? PlayerPrefManager::levels_Wa_Unlocked : PlayerPrefManager::levels_Wb_Unlocked;
    if (c.stored >= 0) PlayerPrefManager::setIntVal(key, c.stored);
    OpenWorld(c.world);
    Frames();

    ASSERT_EQ(row->lvlButtons.size(), 15u);
    EXPECT_FLOAT_EQ(RowX(), c.x);
    EXPECT_FLOAT_EQ(row->sliderScriptRef->maxLeft, -70);
    const auto& skins = c.world == 1 ? row->themsSkins : row->themsSkins_W2;
    const auto& order = c.world == 1 ? row->spritesOrder_W1 : row->spritesOrder_W2;
    for (int level = 1; level <= 15; ++level) {
      LevelSObject* t = Tile(level);
      ASSERT_NE(t, nullptr) << level;
      EXPECT_EQ(t->lvlNumber->text, std::to_string(level));
      EXPECT_EQ(t->gameObject()->name, "Level_" + std::to_string(level));
      EXPECT_EQ(t->isLock, level > c.unlocked ? 1 : 0) << level;
      EXPECT_EQ(t->skin->sprite, skins[order[level - 1]]) << level;
      EXPECT_FLOAT_EQ(t->skin->color.a, level > c.unlocked ? 0.3f : 1) << level;
      EXPECT_EQ(t->_gBtnSel->activeSelf(), level <= c.unlocked) << level;
    }
    // A count the row cannot show is clamped here and kept in the store.
    if (c.stored >= 0) {
      EXPECT_EQ(PlayerPrefManager::getIntVal(key, -1), c.stored);
    }

    EXPECT_EQ(MenuSession::SelectedLevel, 0);
    RunFor(0.55f);
    EXPECT_EQ(MenuSession::SelectedLevel, c.unlocked);
    RunFor(0.6f);
    EXPECT_NEAR(Tile(c.unlocked)->transform()->localScale().x, 1.5f, 0.01f);
  }
}

TEST_F(LevelRowTest, WorldThreeBuildsNoTilesAndKeepsTheTitle) {
  auto sceneTitle = page->title->sprite;
  LogCapture log;
  ctl->menuScriptRef->OpenLevelSelection();  // no world chosen in this run
  Frames(40);
  row = page->levelButtonsCreatorRef.Get();
  EXPECT_TRUE(row->lvlButtons.empty());
  EXPECT_TRUE(row->_sprits.empty());
  EXPECT_EQ(page->title->overrideSprite, nullptr);
  EXPECT_EQ(page->title->sprite, sceneTitle);
  EXPECT_TRUE(log.Contains("no title picture for world 3"));
  EXPECT_TRUE(log.Contains("no tile picture for level 1"));
  EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
  // The template tile still takes focus, but the row lists no tile to open.
  EXPECT_EQ(MenuSession::SelectedLevel, 1);
  page->OpenUpgrade();
  EXPECT_EQ(upgrade->opens, 0);
}

TEST_F(LevelRowTest, TitleFollowsTheWorld) {
  OpenWorld(2);
  EXPECT_EQ(page->title->overrideSprite, page->titleImgs[1]);
  // The page's canvas elements come to rest where the scene puts them.
  RunFor(1.2f);
  EXPECT_EQ(page->title->GetComponent<RectTransform>()->anchoredPosition(), Vector2(0, -190));
  EXPECT_EQ(PlayButton()->GetComponent<RectTransform>()->anchoredPosition(), Vector2(0, 70));
  page->OpenWorldSelection();
  ctl->selectWorldRef->OpenLevelSelection(1);
  EXPECT_EQ(page->title->overrideSprite, page->titleImgs[0]);
}

TEST_F(LevelRowTest, ReopeningRebuildsTheRowAndArmsEveryTileAgain) {
  PlayerPrefManager::setIntVal(PlayerPrefManager::levels_Wa_Unlocked, 3);
  PlayerPrefManager::setIntVal(PlayerPrefManager::levels_Wb_Unlocked, 9);
  OpenWorld(1);
  RunFor(1.2f);
  ASSERT_EQ(MenuSession::SelectedLevel, 3);
  std::array<Handle<GameObject>, 2> firstCopies{Tile(2)->gameObject(), Tile(15)->gameObject()};
  GameObject* firstTile = Tile(1)->gameObject();

  page->OpenWorldSelection();
  Frames();
  EXPECT_FALSE(page->gameObject()->activeInHierarchy());
  EXPECT_FLOAT_EQ(RowX(), 0);  // back to its start when switched off
  ctl->selectWorldRef->OpenLevelSelection(2);
  ASSERT_EQ(row->lvlButtons.size(), 15u);
  EXPECT_EQ(Tile(1)->gameObject(), firstTile);  // the template is reused
  for (int level = 1; level <= 15; ++level) EXPECT_FALSE(Tile(level)->canCheck) << level;
  Frames();
  for (const Handle<GameObject>& old : firstCopies) EXPECT_FALSE(old);  // the old copies are gone
  // The selection of the earlier opening stays until a tile of this one settles.
  RunFor(0.4f);
  EXPECT_EQ(MenuSession::SelectedLevel, 3);
  RunFor(0.15f);
  for (int level = 1; level <= 15; ++level) EXPECT_TRUE(Tile(level)->canCheck) << level;
  EXPECT_EQ(MenuSession::SelectedLevel, 9);
  Frames(2);
  EXPECT_EQ(FindObjectsOfType<LevelSObject>().size(), 15u);
}

TEST_F(LevelRowTest, TapsCountOnlyOnSettledUnlockedTiles) {
  PlayerPrefManager::setIntVal(PlayerPrefManager::levels_Wa_Unlocked, 2);
  MenuSession::SelectedLevel = 2;  // left over from an earlier opening
  OpenWorld(1);
  Frames(2);
  LevelSObject* focused = Tile(2);
  LogCapture log;
  Tap(ScreenOf(focused));  // before the tiles have settled
  EXPECT_EQ(upgrade->opens, 0);
  EXPECT_FALSE(log.Contains("---- Load Upgrade"));

  RunFor(0.6f);
  ASSERT_EQ(MenuSession::SelectedLevel, 2);
  // A locked tile next to the focused one opens nothing.
  LevelSObject* locked = Tile(3);
  ASSERT_EQ(locked->isLock, 1);
  Tap(ScreenOf(locked));
  EXPECT_EQ(upgrade->opens, 0);
  // An unlocked tile opens the upgrade page for the focused level.
  Tap(ScreenOf(Tile(2)));
  EXPECT_TRUE(log.Contains("---- Load Upgrade"));
  EXPECT_TRUE(log.Contains("SelectedLevel 2 stats 0"));
  EXPECT_EQ(upgrade->opens, 1);
  EXPECT_FALSE(page->gameObject()->activeInHierarchy());
}

TEST_F(LevelRowTest, TappingAnUnlockedTileWhileALockedOneIsFocusedOpensNothing) {
  PlayerPrefManager::setIntVal(PlayerPrefManager::levels_Wa_Unlocked, 2);
  OpenWorld(1);
  RunFor(0.6f);
  // Drag the row so that tile 3 (locked) rests at the focus point.
  row->sliderScriptRef->Slider->transform()->SetPosition(Vector3(-10, 0, 0));
  Frames(3);
  ASSERT_EQ(MenuSession::SelectedLevel, 3);
  Tap(ScreenOf(Tile(1)));
  EXPECT_EQ(upgrade->opens, 0);
}

TEST_F(LevelRowTest, PlayButtonWaitsForTheFirstCheck) {
  PlayerPrefManager::setIntVal(PlayerPrefManager::levels_Wa_Unlocked, 5);
  MenuSession::SelectedLevel = 9;  // left over from an earlier opening
  OpenWorld(1);
  Button* play = PlayButton();
  EXPECT_FALSE(play->interactable);
  RunFor(0.9f);
  EXPECT_FALSE(play->interactable);
  RunFor(0.2f);
  EXPECT_TRUE(play->interactable);                                             // level 5 is focused and unlocked
  row->sliderScriptRef->Slider->transform()->SetPosition(Vector3(-40, 0, 0));  // level 9, locked
  RunFor(0.6f);
  EXPECT_FALSE(play->interactable);
  play->interactable = true;
  play->Press();  // the focused tile decides, whatever the button shows
  EXPECT_EQ(upgrade->opens, 0);
}

TEST_F(LevelRowTest, DraggingMovesTheRowAndReleasingClicksAndBoundsPullBack) {
  OpenWorld(1);
  RunFor(0.6f);
  Input::SimulateMousePosition(Vector2(400, 300));
  Input::SimulateMouseButton(0, true);
  Frames();
  Input::SimulateMousePosition(Vector2(900, 300));  // 500 px to the right in one frame
  Frames();
  // Moved by twice the drag speed, then blended back toward maxRight by a sixth (frame time × 10).
  EXPECT_NEAR(RowX(), 500 * 0.0053f * 2 * (1 - 10.0f / 60), 1e-3f);
  Input::SimulateMouseButton(0, false);
  Frames();
  Handle<AudioSource> click = SoundManager::obj->SORUCE1;
  ASSERT_TRUE(click);
  EXPECT_TRUE(click->isPlaying());
  EXPECT_EQ(click->clip()->name, SoundManager::obj->source1clips[0]->name);
  // Past the first tile: pulled back toward maxRight (0).
  RunFor(3);
  EXPECT_NEAR(RowX(), 0, 0.05f);
  row->sliderScriptRef->Slider->transform()->SetPosition(Vector3(-90, 0, 0));
  RunFor(3);
  EXPECT_NEAR(RowX(), -70, 0.05f);
}

}  // namespace
}  // namespace menutest
