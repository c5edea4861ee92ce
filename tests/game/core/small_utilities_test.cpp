// The small utilities: the text shuffler, the e-mail test, the debug probe and components, and
// that every one of these classes can be carried by a scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_loader.h"
#include "engine/core/transform.h"
#include "engine/physics3d/collider.h"
#include "game/core/DebugComponents.h"
#include "game/core/HeskCustomEvent.h"
#include "game/core/PellamZQUtils.h"
#include "game/core/PolyGenerator.h"
#include "game/core/SceneMarkers.h"
#include "game/core/emailValidator.h"

namespace {

using namespace eng;

// Checks the small helpers by direct calls, and the components by letting them run a frame or two
// in a bare runtime. The runtime is created from the `options` member, so a test that needs other
// options destroys it, edits the member and creates it again. The e-mail table needs no runtime
// and stands outside the fixture. Event subscribers and the selected object of checkController are
// static state, so the tests that set them also see them emptied.
class SmallUtilitiesTest : public ::testing::Test {
 protected:
  void SetUp() override { Runtime::Create(options); }
  void TearDown() override { Runtime::Destroy(); }
  static void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) Runtime::Get().Frame();
  }
  RuntimeOptions options;
};

TEST_F(SmallUtilitiesTest, RandomizeStringsReordersACopy) {
  EXPECT_TRUE(PellamZQUtils::RandomizeStrings({}).empty());
  const std::vector<std::string> four{"a", "b", "c", "d"};
  std::vector<std::string> input = four;
  std::map<std::vector<std::string>, int> seen;
  std::map<std::string, std::set<size_t>> places;
  // Taken before the loop so that the shuffles can be shown to draw from a generator of their own;
  // using the shared one would alter the random sequence that other code sees.
  Rng::State shared = Random::GetState();
  // Enough rounds to make a chance failure negligible: with a fair shuffle, a given one of the 24
  // orders is absent after 400 draws with a probability of about 4 in 100 million. The bound of
  // more than 20 still tolerates three absent orders.
  for (int i = 0; i < 400; ++i) {
    std::vector<std::string> out = PellamZQUtils::RandomizeStrings(input);
    ASSERT_EQ(input, four) << "the argument is unchanged";
    std::vector<std::string> sorted = out;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, four) << "the same four texts, each once";
    ++seen[out];
    // Notes the positions each text has landed on, which catches a shuffle that keeps some element
    // away from its first or last place.
    for (size_t k = 0; k < out.size(); ++k) places[out[k]].insert(k);
  }
  EXPECT_EQ(Random::GetState(), shared) << "the shared stream is not moved";
  EXPECT_GT(seen.size(), 20u) << "most of the 24 orders turn up";
  for (auto& [text, at] : places) EXPECT_EQ(at.size(), 4u) << text << " reaches every place";
  // Duplicates stay duplicates.
  std::vector<std::string> twice = PellamZQUtils::RandomizeStrings({"x", "x", "y"});
  EXPECT_EQ(std::count(twice.begin(), twice.end(), "x"), 2);
}

// Three cases in turn: a numeric option is used as the seed, an unreadable one is reported with
// its text, and no option at all means the clock.
TEST_F(SmallUtilitiesTest, TheShuffleIsSeededByTheSeedOptionWhenGiven) {
  Runtime::Destroy();
  options.options["seed"] = "4242";
  Runtime::Create(options);
  EXPECT_EQ(PellamZQUtils::StartSeed(), 4242u);
  Runtime::Destroy();
  options.options["seed"] = "x1";
  Runtime::Create(options);
  LogCapture log;
  PellamZQUtils::StartSeed();
  EXPECT_EQ(log.Count(LogLevel::Warning, "x1"), 1);
  Runtime::Destroy();
  options.options.clear();
  Runtime::Create(options);
  std::set<std::uint32_t> clockSeeds;
  // The set collapses equal seeds, so the check asks only that two of the three calls differ;
  // neighbouring calls may fall on the same clock reading.
  for (int i = 0; i < 3; ++i) clockSeeds.insert(PellamZQUtils::StartSeed());
  EXPECT_GT(clockSeeds.size(), 1u) << "without the option the clock seeds it";
}

TEST(EmailValidatorTest, TheAddressForm) {
  struct Row {
    const char* text;
    bool valid;
  } rows[] = {
      {"", false},
      {"rider@example.com", true},
      {"Rider.One@Mail.Example.COM", true},
      {"r-1@sub.domain.info", true},
      {"x@y.museum", true},
      {"x@y.de", true},
      {"x@y.zz", true},
      {"x@y.ZZ", true},
      {"x@y.tv", true},
      {"-x@y.org", true},
      {"x.@y.org", true},
      {"x@.y.org", true},
      {"x@y..org", true},
      {"x@example", false},
      {"x@examplecom", false},
      {".x@example.com", false},
      {"x y@example.com", false},
      {"x@example .com", false},
      {" x@example.com", false},
      {"x@example.com ", false},
      {"x@y.c", false},
      {"x@y.xyz", false},
      {"x@y.c0", false},
      {"x@y.com.", false},
      {"x@@y.com", false},
      {"x@y@z.com", false},
      {"@y.com", false},
      {"x@.com", false},
      {"x_y@example.com", false},
      {"x@exa_mple.com", false},
      {"x@y.co\nm", false},
      {"r\xc3\xa9@y.com", false},
  };
  // The rows fix a form, not real addresses. The first part may start with a hyphen but not with a
  // dot, and underscores are refused on both sides. The ending may be any two letters, even "zz",
  // or a longer one that is known, so "museum" passes and "xyz" does not. Something must stand
  // before the last dot: "x@.y.org" passes, "x@.com" fails.
  for (const Row& r : rows) EXPECT_EQ(emailValidator::IsValidEmail(r.text), r.valid) << "\"" << r.text << "\"";
  // A matcher that recursed once per character could exhaust the stack on a text this long. Both
  // answers are tried, since a failing match and a succeeding one may take different paths.
  std::string huge(200000, 'a');
  EXPECT_FALSE(emailValidator::IsValidEmail(huge + "@" + huge)) << "a long text is answered, not crashed on";
  EXPECT_TRUE(emailValidator::IsValidEmail(huge + "@" + huge + ".net"));
}

TEST_F(SmallUtilitiesTest, PolyGeneratorJoinsTheGroundBelowItsLine) {
  // A floor 10 m long under a line 20 m long: the rays beyond the floor's end hit nothing.
  GameObject* floor = GameObject::Create("Floor");
  // The box spans x from 0 to 10 and its top is at -1 + 0.5 = -0.5. The line starts at x = 0.25 so
  // that no ray falls on an edge: the twentieth hits at 9.75 and the next, at 10.25, misses.
  floor->transform()->SetPosition({5, -1, 0});
  floor->AddComponent<BoxCollider>()->SetSize({10, 1, 2});
  GameObject* a = GameObject::Create("A");
  a->transform()->SetPosition({0.25f, 3, 0});
  GameObject* b = GameObject::Create("B");
  b->transform()->SetPosition({20.25f, 3, 0});
  GameObject* probe = GameObject::Create("Probe");
  // Inactive until both ends are assigned, so the component does not wake without them.
  probe->SetActive(false);
  auto* poly = probe->AddComponent<PolyGenerator>();
  poly->start = a->transform();
  poly->end = b->transform();
  probe->SetActive(true);
  Frames(2);
  // The plain difference of the two ends, not a unit vector.
  EXPECT_EQ(poly->dir, Vector3(20, 0, 0));
  ASSERT_EQ(poly->points.size(), 20u) << "x = 0.25 .. 9.75, every 0.5 m";
  for (size_t i = 0; i < poly->points.size(); ++i) {
    EXPECT_NEAR(poly->points[i].x, 0.25f + 0.5f * i, 1e-3f);
    EXPECT_NEAR(poly->points[i].y, -0.5f, 0.05f) << "the floor's top";
  }
  // Each line joins two neighbouring points, hence one fewer than the 20 points.
  ASSERT_EQ(poly->debugLines.size(), 19u);
  EXPECT_EQ(poly->debugLines.front().first, poly->points[0]);
  EXPECT_EQ(poly->debugLines.back().second, poly->points.back());
  Object::Destroy(floor);
  Frames(2);
  EXPECT_TRUE(poly->points.empty()) << "each frame starts again";
  EXPECT_TRUE(poly->debugLines.empty());
}

TEST_F(SmallUtilitiesTest, DebugComponentsOnTheirFirstFrame) {
  LogCapture log;
  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->SetPosition({3, 4, 0});
  GameObject* g = GameObject::Create("Probe");
  g->transform()->SetParent(parent->transform(), false);
  g->transform()->SetLocalPosition({1, 0, 0});
  g->SetActive(false);
  g->AddComponent<dummyClass>();
  auto* trim = g->AddComponent<trimspace>();
  g->AddComponent<TargetPlayerForControls>();
  // Set before the component exists, because the check further down expects checkController to
  // have emptied it.
  checkController::gameObjectSelected = parent;
  g->AddComponent<checkController>();
  g->SetActive(true);
  // Checked before any frame has run, so the detaching has to happen on activation. The world
  // position is the parent's (3, 4, 0) plus the local (1, 0, 0).
  EXPECT_EQ(g->transform()->parent(), nullptr) << "detached when created";
  EXPECT_EQ(g->transform()->position(), Vector3(4, 4, 0)) << "keeping its world position";
  Frames(1);
  EXPECT_EQ(log.Count(LogLevel::Info, "55"), 1);
  EXPECT_EQ(trim->Str1, "Iamlegend");
  EXPECT_EQ(trim->chartrim, std::vector<std::string>{" "});
  EXPECT_EQ(log.Count(LogLevel::Info, "Iamlegend"), 1);
  EXPECT_FALSE(checkController::gameObjectSelected);
  EXPECT_EQ(dummyClass::FindDifference(13, 68), "55");
  // The widest gap between two ints is 2^32 - 1, which does not fit in an int, so the subtraction
  // has to be done in a wider type. The lowest int is written as a subtraction because 2147483648
  // is not an int literal.
  EXPECT_EQ(dummyClass::FindDifference(-2147483647 - 1, 2147483647), "4294967295");
}

TEST_F(SmallUtilitiesTest, TheEventReachesItsSubscribersOnly) {
  HeskCustomEvent::tellIamMoving(nullptr);  // nobody listens: nothing happens
  GameObject* mover = GameObject::Create("Mover");
  GameObject* heard = nullptr;
  HeskCustomEvent::onSomeBodyMoving().Add([&heard](GameObject* g) { heard = g; });
  HeskCustomEvent::tellIamMoving(mover);
  EXPECT_EQ(heard, mover);
  // The listener holds a reference to the local `heard`; left subscribed, it would write to a dead
  // variable at the next event.
  HeskCustomEvent::onSomeBodyMoving().Clear();
}

TEST_F(SmallUtilitiesTest, EveryClassCanBeCarriedByAScene) {
  nlohmann::json components = nlohmann::json::array();
  for (const char* type : {"HeskCustomEvent", "LevelObject", "dummyClass", "emailValidator", "trimspace",
                           "selectingWorld", "checkController", "OnMouseDownTest", "TargetPlayerForControls",
                           "PolyGenerator", "ScoreManager", "Cardrifting", "ReloadThisScene", "groundhit"})
    components.push_back({{"type", type}});
  // A second component of the same type, this time with a field value, so that reading a field
  // from the scene is covered as well as creating the class.
  components.push_back({{"type", "Cardrifting"}, {"fields", {{"Timetodrift", 2.5}}}});
  nlohmann::json doc = {{"format", 1},
                        {"objects", {{{"name", "Carrier"}, {"active", false}, {"components", components}}}}};
  LoadResult r = BuildSceneObjects("utilities.json", doc, Runtime::Get().activeScene());
  ASSERT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors.front());
  // The counts guard the registered field lists: a field added to or dropped from a record shows
  // up here.
  EXPECT_EQ(BaseObj::Record().fields.size(), 4u);
  EXPECT_EQ(LVO::Record().fields.size(), 4u);
  LVO lvo;
  EXPECT_EQ(lvo.uname, "dummyUname");
  EXPECT_EQ(lvo.levelname, "dummyLeveName");
  EXPECT_EQ(lvo.stars, 5);
  EXPECT_EQ(lvo.played, "111");
}

}  // namespace
