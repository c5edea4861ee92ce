// The level builder against the real level scene: world table, render settings, bad indices.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/project.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/render/render_settings.h"
#include "game/core/MenuSession.h"
#include "game/ride/LevelsManager.h"
#include "support/runtime_test.h"

using namespace eng;

namespace {

// Each test sets a world and a level index, loads Game_Main, then reads what LevelsManager left
// behind: the built copy in gob, the decoration roots, the render settings and the log. The two
// inputs are statics, MenuSession::selectedWorld and LevelsManager::levelToLoad, so they have to
// be written before the scene loads. The checks follow directly after the load, with no frames run
// in between.
class LevelsManagerTest : public testsupport::RuntimeTest {
 protected:
  void BeforeRuntime() override { UseProjectAssets(); }
  void TearDown() override {
    testsupport::RuntimeTest::TearDown();
    // These statics outlive the scene. Without the reset, index 1000 from the bad-index test could
    // reach the default-index test, which never sets levelToLoad and counts on 1.
    MenuSession::selectedWorld = 3;
    LevelsManager::levelToLoad = 1;
  }
  // The scene's own settings before the builder changes them.
  static constexpr float kSceneAmbientR = 0.5f;

  // Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value. A
  // failed load may therefore still return, so callers assert that the pointer is not null.
  LevelsManager* Load(int world, int index) {
    MenuSession::selectedWorld = world;
    LevelsManager::levelToLoad = index;
    EXPECT_TRUE(SceneManager::LoadSceneNow("Game_Main"));
    return FindObjectOfType<LevelsManager>();
  }
  // A missing object and an inactive one both give false, so a false result does not prove that
  // the object exists.
  static bool Active(const char* name) {
    GameObject* g = GameObject::Find(name);
    return g && g->activeInHierarchy();
  }
};

TEST_F(LevelsManagerTest, WorldTable) {
  struct Row {
    int world;
    const char* level;  // name of the built copy, or nullptr for none
    bool root1, root2;  // decoration roots switched on
    const char* sky;    // sky material name, or nullptr for the scene's own (none)
    bool fog;
    float ambientR;
  };
  // Indices count from zero: every row loads index 1, hence the names with Level02. A row with
  // kSceneAmbientR expects the ambient colour to be left alone, as in world 2, which still gets
  // its own sky.
  const Row rows[] = {
      {0, nullptr, false, false, nullptr, true, kSceneAmbientR},
      {1, "W1_Level02(Clone)", true, false, "sky_world1", false, 0.735f},
      {2, "W2_Level02(Clone)", false, true, "sky_world2", true, kSceneAmbientR},
      {3, "MP_Level02(Clone)", true, false, "sky_multiplayer", false, 0.976f},
      // The scene has one multiplayer package: worlds 4 and 5 build nothing.
      {4, nullptr, false, false, nullptr, true, kSceneAmbientR},
      {5, nullptr, false, false, nullptr, true, kSceneAmbientR},
      {6, nullptr, false, false, nullptr, true, kSceneAmbientR},
  };
  // The loads follow one another in one runtime, so the order matters too: world 4 comes after
  // world 3 and must show no sky, fog on and 0.5 again, not 0.976.
  for (const Row& r : rows) {
    SCOPED_TRACE("world " + std::to_string(r.world));
    LevelsManager* lm = Load(r.world, 1);
    ASSERT_NE(lm, nullptr);
    if (r.level) {
      ASSERT_TRUE(lm->gob);
      EXPECT_EQ(lm->gob->name, r.level);
      EXPECT_TRUE(lm->gob->activeInHierarchy());
    } else {
      EXPECT_FALSE(lm->gob);
    }
    EXPECT_EQ(Active("World1Decoration"), r.root1);
    EXPECT_EQ(Active("World2Decoration"), r.root2);
    if (r.sky) {
      ASSERT_NE(RenderSettings::skybox, nullptr);
      EXPECT_EQ(RenderSettings::skybox->name, r.sky);
    } else {
      EXPECT_EQ(RenderSettings::skybox, nullptr);
    }
    EXPECT_EQ(RenderSettings::fog, r.fog);
    EXPECT_NEAR(RenderSettings::ambientSkyColor.r, r.ambientR, 1e-6);
  }
}

TEST_F(LevelsManagerTest, IndexOutsideTheWorldBuildsNothingAndLogs) {
  // Index 14 still builds in world 2 (see the picks in OnlyTheChosenTemplateIsRead), so 15 is the
  // first index past that world's end.
  for (int index : {-1, 15, 1000}) {
    for (int world : {1, 2, 3}) {
      SCOPED_TRACE("world " + std::to_string(world) + " index " + std::to_string(index));
      // Created anew in each pass and before the load, so the count of exactly one error belongs
      // to this load alone.
      LogCapture log;
      LevelsManager* lm = Load(world, index);
      ASSERT_NE(lm, nullptr);
      EXPECT_FALSE(lm->gob);
      EXPECT_EQ(log.Count(LogLevel::Error, "no level built"), 1);
      // The rest of the scene still starts.
      EXPECT_TRUE(Active("Main Camera"));
      // With a valid index, world 1 or 3 would switch on the first root and world 2 the second. A
      // bad index must leave both off.
      EXPECT_FALSE(Active("World1Decoration"));
      EXPECT_FALSE(Active("World2Decoration"));
    }
  }
}

// Loading the scene parses no template; building reads the chosen one only.
TEST_F(LevelsManagerTest, OnlyTheChosenTemplateIsRead) {
  struct Pick {
    int world, index;
  };
  // World 0 matches none of the lists, so its pick expects every template to stay unread, index 0
  // included.
  for (Pick p : {Pick{1, 3}, Pick{2, 0}, Pick{2, 14}, Pick{3, 1}, Pick{0, 0}}) {
    SCOPED_TRACE("world " + std::to_string(p.world) + " index " + std::to_string(p.index));
    LevelsManager* lm = Load(p.world, p.index);
    ASSERT_NE(lm, nullptr);
    // For Pick{2, 14}, levels must be all untried and levels_w2 tried at 14 only. Index 0, read by
    // the pick before, must be untried again after the reload.
    auto check = [&](const std::vector<LazyAsset<Prefab>>& list, int world) {
      for (size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(list[i].tried(), world == p.world && static_cast<int>(i) == p.index) << list[i].path();
    };
    check(lm->levels, 1);
    check(lm->levels_w2, 2);
    ASSERT_EQ(lm->MultiPlayerWorldList.size(), 1u);
    const auto& mp = lm->MultiPlayerWorldList[0].Levels;
    for (size_t i = 0; i < mp.size(); ++i)
      EXPECT_EQ(mp[i].Level.tried(), p.world == 3 && static_cast<int>(i) == p.index) << mp[i].Level.path();
    EXPECT_EQ(static_cast<bool>(lm->gob), p.world != 0);
  }
}

// Leaves levelToLoad alone, so it depends on the value 1 that TearDown restores.
TEST_F(LevelsManagerTest, DefaultIndexBuildsTheSecondLevelAndLogsTheChoice) {
  LogCapture log;
  MenuSession::selectedWorld = 1;
  ASSERT_TRUE(SceneManager::LoadSceneNow("Game_Main"));
  LevelsManager* lm = FindObjectOfType<LevelsManager>();
  ASSERT_NE(lm, nullptr);
  ASSERT_TRUE(lm->gob);
  EXPECT_EQ(lm->gob->name, "W1_Level02(Clone)");
  // The red value 0.500 equals kSceneAmbientR, while world 1 ends at 0.735, so the colour is
  // logged before the builder changes it.
  EXPECT_TRUE(log.Contains("GOT NO: a d RGBA(0.500, 0.500, 0.550, 1.000)"));
  EXPECT_TRUE(log.Contains("--- 1"));
  EXPECT_TRUE(log.Contains("GOT NO:1"));
  EXPECT_TRUE(log.Contains("SC:a W1_Level02"));
}

}  // namespace
