// The entry animations of the menu pages: the table per page, and elements ending at their rest
// pose however often a page is shown.
#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "game/core/PageEntry.h"
#include "game/menu/menu_test_support.h"

namespace menutest {
namespace {

using Kind = PageEntryTween::Kind;

struct Row {
  int group;
  Kind kind;
  float offset;  // per unit of distance (move), or the start value (scale, fade)
  float time;
  float delay;      // with a call delay of 0 and element index 0
  float delayStep;  // added per element
  bool callDelay;   // the caller's delay is added
  bool stop;
};

struct PageCase {
  PageEntry page;
  const char* name;
  std::vector<Row> rows;
};

TEST(PageEntryTable, EveryPageStartsTheTweensOfItsRow) {
  const PageCase cases[] = {
      {PageEntry::MainController,
       "main controller",
       {{1, Kind::MoveFromY, 1, 1, 0, 0, true, true},
        {2, Kind::MoveFromY, -1, 1, 0, 0, true, true},
        {3, Kind::ScaleFrom, 3, 0.5f, -1, 0, true, true}}},
      {PageEntry::MainPage,
       "main page",
       {{1, Kind::MoveFromY, 1, 2, 0, 0, true, true}, {2, Kind::MoveFromY, -1, 2, 0, 0, true, true}}},
      {PageEntry::Upgrade,
       "upgrade",
       {{1, Kind::MoveFromY, 1, 1.5f, 0, 0, false, true}, {2, Kind::MoveFromY, -1, 1.5f, 0, 0, false, true}}},
      {PageEntry::WorldSelection,
       "world selection",
       {{1, Kind::MoveFromY, 1, 0.5f, 0.2f, 0, false, true},
        {2, Kind::ScaleFrom, 0, 0.4f, 0.2f, 0.1f, false, true},
        {3, Kind::FadeFrom, 0, 1, 0, 0, false, true}}},
      {PageEntry::Settings,
       "settings",
       {{1, Kind::MoveFromY, 1, 1.5f, 0, 0, false, true},
        {2, Kind::ScaleFrom, 0, 0.5f, 0.3f, 0.2f, false, true},
        {3, Kind::FadeFrom, 0, 1, 0, 0, false, true}}},
      {PageEntry::DailyBonus,
       "daily bonus",
       {{1, Kind::MoveFromY, 1, 1.5f, 0, 0, false, true},
        {2, Kind::ScaleFrom, 0, 1, 0.5f, 0.2f, false, true},
        {3, Kind::FadeFrom, 0, 1, 0, 0, false, true}}},
      {PageEntry::DailyChallenge,
       "daily challenge",
       {{1, Kind::MoveFromY, 1, 1.5f, 0, 0, false, true},
        {2, Kind::ScaleFrom, 0, 1, 0.5f, 0, false, true},
        {3, Kind::FadeFrom, 0, 1, 0, 0, false, true}}},
      {PageEntry::LevelSelection,
       "level selection",
       {{1, Kind::MoveFromY, 1, 1, 0, 0, false, false},
        {2, Kind::MoveFromY, -1, 1, 0, 0, false, false},
        {3, Kind::FadeFrom, 0, 0.5f, 0, 0, false, false}}},
  };
  const float distance = 40, callDelay = 2.5f;
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto tweens = PageEntryTweens(c.page, 3, 3, 3, distance, callDelay);
    ASSERT_EQ(tweens.size(), c.rows.size() * 3);
    size_t k = 0;
    for (const Row& r : c.rows)
      for (size_t i = 0; i < 3; ++i, ++k) {
        const PageEntryTween& t = tweens[k];
        EXPECT_EQ(t.group, r.group);
        EXPECT_EQ(t.index, i);
        EXPECT_EQ(t.kind, r.kind);
        float start = r.kind == Kind::MoveFromY ? t.offsetY / distance : r.kind == Kind::ScaleFrom ? t.scale : t.alpha;
        EXPECT_FLOAT_EQ(start, r.offset);
        EXPECT_FLOAT_EQ(t.time, r.time);
        EXPECT_FLOAT_EQ(t.delay, (r.callDelay ? callDelay : 0) + r.delay + r.delayStep * i) << i;
        EXPECT_EQ(t.stopFirst, r.stop);
      }
  }
  // Only the controller's scale group has its own ease.
  auto controller = PageEntryTweens(PageEntry::MainController, 0, 0, 1, 100, 5);
  ASSERT_EQ(controller.size(), 1u);
  EXPECT_EQ(controller[0].ease, EaseType::easeInOutSine);
  EXPECT_FLOAT_EQ(controller[0].delay, 4);
  for (const PageEntryTween& t : PageEntryTweens(PageEntry::Settings, 2, 2, 2, 100, 0)) EXPECT_FALSE(t.ease);
}

TEST(PageEntryTable, LevelPagesUseTheirOwnRows) {
  // The level-complete page: five groups, the third eased, the fifth from the left.
  auto complete = PageEntryTweens(PageEntry::LevelComplete, std::vector<size_t>{1, 2, 2, 1, 1}, 600, 0);
  ASSERT_EQ(complete.size(), 7u);
  EXPECT_EQ(complete[0].kind, Kind::MoveFromY);
  EXPECT_FLOAT_EQ(complete[0].offsetY, 600);
  EXPECT_FLOAT_EQ(complete[0].delay, 0.5f);
  EXPECT_FLOAT_EQ(complete[2].delay, 0.7f);  // second element of group 2
  EXPECT_EQ(complete[4].ease, EaseType::easeInOutBack);
  EXPECT_FLOAT_EQ(complete[4].delay, 0.3f);  // second element of group 3
  EXPECT_EQ(complete[5].kind, Kind::FadeFrom);
  EXPECT_FLOAT_EQ(complete[5].delay, 2);
  EXPECT_EQ(complete[6].kind, Kind::MoveFromX);
  EXPECT_FLOAT_EQ(complete[6].offsetX, -600);
  // The pause page runs on real time: it is shown at time scale 0.
  for (const PageEntryTween& t : PageEntryTweens(PageEntry::Pause, std::vector<size_t>{2, 1}, 600, 0))
    EXPECT_TRUE(t.ignoreTimeScale);
  for (const PageEntryTween& t : PageEntryTweens(PageEntry::LevelFail, std::vector<size_t>{1, 1}, 600, 0))
    EXPECT_FALSE(t.ignoreTimeScale);
  // Groups past a page's row start nothing.
  EXPECT_EQ(PageEntryTweens(PageEntry::SkipLevel, std::vector<size_t>{1, 1, 4}, 600, 0).size(), 2u);
}

TEST(PageEntryTable, EmptyGroupsStartNothingAndTheFifthSettingsElementWaitsLongest) {
  EXPECT_TRUE(PageEntryTweens(PageEntry::WorldSelection, 0, 0, 0, 1000, 0).empty());
  EXPECT_TRUE(PageEntryTweens(PageEntry::MainPage, 0, 0, 4, 150, 0).empty());  // no third group
  auto settings = PageEntryTweens(PageEntry::Settings, 0, 5, 0, 1000, 0);
  ASSERT_EQ(settings.size(), 5u);
  EXPECT_FLOAT_EQ(settings.back().delay, 1.1f);
}

class PageEntryMotionTest : public MenuTest {
 protected:
  // A sprite element at `position`, under a parent placed elsewhere (the rest pose is local).
  GameObject* Element(const char* name, Vector3 position) {
    GameObject* parent = GameObject::Create(std::string(name) + "Parent");
    parent->transform()->SetPosition(Vector3(100, 50, 0));
    GameObject* g = GameObject::Create(name);
    g->transform()->SetParent(parent->transform(), false);
    g->transform()->SetLocalPosition(position);
    g->AddComponent<SpriteRenderer>();
    return g;
  }
  static float Alpha(GameObject* g) { return g->GetComponent<SpriteRenderer>()->GetTargetColor().a; }
};

TEST_F(PageEntryMotionTest, ElementsStartOffsetWaitTheirDelayAndEndAtRest) {
  GameObject* top = Element("Top", Vector3(1, 2, 3));
  GameObject* scaled0 = Element("Scaled0", Vector3(0, 0, 0));
  GameObject* scaled1 = Element("Scaled1", Vector3(0, 0, 0));
  GameObject* faded = Element("Faded", Vector3(0, 0, 0));
  PlayPageEntry(PageEntry::WorldSelection, {top}, {scaled0, scaled1}, {faded}, 1000, 0);
  // "from" tweens put the element at the start value at once.
  EXPECT_FLOAT_EQ(top->transform()->position().y, 52 + 1000);
  EXPECT_EQ(scaled0->transform()->localScale(), Vector3::zero());
  EXPECT_FLOAT_EQ(Alpha(faded), 0);
  RunUntil(0.25f);  // the second scaled element waits 0.1 s longer than the first
  EXPECT_GT(scaled0->transform()->localScale().x, 0);
  EXPECT_EQ(scaled1->transform()->localScale(), Vector3::zero());
  RunUntil(1.2f);
  EXPECT_EQ(top->transform()->localPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(scaled1->transform()->localScale(), Vector3::one());
  EXPECT_FLOAT_EQ(Alpha(faded), 1);
}

TEST_F(PageEntryMotionTest, StoppingPagesStopOtherTweensAndTheLevelSelectionDoesNot) {
  for (auto [page, stops] : {std::pair{PageEntry::Upgrade, true}, std::pair{PageEntry::LevelSelection, false}}) {
    GameObject* g = Element("Spinner", Vector3(0, 0, 0));
    Tween::RotateBy(g, Args{{"y", 4}, {"time", 10}});
    Frames();
    ASSERT_EQ(Tween::Count(g), 1);
    PlayPageEntry(page, {g}, {}, {}, 100, 0);
    EXPECT_EQ(Tween::Count(g), stops ? 1 : 2);
  }
}

TEST_F(PageEntryMotionTest, ShowingAPageAgainMidwayStillEndsAtRest) {
  GameObject* up = Element("Up", Vector3(0, 5, 0));
  GameObject* down = Element("Down", Vector3(2, -5, 0));
  GameObject* grow = Element("Grow", Vector3(0, 0, 0));
  grow->transform()->SetLocalScale(Vector3(2, 2, 2));
  for (PageEntry page : {PageEntry::MainPage, PageEntry::LevelSelection, PageEntry::MainController}) {
    for (int shown = 0; shown < 3; ++shown) {
      PlayPageEntry(page, {up}, {down}, {grow}, 150, 0);
      RunFor(0.3f);  // well inside every tween
    }
    RunFor(3);
    EXPECT_EQ(up->transform()->localPosition(), Vector3(0, 5, 0));
    EXPECT_EQ(down->transform()->localPosition(), Vector3(2, -5, 0));
    EXPECT_EQ(grow->transform()->localScale(), Vector3(2, 2, 2));
  }
  // The fade of the level selection ends at the element's own alpha too.
  GameObject* faded = Element("Faded", Vector3(0, 0, 0));
  faded->GetComponent<SpriteRenderer>()->SetTargetColor(Color(1, 1, 1, 0.8f));
  for (int shown = 0; shown < 3; ++shown) {
    PlayPageEntry(PageEntry::LevelSelection, {}, {}, {faded}, 100, 0);
    RunFor(0.2f);
  }
  RunFor(1);
  EXPECT_NEAR(Alpha(faded), 0.8f, 1e-4f);
}

}  // namespace
}  // namespace menutest
