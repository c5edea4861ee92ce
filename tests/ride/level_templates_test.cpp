// The level templates of worlds 1 and 2 as files: listed in the level scene in order, and each one
// laid out the way the bike, the crash and the triggers expect (ground on a layer the wheel rays
// see, every trigger on one they skip, track pieces in the collision converter's layout, the
// finish, coins, camera and fire triggers wired up, a flat start under the bike).
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/project.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_loader.h"
#include "engine/core/scene_manager.h"
#include "engine/io/prefs.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics3d/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/core/GainCoinScript.h"
#include "game/core/MenuSession.h"
#include "game/ride/Checkcamtrigger.h"
#include "game/ride/CollisionConverter.h"
#include "game/ride/LevelFinishTrigger.h"
#include "game/ride/LevelsManager.h"

using namespace eng;

namespace {

constexpr int kLevelsPerWorld = 15;
constexpr int kIgnoreRaycast = 2;
constexpr int kGround = 10;

std::string TemplatePath(int world, int level) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "levels/w%d/W%d_Level%02d", world, world, level);
  return buf;
}

class LevelTemplates : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Prefs::OpenInMemory());
    ASSERT_TRUE(Resources::Init(std::string(VELTRANO_SOURCE_DIR) + "/assets"));
    Project::Load(std::string(VELTRANO_SOURCE_DIR) + "/assets");
    ASSERT_TRUE(SceneManager::LoadBuildList());
    Runtime::Create(RuntimeOptions{});
    Runtime::Get().SetActiveScene(Runtime::Get().CreateScene("Templates", "", 9));
  }
  void TearDown() override {
    Runtime::Destroy();
    MenuSession::selectedWorld = 3;
    Prefs::Close();
  }

  static GameObject* Build(int world, int level) {
    auto prefab = Resources::Load<Prefab>(TemplatePath(world, level));
    return prefab ? Instantiate(prefab) : nullptr;
  }
  static float GroundBelow(float x) {
    RaycastHit2D hit = Physics2D::Raycast(Vector2(x, 30), Vector2(0, -1), 60);
    return hit ? hit.point.y : -1000.0f;
  }
};

TEST_F(LevelTemplates, TheLevelSceneListsFifteenPerWorldInOrder) {
  MenuSession::selectedWorld = 0;  // builds nothing; only the lists are read
  ASSERT_TRUE(SceneManager::LoadSceneNow("Game_Main"));
  LevelsManager* lm = FindObjectOfType<LevelsManager>();
  ASSERT_NE(lm, nullptr);
  for (int world = 1; world <= 2; ++world) {
    const auto& list = world == 1 ? lm->levels : lm->levels_w2;
    ASSERT_EQ(list.size(), static_cast<size_t>(kLevelsPerWorld)) << "world " << world;
    for (int i = 0; i < kLevelsPerWorld; ++i) {
      ASSERT_TRUE(list[i]) << "world " << world << " slot " << i;
      char name[32];
      std::snprintf(name, sizeof name, "W%d_Level%02d", world, i + 1);
      EXPECT_EQ(list[i]->name, name);
    }
  }
}

TEST_F(LevelTemplates, EveryTemplateIsLaidOutForTheBike) {
  const std::set<std::string> cameraTags = {"Longview", "Longview2", "Longview3", "Normalview", "Booster"};
  for (int world = 1; world <= 2; ++world) {
    for (int level = 1; level <= kLevelsPerWorld; ++level) {
      SCOPED_TRACE(TemplatePath(world, level));
      GameObject* root = Build(world, level);
      ASSERT_NE(root, nullptr);

      // The finish: one, live, a trigger the wheel rays skip, well ahead of the start.
      auto finishes = root->GetComponentsInChildren<LevelFinishTrigger>(true);
      ASSERT_EQ(finishes.size(), 1u);
      EXPECT_FALSE(finishes[0]->isEditor);
      auto* finishCollider = finishes[0]->GetComponent<Collider2D>();
      ASSERT_NE(finishCollider, nullptr);
      EXPECT_TRUE(finishCollider->isTrigger());
      float finishX = finishes[0]->transform()->position().x;
      EXPECT_GT(finishX, 100.0f);
      EXPECT_LT(finishX, 450.0f);

      // Triggers never stand where the wheel rays look for ground; solid parts always do.
      for (Collider2D* c : root->GetComponentsInChildren<Collider2D>(true)) {
        const GameObject* g = c->gameObject();
        if (c->isTrigger()) {
          EXPECT_EQ(g->layer(), kIgnoreRaycast) << g->name;
        } else {
          EXPECT_EQ(g->layer(), kGround) << g->name;
          EXPECT_NE(dynamic_cast<ChainCollider2D*>(c), nullptr) << g->name << " is not a chain";
          // A crash against it must find the piece's converter two levels up.
          Transform* part = g->transform()->parent();
          Transform* piece = part ? part->parent() : nullptr;
          ASSERT_NE(piece, nullptr) << g->name;
          EXPECT_NE(piece->gameObject()->GetComponent<CollisionConverter>(), nullptr) << g->name;
        }
      }

      // Track pieces: each drawn part has its ragdoll surface and exactly one 2D collider child.
      auto pieces = root->GetComponentsInChildren<CollisionConverter>(true);
      EXPECT_GE(pieces.size(), 1u);
      for (CollisionConverter* piece : pieces) {
        int parts = 0;
        for (Transform* child : piece->transform()->children()) {
          GameObject* part = child->gameObject();
          if (!part->GetComponent<MeshRenderer>()) continue;
          ++parts;
          auto* mesh = part->GetComponent<MeshCollider>();
          ASSERT_NE(mesh, nullptr) << part->name;
          EXPECT_FALSE(mesh->vertices().empty()) << part->name;
          EXPECT_EQ(mesh->triangles().size() % 3, 0u) << part->name;
          ASSERT_EQ(child->childCount(), 1) << part->name;
          EXPECT_NE(child->GetChild(0)->gameObject()->GetComponent<Collider2D>(), nullptr) << part->name;
        }
        EXPECT_GE(parts, 1) << piece->gameObject()->name;
      }

      // Water crashes the rider, and turns the pit it lies in solid for the ragdoll.
      root->VisitPreOrder(true, [&](const GameObject* g) {
        if (g->name != "waterTrigger") return true;
        auto* c = g->GetComponent<Collider2D>();
        EXPECT_TRUE(c && c->isTrigger());
        Transform* parent = g->transform()->parent();
        Transform* grand = parent ? parent->parent() : nullptr;
        EXPECT_TRUE(grand && grand->gameObject()->GetComponent<CollisionConverter>());
        return true;
      });

      for (GainCoinScript* coin : root->GetComponentsInChildren<GainCoinScript>(true)) {
        auto* c = coin->GetComponent<Collider2D>();
        EXPECT_TRUE(c && c->isTrigger()) << coin->gameObject()->name;
      }
      for (Checkcamtrigger* t : root->GetComponentsInChildren<Checkcamtrigger>(true)) {
        const GameObject* g = t->gameObject();
        EXPECT_TRUE(cameraTags.count(g->tag) || g->name.rfind("Fire_trigger", 0) == 0) << g->name << " " << g->tag;
        if (g->name.rfind("Fire_trigger", 0) == 0) {
          GameObject* partner = GameObject::Find(g->name + "a");
          ASSERT_NE(partner, nullptr) << g->name;
          EXPECT_NE(partner->GetComponent<ParticleSystem>(), nullptr) << g->name;
        }
      }

      // A flat run-up under the bike, which stands at the origin with its wheels on y = 0.
      for (float x : {-12.0f, -0.72f, 0.0f, 0.72f, 8.0f}) EXPECT_NEAR(GroundBelow(x), 0.0f, 0.02f) << "x " << x;
      EXPECT_LT(GroundBelow(-30.0f), -999.0f) << "the track starts behind the bike";
      // Ground runs on past the finish for the bike to come to rest.
      EXPECT_NEAR(GroundBelow(finishX + 10), GroundBelow(finishX), 0.01f);

      Object::DestroyImmediate(root);
    }
  }
}

TEST_F(LevelTemplates, EachWorldStartsGentle) {
  for (int world = 1; world <= 2; ++world) {
    SCOPED_TRACE("world " + std::to_string(world));
    int water[kLevelsPerWorld + 1] = {};
    for (int level = 1; level <= kLevelsPerWorld; ++level) {
      GameObject* root = Build(world, level);
      ASSERT_NE(root, nullptr);
      root->VisitPreOrder(true, [&](const GameObject* g) {
        if (g->name == "waterTrigger") ++water[level];
        return true;
      });
      Object::DestroyImmediate(root);
    }
    // No water in the first two levels; the last level has more of it than any of the first five.
    EXPECT_EQ(water[1], 0);
    EXPECT_EQ(water[2], 0);
    for (int level = 1; level <= 5; ++level) EXPECT_GT(water[kLevelsPerWorld], water[level]) << "level " << level;
  }
}

}  // namespace
