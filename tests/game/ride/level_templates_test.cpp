// The level templates of worlds 1 and 2 and of the multiplayer world as files: listed in the
// level scene in order, and each one laid out the way the bike, the crash and the triggers expect
// (ground on a layer the wheel rays see, every trigger on one they skip, track pieces in the
// collision converter's layout, the finish, coins, camera and fire triggers wired up, a flat start
// under the bike, walls at both ends, water below the whole level), and drawn cleanly (no two
// drawn faces overlapping in one plane).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <tuple>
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
#include "engine/physics3d/rigidbody.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/tween/named_path.h"
#include "game/core/GainCoinScript.h"
#include "game/core/MenuSession.h"
#include "game/props/AngleRotateTrigger.h"
#include "game/props/AnimObject.h"
#include "game/props/Bikejump.h"
#include "game/props/Bounceobj.h"
#include "game/props/Bridge.h"
#include "game/props/Checktriggeraction.h"
#include "game/props/Disablelift.h"
#include "game/props/Enablegravity.h"
#include "game/props/Forscrolling.h"
#include "game/props/LoopTrack.h"
#include "game/props/Loopmove.h"
#include "game/props/MaterialMover.h"
#include "game/props/Movefwd.h"
#include "game/props/Moveinpath.h"
#include "game/props/Particlecreator.h"
#include "game/props/Pend.h"
#include "game/props/Resetpos.h"
#include "game/props/RopeJarAnimScript.h"
#include "game/props/Rotate.h"
#include "game/props/Rotateobj.h"
#include "game/props/Rotatethistrack.h"
#include "game/props/Rotatetrack.h"
#include "game/props/Rotatobjectto.h"
#include "game/props/ScenarioCamTrigger.h"
#include "game/props/ScenarioTrigger.h"
#include "game/props/Simplemove.h"
#include "game/props/TrackFill.h"
#include "game/props/TrackFill2.h"
#include "game/props/TrackFill3.h"
#include "game/props/circleComponent1.h"
#include "game/props/createcubes.h"
#include "game/props/enabellift.h"
#include "game/props/enablerigids.h"
#include "game/props/fallingCube.h"
#include "game/props/fallingObjectTrigger.h"
#include "game/props/gearrotate.h"
#include "game/props/objectRotation.h"
#include "game/props/pendulumTrigger.h"
#include "game/props/pingPongMove.h"
#include "game/props/pingpongrot.h"
#include "game/props/springPush.h"
#include "game/props/steps.h"
#include "game/props/tireRevolve.h"
#include "game/props/truckCarrier.h"
#include "game/ride/Checkcamtrigger.h"
#include "game/ride/CollisionConverter.h"
#include "game/ride/LevelFinishTrigger.h"
#include "game/ride/LevelsManager.h"
#include "support/runtime_test.h"

using namespace eng;

namespace {

constexpr int kLevelsPerWorld = 15;
constexpr int kMultiplayerWorld = 3;
constexpr int kMultiplayerLevels = 2;
constexpr int kIgnoreRaycast = 2;
constexpr int kGround = 10;
constexpr int kProps = 11;

std::string TemplateName(int world, int level) {
  char buf[32];
  if (world == kMultiplayerWorld)
    std::snprintf(buf, sizeof buf, "MP_Level%02d", level);
  else
    std::snprintf(buf, sizeof buf, "W%d_Level%02d", world, level);
  return buf;
}

std::string TemplatePath(int world, int level) {
  if (world == kMultiplayerWorld) return "levels/mp/" + TemplateName(world, level);
  char buf[16];
  std::snprintf(buf, sizeof buf, "levels/w%d/", world);
  return buf + TemplateName(world, level);
}

// Every template the level scene lists, as (world, level).
std::vector<std::pair<int, int>> AllTemplates() {
  std::vector<std::pair<int, int>> out;
  for (int world = 1; world <= 2; ++world)
    for (int level = 1; level <= kLevelsPerWorld; ++level) out.emplace_back(world, level);
  for (int level = 1; level <= kMultiplayerLevels; ++level) out.emplace_back(kMultiplayerWorld, level);
  return out;
}

// A water trigger in a pit turns the pit solid for the ragdoll: its piece's converter is its
// grandparent. The water below the whole level belongs to no piece.
bool InPit(const GameObject* water) {
  Transform* parent = water->transform()->parent();
  Transform* grand = parent ? parent->parent() : nullptr;
  return grand && grand->gameObject()->GetComponent<CollisionConverter>();
}

// ---- drawn faces --------------------------------------------------------------------------------

// Points and directions in double precision: a long, thin triangle far from the origin has a
// normal good to a few 1e-5 in single precision, which moves its plane by centimetres there.
struct P3 {
  double x, y, z;
  P3 operator-(const P3& o) const { return {x - o.x, y - o.y, z - o.z}; }
};
double Dot(const P3& a, const P3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
P3 Cross(const P3& a, const P3& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
P3 Unit(const P3& a) {
  double len = std::sqrt(Dot(a, a));
  return {a.x / len, a.y / len, a.z / len};
}

// One drawn triangle in world space with its outward unit normal.
struct DrawnTriangle {
  const GameObject* owner;
  P3 p[3];
  P3 n;
  double d;  // offset of its plane along the rounded normal of its group, at its centre
};

std::vector<DrawnTriangle> DrawnTriangles(GameObject* root) {
  std::vector<DrawnTriangle> out;
  for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>(true)) {
    auto* filter = r->GetComponent<MeshFilter>();
    if (!filter || !filter->mesh) continue;
    const Matrix4x4& m = r->transform()->localToWorldMatrix();
    const std::vector<Vector3>& v = filter->mesh->vertices();
    const std::vector<uint32_t> tris = filter->mesh->triangles();
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
      DrawnTriangle t{r->gameObject(), {}, {}, 0};
      for (int k = 0; k < 3; ++k) {
        Vector3 w = m.MultiplyPoint3x4(v[tris[i + k]]);
        t.p[k] = {w.x, w.y, w.z};
      }
      P3 cross = Cross(t.p[1] - t.p[0], t.p[2] - t.p[0]);
      if (Dot(cross, cross) < 1e-12) continue;  // no area to fight over
      t.n = Unit(cross);
      out.push_back(t);
    }
  }
  return out;
}

// Area of the overlap of two triangles given in one plane's 2D coordinates.
double OverlapArea(std::vector<Vector2> a, std::vector<Vector2> b) {
  auto cross = [](Vector2 o, Vector2 p, Vector2 q) {
    return static_cast<double>(p.x - o.x) * (q.y - o.y) - static_cast<double>(p.y - o.y) * (q.x - o.x);
  };
  auto ccw = [&](std::vector<Vector2>& t) {
    if (cross(t[0], t[1], t[2]) < 0) std::swap(t[1], t[2]);
  };
  ccw(a);
  ccw(b);
  // Clips a by each edge of b (both convex).
  std::vector<Vector2> poly = a;
  for (int e = 0; e < 3 && !poly.empty(); ++e) {
    Vector2 p = b[e], q = b[(e + 1) % 3];
    std::vector<Vector2> next;
    for (size_t i = 0; i < poly.size(); ++i) {
      Vector2 s = poly[i], t = poly[(i + 1) % poly.size()];
      double cs = cross(p, q, s), ct = cross(p, q, t);
      if (cs >= 0) next.push_back(s);
      if ((cs >= 0) != (ct >= 0)) {
        float k = static_cast<float>(cs / (cs - ct));
        next.push_back(s + (t - s) * k);
      }
    }
    poly = std::move(next);
  }
  double area = 0;
  for (size_t i = 1; i + 1 < poly.size(); ++i) area += cross(poly[0], poly[i], poly[i + 1]);
  return std::fabs(area) / 2;
}

// True when every corner of `b` lies within `tolerance` of the plane of `a` and the other way
// round, measured from the other's corners (near them, so normals' small errors stay small).
bool SharePlane(const DrawnTriangle& a, const DrawnTriangle& b, double tolerance) {
  for (const P3& q : b.p)
    if (std::fabs(Dot(a.n, q - a.p[0])) > tolerance) return false;
  for (const P3& q : a.p)
    if (std::fabs(Dot(b.n, q - b.p[0])) > tolerance) return false;
  return true;
}

// Pairs of drawn objects with faces that lie in one plane (within `tolerance` metres), face the
// same way and overlap by more than `minArea` square metres: the renderer draws such faces in
// stripes. Faces back to back (touching parts of one solid) are not a fight: one is culled.
std::vector<std::string> CoplanarOverlaps(GameObject* root, double tolerance, double minArea) {
  std::vector<DrawnTriangle> tris = DrawnTriangles(root);
  // Faces in one plane face one way: group them by the rounded normal, then by the offset of
  // their centres along it (loosely: the exact test is SharePlane), and sweep each run of offsets.
  std::map<std::tuple<long, long, long>, std::vector<int>> byNormal;
  for (int i = 0; i < static_cast<int>(tris.size()); ++i) {
    const P3& n = tris[i].n;
    std::tuple<long, long, long> key{std::lround(n.x * 1000), std::lround(n.y * 1000), std::lround(n.z * 1000)};
    P3 rounded = Unit({std::get<0>(key) / 1000.0, std::get<1>(key) / 1000.0, std::get<2>(key) / 1000.0});
    const P3* p = tris[i].p;
    tris[i].d =
        Dot(rounded, {(p[0].x + p[1].x + p[2].x) / 3, (p[0].y + p[1].y + p[2].y) / 3, (p[0].z + p[1].z + p[2].z) / 3});
    byNormal[key].push_back(i);
  }
  constexpr double kRunGap = 0.05;
  std::map<std::pair<const GameObject*, const GameObject*>, std::pair<double, P3>> overlaps;
  for (auto& [key, group] : byNormal) {
    std::sort(group.begin(), group.end(), [&](int a, int b) { return tris[a].d < tris[b].d; });
    for (size_t lo = 0; lo < group.size();) {
      size_t hi = lo + 1;
      while (hi < group.size() && tris[group[hi]].d - tris[group[hi - 1]].d < kRunGap) ++hi;
      if (hi - lo > 1) {
        // 2D coordinates across the normal, then a sweep along the first of them.
        const P3 n = tris[group[lo]].n;
        P3 u = Unit(std::fabs(n.x) < 0.9 ? Cross(n, {1, 0, 0}) : Cross(n, {0, 1, 0}));
        P3 w = Cross(n, u);
        struct Flat {
          int index;
          std::vector<Vector2> q;
          float minU, maxU, minV, maxV;
        };
        std::vector<Flat> flats;
        for (size_t i = lo; i < hi; ++i) {
          Flat f{group[i], {}, 1e30f, -1e30f, 1e30f, -1e30f};
          for (const P3& p : tris[group[i]].p) {
            Vector2 q(static_cast<float>(Dot(p, u)), static_cast<float>(Dot(p, w)));
            f.q.push_back(q);
            f.minU = std::min(f.minU, q.x), f.maxU = std::max(f.maxU, q.x);
            f.minV = std::min(f.minV, q.y), f.maxV = std::max(f.maxV, q.y);
          }
          flats.push_back(std::move(f));
        }
        std::sort(flats.begin(), flats.end(), [](const Flat& a, const Flat& b) { return a.minU < b.minU; });
        for (size_t i = 0; i < flats.size(); ++i)
          for (size_t j = i + 1; j < flats.size() && flats[j].minU < flats[i].maxU; ++j) {
            const DrawnTriangle &a = tris[flats[i].index], &b = tris[flats[j].index];
            if (a.owner == b.owner || flats[j].minV >= flats[i].maxV || flats[i].minV >= flats[j].maxV) continue;
            if (!SharePlane(a, b, tolerance)) continue;
            double area = OverlapArea(flats[i].q, flats[j].q);
            if (area <= 0) continue;
            auto pair = a.owner < b.owner ? std::make_pair(a.owner, b.owner) : std::make_pair(b.owner, a.owner);
            auto& entry = overlaps[pair];
            entry.first += area;
            entry.second = a.p[0];
          }
      }
      lo = hi;
    }
  }
  auto path = [](const GameObject* g) {
    std::string out = g->name;
    for (Transform* t = g->transform()->parent(); t && t->parent(); t = t->parent())
      out = t->gameObject()->name + "/" + out;
    return out;
  };
  std::vector<std::string> out;
  for (const auto& [pair, entry] : overlaps) {
    if (entry.first <= minArea) continue;
    char where[96];
    std::snprintf(where, sizeof where, " over %.4f m2 near (%.1f, %.1f, %.2f)", entry.first, entry.second.x,
                  entry.second.y, entry.second.z);
    std::string first = path(pair.first), second = path(pair.second);
    if (second < first) std::swap(first, second);
    out.push_back(first + " and " + second + where);
  }
  return out;
}

class LevelTemplates : public testsupport::RuntimeTest {
 protected:
  void BeforeRuntime() override {
    ASSERT_TRUE(Prefs::OpenInMemory());
    UseProjectAssets();
  }
  void SetUp() override {
    testsupport::RuntimeTest::SetUp();
    if (HasFatalFailure()) return;
    Runtime::Get().SetActiveScene(Runtime::Get().CreateScene("Templates", "", 9));
  }
  void TearDown() override {
    testsupport::RuntimeTest::TearDown();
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
  // Where the first solid face stands going from `from` along x by `dx` (the far end if none).
  static float SolidAlong(Vector2 from, float dx) {
    RaycastHit2D hit = Physics2D::Linecast(from, from + Vector2(dx, 0));
    return hit ? hit.point.x : from.x + dx;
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
      EXPECT_FALSE(list[i].tried()) << "world " << world << " slot " << i << " was read before it was chosen";
      char name[32];
      std::snprintf(name, sizeof name, "W%d_Level%02d", world, i + 1);
      auto prefab = list[i].Get();
      ASSERT_NE(prefab, nullptr) << name;
      EXPECT_EQ(prefab->name, name);
    }
  }
  // The multiplayer world's templates, each with the multiplayer sky.
  ASSERT_EQ(lm->MultiPlayerWorldList.size(), 1u);
  const auto& mp = lm->MultiPlayerWorldList[0].Levels;
  ASSERT_EQ(mp.size(), static_cast<size_t>(kMultiplayerLevels));
  for (int i = 0; i < kMultiplayerLevels; ++i) {
    ASSERT_TRUE(mp[i].Level) << "multiplayer slot " << i;
    EXPECT_FALSE(mp[i].Level.tried()) << "multiplayer slot " << i << " was read before it was chosen";
    auto prefab = mp[i].Level.Get();
    ASSERT_NE(prefab, nullptr) << "multiplayer slot " << i;
    EXPECT_EQ(prefab->name, TemplateName(kMultiplayerWorld, i + 1));
    ASSERT_TRUE(mp[i].SkyBox);
    EXPECT_EQ(mp[i].SkyBox->name, "sky_multiplayer");
  }
}

TEST_F(LevelTemplates, EveryTemplateIsLaidOutForTheBike) {
  const std::set<std::string> cameraTags = {"Longview", "Longview2", "Longview3", "Normalview", "Booster"};
  for (auto [world, level] : AllTemplates()) {
    {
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

      // Triggers never stand where the wheel rays look for ground; solid parts always do. The
      // solid parts of props (a barrier, a rail) are on their own layer, outside the track pieces.
      for (Collider2D* c : root->GetComponentsInChildren<Collider2D>(true)) {
        const GameObject* g = c->gameObject();
        if (c->isTrigger()) {
          EXPECT_EQ(g->layer(), kIgnoreRaycast) << g->name;
        } else if (g->layer() == kProps) {
          // A prop's solid part: the wheel rays see it, a crash against it finds no converter.
          EXPECT_EQ(g->GetComponentInParent<CollisionConverter>(true), nullptr) << g->name;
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

      // Water crashes the rider. In a pit it turns the pit solid for the ragdoll; one more lies
      // below the whole level.
      std::vector<const GameObject*> below;
      root->VisitPreOrder(true, [&](const GameObject* g) {
        if (g->name != "waterTrigger") return true;
        auto* c = g->GetComponent<Collider2D>();
        EXPECT_TRUE(c && c->isTrigger());
        if (!InPit(g)) below.push_back(g);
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

      // A flat run-up under the bike, which stands at the origin with its wheels on y = 0, and a
      // wall behind it, taller than a rider.
      for (float x : {-12.0f, -0.72f, 0.0f, 0.72f, 8.0f}) EXPECT_NEAR(GroundBelow(x), 0.0f, 0.02f) << "x " << x;
      const float startWall = SolidAlong(Vector2(0, 0.5f), -60);
      EXPECT_LT(startWall, -12.0f);
      EXPECT_NEAR(SolidAlong(Vector2(0, 4.0f), -60), startWall, 0.01f) << "the wall behind the start is low";
      // Past the finish, at least 40 m of flat ground for the bike to stop on, and a wall.
      const float runOut = GroundBelow(finishX);
      const float endWall = SolidAlong(Vector2(finishX, runOut + 0.5f), 200);
      EXPECT_GE(endWall - finishX, 40.0f);
      EXPECT_LT(endWall - finishX, 60.0f);
      EXPECT_NEAR(SolidAlong(Vector2(finishX, runOut + 4.0f), 200), endWall, 0.01f) << "the end wall is low";
      for (float x = finishX; x < endWall - 0.5f; x += 2.5f) EXPECT_NEAR(GroundBelow(x), runOut, 0.01f) << "x " << x;

      // The water below the level: under all of its ground and well past both walls.
      ASSERT_EQ(below.size(), 1u);
      auto* box = dynamic_cast<const BoxCollider2D*>(below[0]->GetComponent<Collider2D>());
      ASSERT_NE(box, nullptr);
      const Vector3 centre = below[0]->transform()->position();
      const Vector2 half = box->size() * 0.5f;
      float lowest = std::numeric_limits<float>::infinity();
      for (EdgeCollider2D* c : root->GetComponentsInChildren<EdgeCollider2D>(true))
        for (const Vector2& p : c->points())
          lowest = std::min(lowest, c->transform()->TransformPoint(Vector3(p.x, p.y, 0)).y);
      EXPECT_LT(centre.y + box->offset().y + half.y, lowest) << "the water below reaches up into the ground";
      EXPECT_GT(half.y, 5.0f);
      EXPECT_LT(centre.x + box->offset().x - half.x, startWall - 50);
      EXPECT_GT(centre.x + box->offset().x + half.x, endWall + 50);

      Object::DestroyImmediate(root);
    }
  }
}

TEST_F(LevelTemplates, NoDrawnFacesOverlapInOnePlane) {
  // 2 mm keeps faces apart in the depth buffer out to the long views' distance.
  constexpr float kTolerance = 0.002f;
  constexpr double kMinArea = 1e-4;  // a square centimetre
  for (auto [world, level] : AllTemplates()) {
    SCOPED_TRACE(TemplatePath(world, level));
    GameObject* root = Build(world, level);
    ASSERT_NE(root, nullptr);
    std::vector<std::string> fights = CoplanarOverlaps(root, kTolerance, kMinArea);
    for (size_t i = 0; i < fights.size() && i < 8; ++i) ADD_FAILURE() << fights[i];
    EXPECT_EQ(fights.size(), 0u);
    Object::DestroyImmediate(root);
  }
}

// The check itself, on two slabs that do and do not share their front face.
TEST_F(LevelTemplates, TheCoplanarCheckFindsFacesThatShareAPlane) {
  auto slab = [](GameObject* parent, const char* name, Vector3 at, float depth) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetParent(parent->transform(), false);
    g->transform()->SetLocalPosition(at);
    g->AddComponent<MeshFilter>()->mesh = Mesh::Box(Vector3(2, 2, depth));
    g->AddComponent<MeshRenderer>();
  };
  GameObject* root = GameObject::Create("Root");
  slab(root, "A", Vector3(0, 0, 0), 4);
  slab(root, "B", Vector3(1.5f, 0.5f, 0), 4);  // front and back faces overlap A's by 0.5 × 1.5 m
  std::vector<std::string> fights = CoplanarOverlaps(root, 0.002f, 1e-4);
  ASSERT_EQ(fights.size(), 1u);
  EXPECT_NE(fights[0].find("A and B over"), std::string::npos) << fights[0];
  EXPECT_NE(fights[0].find("over 1.5000 m2"), std::string::npos) << fights[0];
  Object::DestroyImmediate(root);

  // Set 2 cm back, or only touching edge to edge, they draw cleanly.
  root = GameObject::Create("Root");
  slab(root, "A", Vector3(0, 0, 0), 4);
  slab(root, "B", Vector3(1.5f, 0.5f, 0), 3.96f);
  slab(root, "C", Vector3(-2, 0, 0), 4);
  EXPECT_TRUE(CoplanarOverlaps(root, 0.002f, 1e-4).empty());
  Object::DestroyImmediate(root);
}

TEST_F(LevelTemplates, EachWorldStartsGentle) {
  for (int world = 1; world <= 2; ++world) {
    SCOPED_TRACE("world " + std::to_string(world));
    int water[kLevelsPerWorld + 1] = {};  // pools to ride over
    for (int level = 1; level <= kLevelsPerWorld; ++level) {
      GameObject* root = Build(world, level);
      ASSERT_NE(root, nullptr);
      // Water under a plank span is bridged: the bike rides over the planks.
      std::vector<std::pair<float, float>> bridged;
      for (auto* span : root->GetComponentsInChildren<Enablegravity>(true)) {
        float lo = 1e9f, hi = -1e9f;
        for (Transform* part : span->transform()->children()) {
          lo = std::min(lo, part->position().x - 1);
          hi = std::max(hi, part->position().x + 1);
        }
        bridged.emplace_back(lo, hi);
      }
      root->VisitPreOrder(true, [&](const GameObject* g) {
        if (g->name != "waterTrigger" || !InPit(g)) return true;
        const float x = g->transform()->position().x;
        for (auto [lo, hi] : bridged)
          if (x > lo && x < hi) return true;
        ++water[level];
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

// ---- moving props ------------------------------------------------------------------------------

// Every moving prop class the current bike can meet stands in some level of worlds 1 and 2 (the
// rope jar in both its modes); the classic-only ones (tilting pieces, pendulum sensors and the
// pendulums they gate) in none. Every reference of a prop resolves, every 3D collider outside the
// track pieces is on "Props", and each pendulum's log hangs at the rider over the road at the
// bottom of its swing and clears the rider's head at both ends.
TEST_F(LevelTemplates, MovingPropsStandInTheLevelsWiredUp) {
  std::map<std::string, int> seen;
  for (auto [world, level] : AllTemplates()) {
    if (world == kMultiplayerWorld) continue;
    SCOPED_TRACE(TemplatePath(world, level));
    GameObject* root = Build(world, level);
    ASSERT_NE(root, nullptr);
    auto count = [&](const char* name, size_t n) { seen[name] += static_cast<int>(n); };
    auto all = [&]<class T>(T*) { return root->GetComponentsInChildren<T>(true); };
    count("Rotate", all((Rotate*)nullptr).size());
    count("objectRotation", all((objectRotation*)nullptr).size());
    count("tireRevolve", all((tireRevolve*)nullptr).size());
    count("Rotateobj", all((Rotateobj*)nullptr).size());
    count("AnimObject", all((AnimObject*)nullptr).size());
    count("pingPongMove", all((pingPongMove*)nullptr).size());
    count("pingpongrot", all((pingpongrot*)nullptr).size());
    count("ScenarioTrigger", all((ScenarioTrigger*)nullptr).size());
    count("Rotatethistrack", all((Rotatethistrack*)nullptr).size());
    count("Rotatetrack", all((Rotatetrack*)nullptr).size());
    count("pendulumTrigger", all((pendulumTrigger*)nullptr).size());
    for (auto* j : all((RopeJarAnimScript*)nullptr))
      count(j->ismoveto ? "RopeJarAnimScript move" : "RopeJarAnimScript swing", 1);

    for (auto* m : all((MaterialMover*)nullptr)) {
      count("MaterialMover", 1);
      auto* r = m->GetComponent<Renderer>();
      ASSERT_NE(r, nullptr) << m->gameObject()->name;
      EXPECT_LT(static_cast<size_t>(m->materialIndex), r->sharedMaterials().size()) << m->gameObject()->name;
    }
    for (auto* f : all((Forscrolling*)nullptr)) {
      count("Forscrolling", 1);
      EXPECT_NE(f->GetComponent<Renderer>(), nullptr) << f->gameObject()->name;
    }
    for (auto* f : all((TrackFill*)nullptr)) {
      count("TrackFill", 1);
      EXPECT_TRUE(f->objectToMove && f->refObject) << f->gameObject()->name;
      EXPECT_EQ(f->gameObject()->layer(), kIgnoreRaycast);
    }
    for (auto* f : all((TrackFill2*)nullptr)) {
      count("TrackFill2", 1);
      EXPECT_TRUE(f->objectToMove && f->refObject) << f->gameObject()->name;
    }
    for (auto* f : all((TrackFill3*)nullptr)) {
      count("TrackFill3", 1);
      EXPECT_GE(f->objectToMove.size(), 2u);
      EXPECT_EQ(f->refObject.size(), f->objectToMove.size());
      for (size_t i = 0; i < f->objectToMove.size(); ++i) EXPECT_TRUE(f->objectToMove[i] && f->refObject[i]) << i;
    }
    for (auto* l : all((LoopTrack*)nullptr)) {
      count("LoopTrack", 1);
      EXPECT_FALSE(l->Objects.empty());
      for (auto& o : l->Objects) EXPECT_TRUE(o);
    }
    for (auto* c : all((ScenarioCamTrigger*)nullptr)) {
      count("ScenarioCamTrigger", 1);
      EXPECT_TRUE(c->scenario1 && c->scenario2 && c->scenario1Trigger && c->scenario2Trigger);
      EXPECT_NE(c->scenario1, c->scenario2);
    }
    for (auto* h : all((circleComponent1*)nullptr)) {
      count("circleComponent1", 1);
      ASSERT_TRUE(h->targetObj) << h->gameObject()->name;
      EXPECT_NE(h->transform()->parent(), nullptr) << "nothing to move";
      EXPECT_TRUE(h->gameObject()->tag == "moveObj" || h->targetObj->parent()) << "no goal";
    }
    for (auto* a : all((AngleRotateTrigger*)nullptr)) {
      count("AngleRotateTrigger", 1);
      EXPECT_TRUE(a->objectToMove && a->targetObj) << a->gameObject()->name;
    }
    for (auto* st : all((steps*)nullptr)) {
      count("steps", 1);
      EXPECT_TRUE(st->objectToMove);
      EXPECT_EQ(st->gameObject()->tag, "moveObj") << "an untagged step never slides";
    }
    for (auto* p : all((Pend*)nullptr)) {
      EXPECT_FALSE(p->pendTrigger) << "a gated pendulum waits for a classic wheel";
      count("Pend", 1);
      auto* log = p->GetComponentInChildren<CircleCollider2D>(true);
      ASSERT_NE(log, nullptr) << p->gameObject()->name;
      Transform* t = p->transform();
      Vector3 hang = Quaternion::Inverse(t->rotation()) * (log->transform()->position() - t->position());
      float road = GroundBelow(t->position().x + 3);  // beside the log, which the ray would hit
      auto underside = [&](float degrees) {
        return t->position().y + (Quaternion::AngleAxis(degrees, p->Angles) * hang).y - log->radius();
      };
      EXPECT_LT(underside(0) - road, 1.6f) << "the log must reach the rider";
      EXPECT_GT(underside(p->angle) - road, 3.2f) << "the log must clear the rider at its ends";
      EXPECT_GT(underside(-p->angle) - road, 3.2f);
    }
    // Solid parts outside the track pieces are props: on "Props", for the wreck (3D trigger zones
    // are on "Ignore Raycast", PropsAreWiredAndOnTheirLayers).
    for (Collider* c : root->GetComponentsInChildren<Collider>(true)) {
      if (c->isTrigger() || c->GetComponentInParent<CollisionConverter>(true)) continue;
      EXPECT_EQ(c->gameObject()->layer(), kProps) << c->gameObject()->name;
    }
    Object::DestroyImmediate(root);
  }
  for (const char* name : {"Rotate",
                           "objectRotation",
                           "tireRevolve",
                           "Rotateobj",
                           "AnimObject",
                           "RopeJarAnimScript move",
                           "RopeJarAnimScript swing",
                           "pingPongMove",
                           "pingpongrot",
                           "MaterialMover",
                           "Forscrolling",
                           "Pend",
                           "circleComponent1",
                           "AngleRotateTrigger",
                           "steps",
                           "TrackFill",
                           "TrackFill2",
                           "TrackFill3",
                           "LoopTrack",
                           "ScenarioCamTrigger",
                           "ScenarioTrigger"})
    EXPECT_GT(seen[name], 0) << name << " stands in no level";
  for (const char* name : {"Rotatethistrack", "Rotatetrack", "pendulumTrigger"})
    EXPECT_EQ(seen[name], 0) << name << " needs the classic bike";
}

// The props of the levels: each class the current bike can meet stands in some level of worlds 1
// and 2, the classic family's in none; their references resolve inside the template; relay zones
// and 3D trigger zones are on "Ignore Raycast", the props' solid 3D colliders on "Props".
TEST_F(LevelTemplates, PropsAreWiredAndOnTheirLayers) {
  std::map<std::string, int> seen;
  auto count = [&](GameObject*, const char* name, size_t n) { seen[name] += static_cast<int>(n); };
  for (int world = 1; world <= 2; ++world)
    for (int level = 1; level <= kLevelsPerWorld; ++level) {
      SCOPED_TRACE(TemplatePath(world, level));
      GameObject* root = Build(world, level);
      ASSERT_NE(root, nullptr);
      auto within = [&](const GameObject* g) {
        for (Transform* t = g ? g->transform() : nullptr; t; t = t->parent())
          if (t == root->transform()) return true;
        return false;
      };
      for (auto* z : root->GetComponentsInChildren<Checktriggeraction>(true)) {
        EXPECT_EQ(z->gameObject()->layer(), kIgnoreRaycast) << z->gameObject()->name;
        auto* c = z->GetComponent<Collider2D>();
        EXPECT_TRUE(c && c->isTrigger()) << z->gameObject()->name;
        EXPECT_TRUE(within(z->Refobj.Get())) << z->gameObject()->name << " starts nothing of its level";
      }
      for (auto* m : root->GetComponentsInChildren<Moveinpath>(true)) {
        if (m->Ismove) {
          EXPECT_TRUE(within(m->Pointmove.Get())) << m->gameObject()->name;
        } else {
          std::vector<Vector3> points;
          EXPECT_TRUE(NamedPath::Find(m->Pathstring, points)) << m->Pathstring;
          EXPECT_GE(points.size(), 2u) << m->Pathstring;
        }
      }
      for (auto* f : root->GetComponentsInChildren<Movefwd>(true)) {
        EXPECT_NE(f->GetComponent<Rigidbody2D>(), nullptr) << f->gameObject()->name;
        EXPECT_NE(f->transform()->parent()->Find("Constant (4)"), nullptr) << "no rail beside the cart";
      }
      for (auto* t : root->GetComponentsInChildren<truckCarrier>(true)) {
        for (const auto* h : {&t->backGate, &t->frontGate, &t->MoveObj, &t->targetObj})
          EXPECT_TRUE(within(h->Get())) << t->gameObject()->name;
        EXPECT_GT(t->posToIncrease, 0);
      }
      for (auto* l : root->GetComponentsInChildren<Loopmove>(true)) {
        EXPECT_FALSE(l->enabled()) << "a lift waits for its start sensor";
        EXPECT_FALSE(l->waypoints.empty());
        for (const auto& w : l->waypoints) EXPECT_TRUE(w && within(w->gameObject()));
        EXPECT_NE(l->GetComponentInChildren<enabellift>(true), nullptr);
        EXPECT_NE(l->GetComponentInChildren<Disablelift>(true), nullptr);
      }
      for (auto* sp : root->GetComponentsInChildren<springPush>(true)) {
        ASSERT_TRUE(within(sp->bikeBody.Get())) << sp->gameObject()->name;
        EXPECT_NE(sp->bikeBody->GetComponent<Rigidbody>(), nullptr);
      }
      for (auto* w : root->GetComponentsInChildren<enablerigids>(true)) {
        ASSERT_TRUE(w->blastobj && within(w->blastobj->gameObject()));
        EXPECT_TRUE(w->blasteffect);
        for (Transform* b : w->blastobj->children()) {
          auto* c = b->gameObject()->GetComponent<Collider>();
          EXPECT_TRUE(c && !c->enabled()) << b->gameObject()->name << " is solid before the blast";
        }
      }
      for (auto* p : root->GetComponentsInChildren<Particlecreator>(true)) EXPECT_TRUE(p->effect);
      // 3D trigger zones are on "Ignore Raycast"; solid 3D colliders outside the track pieces are
      // the props' own, on "Props".
      for (Collider* c : root->GetComponentsInChildren<Collider>(true)) {
        const GameObject* g = c->gameObject();
        if (c->isTrigger()) {
          EXPECT_EQ(g->layer(), kIgnoreRaycast) << g->name;
        } else if (!g->GetComponentInParent<CollisionConverter>(true)) {
          EXPECT_EQ(g->layer(), kProps) << g->name;
        }
      }
      count(root, "Checktriggeraction", root->GetComponentsInChildren<Checktriggeraction>(true).size());
      count(root, "Simplemove", root->GetComponentsInChildren<Simplemove>(true).size());
      count(root, "Rotatobjectto", root->GetComponentsInChildren<Rotatobjectto>(true).size());
      count(root, "Movefwd", root->GetComponentsInChildren<Movefwd>(true).size());
      count(root, "Moveinpath", root->GetComponentsInChildren<Moveinpath>(true).size());
      count(root, "Enablegravity", root->GetComponentsInChildren<Enablegravity>(true).size());
      count(root, "Bounceobj", root->GetComponentsInChildren<Bounceobj>(true).size());
      count(root, "Loopmove", root->GetComponentsInChildren<Loopmove>(true).size());
      count(root, "enabellift", root->GetComponentsInChildren<enabellift>(true).size());
      count(root, "Disablelift", root->GetComponentsInChildren<Disablelift>(true).size());
      count(root, "gearrotate", root->GetComponentsInChildren<gearrotate>(true).size());
      count(root, "Bikejump", root->GetComponentsInChildren<Bikejump>(true).size());
      count(root, "springPush", root->GetComponentsInChildren<springPush>(true).size());
      count(root, "truckCarrier", root->GetComponentsInChildren<truckCarrier>(true).size());
      count(root, "fallingCube", root->GetComponentsInChildren<fallingCube>(true).size());
      count(root, "enablerigids", root->GetComponentsInChildren<enablerigids>(true).size());
      count(root, "createcubes", root->GetComponentsInChildren<createcubes>(true).size());
      count(root, "Particlecreator", root->GetComponentsInChildren<Particlecreator>(true).size());
      count(root, "Resetpos", root->GetComponentsInChildren<Resetpos>(true).size());
      count(root, "Bridge", root->GetComponentsInChildren<Bridge>(true).size());
      count(root, "fallingObjectTrigger", root->GetComponentsInChildren<fallingObjectTrigger>(true).size());
      Object::DestroyImmediate(root);
    }
  for (const char* name :
       {"Checktriggeraction", "Simplemove", "Rotatobjectto", "Movefwd", "Moveinpath", "Enablegravity", "Bounceobj",
        "Loopmove", "enabellift", "Disablelift", "gearrotate", "Bikejump", "springPush", "truckCarrier", "fallingCube",
        "enablerigids", "createcubes", "Particlecreator", "Resetpos"})
    EXPECT_GT(seen[name], 0) << name << " stands in no level";
  for (const char* name : {"Bridge", "fallingObjectTrigger"})
    EXPECT_EQ(seen[name], 0) << name << " is the classic family's";
}

}  // namespace
