/*
 * Turns a table of entry animations into running tweens. PlayPageEntry has PageEntryTweens expand
 * the page's row into one description per element, then hands each to Start. Start keeps the
 * element's rest pose in a PageEntryRest component on the element itself, so the pose outlasts the
 * page being switched off and serves the next showing.
 */
#include "game/menu/PageEntry.h"

#include <array>

#include "engine/core/color_target.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"

ENG_CLASS(PageEntryRest, eng::Component)
ENG_END()

namespace {

using Kind = PageEntryTween::Kind;

// One group's tween in the table. The delay is `delayFromCall` × the caller's delay + `delay`
// + `delayStep` × the element's index.
struct GroupRow {
  bool present = false;
  Kind kind = Kind::MoveFromY;
  float direction = 1;  // MoveFromY: +1 starts above, −1 below (times the page distance)
  float value = 0;      // ScaleFrom: uniform scale; FadeFrom: alpha
  float time = 0;
  float delay = 0;
  float delayStep = 0;
  bool delayFromCall = false;
  // When empty, no easing is passed and the tween library's default applies.
  std::optional<eng::EaseType> ease;
};

struct PageRow {
  std::array<GroupRow, 3> groups;
  // Whether tweens already on an element are stopped before its entry tween starts; the level
  // selection row leaves them running.
  bool stop = true;
};

GroupRow MoveFrom(float direction, float time, float delay, bool fromCall = false) {
  GroupRow r;
  r.present = true;
  r.kind = Kind::MoveFromY;
  r.direction = direction;
  r.time = time;
  r.delay = delay;
  r.delayFromCall = fromCall;
  return r;
}
GroupRow ScaleFrom(float scale, float time, float delay, float step = 0) {
  GroupRow r;
  r.present = true;
  r.kind = Kind::ScaleFrom;
  r.value = scale;
  r.time = time;
  r.delay = delay;
  r.delayStep = step;
  return r;
}
GroupRow FadeFrom(float alpha, float time) {
  GroupRow r;
  r.present = true;
  r.kind = Kind::FadeFrom;
  r.value = alpha;
  r.time = time;
  return r;
}
GroupRow None() { return {}; }

const PageRow& RowOf(PageEntry page) {
  static const PageRow mainController = [] {
    PageRow p{{MoveFrom(1, 1, 0, true), MoveFrom(-1, 1, 0, true), ScaleFrom(3, 0.5f, -1)}, true};
    // The scaling group starts one second before the two moving groups: a caller's delay of 3
    // gives 3 for those and 2 for this one.
    p.groups[2].delayFromCall = true;
    p.groups[2].ease = eng::EaseType::easeInOutSine;
    return p;
  }();
  static const PageRow mainPage{{MoveFrom(1, 2, 0, true), MoveFrom(-1, 2, 0, true), None()}, true};
  static const PageRow upgrade{{MoveFrom(1, 1.5f, 0), MoveFrom(-1, 1.5f, 0), None()}, true};
  static const PageRow worldSelection{{MoveFrom(1, 0.5f, 0.2f), ScaleFrom(0, 0.4f, 0.2f, 0.1f), FadeFrom(0, 1)}, true};
  static const PageRow settings{{MoveFrom(1, 1.5f, 0), ScaleFrom(0, 0.5f, 0.3f, 0.2f), FadeFrom(0, 1)}, true};
  static const PageRow dailyBonus{{MoveFrom(1, 1.5f, 0), ScaleFrom(0, 1, 0.5f, 0.2f), FadeFrom(0, 1)}, true};
  static const PageRow dailyChallenge{{MoveFrom(1, 1.5f, 0), ScaleFrom(0, 1, 0.5f), FadeFrom(0, 1)}, true};
  static const PageRow levelSelection{{MoveFrom(1, 1, 0), MoveFrom(-1, 1, 0), FadeFrom(0, 0.5f)}, false};
  switch (page) {
    case PageEntry::MainController:
      return mainController;
    case PageEntry::MainPage:
      return mainPage;
    case PageEntry::Upgrade:
      return upgrade;
    case PageEntry::WorldSelection:
      return worldSelection;
    case PageEntry::Settings:
      return settings;
    case PageEntry::DailyBonus:
      return dailyBonus;
    case PageEntry::DailyChallenge:
      return dailyChallenge;
    case PageEntry::LevelSelection:
      return levelSelection;
  }
  // Reached only by a value outside the enumerators, since the switch covers each of them.
  return levelSelection;
}

void Start(eng::GameObject* g, const PageEntryTween& t) {
  if (t.stopFirst) eng::Tween::Stop(g);
  auto* rest = g->GetOrAddComponent<PageEntryRest>();
  // The order matters: a "from" tween ends at the pose the element has when it starts. Take
  // records the pose on the first showing only, and Restore puts it back on later ones, so a
  // half-finished move is not taken as the end point.
  rest->Take();
  rest->Restore();
  eng::Args args{{"time", t.time}, {"delay", t.delay}};
  if (t.ease) args.Set("easetype", *t.ease);
  switch (t.kind) {
    case Kind::MoveFromY:
      // Measured from the restored position in world space: at y 200 with an offset of −100 the
      // element starts at 100 and rises to 200.
      args.Set("y", g->transform()->position().y + t.offsetY);
      eng::Tween::MoveFrom(g, args);
      break;
    case Kind::ScaleFrom:
      args.Set("scale", eng::Vector3(t.scale, t.scale, t.scale));
      eng::Tween::ScaleFrom(g, args);
      break;
    case Kind::FadeFrom:
      args.Set("alpha", t.alpha);
      eng::Tween::FadeFrom(g, args);
      break;
  }
}

}  // namespace

// Works on counts alone and touches no object. World selection with groups of 1, 3 and 1 elements
// gives five tweens in group order; the middle three start after 0.2, 0.3 and 0.4 s.
std::vector<PageEntryTween> PageEntryTweens(PageEntry page, size_t count1, size_t count2, size_t count3, float distance,
                                            float delay) {
  const PageRow& row = RowOf(page);
  const size_t counts[3] = {count1, count2, count3};
  std::vector<PageEntryTween> out;
  for (int g = 0; g < 3; ++g) {
    const GroupRow& r = row.groups[g];
    if (!r.present) continue;
    for (size_t i = 0; i < counts[g]; ++i) {
      PageEntryTween t;
      t.group = g + 1;
      t.index = i;
      t.kind = r.kind;
      t.offsetY = r.direction * distance;
      // Both fields get the same number; the kind decides which one Start reads.
      t.scale = t.alpha = r.value;
      t.time = r.time;
      t.delay = (r.delayFromCall ? delay : 0) + r.delay + r.delayStep * static_cast<float>(i);
      t.ease = r.ease;
      t.stopFirst = row.stop;
      out.push_back(t);
    }
  }
  return out;
}

void PlayPageEntry(PageEntry page, const std::vector<eng::Handle<eng::GameObject>>& group1,
                   const std::vector<eng::Handle<eng::GameObject>>& group2,
                   const std::vector<eng::Handle<eng::GameObject>>& group3, float distance, float delay) {
  const std::vector<eng::Handle<eng::GameObject>>* groups[3] = {&group1, &group2, &group3};
  // A null entry is skipped only here, after the delays are worked out, so its place in a
  // staggered group stays as a gap.
  for (const PageEntryTween& t : PageEntryTweens(page, group1.size(), group2.size(), group3.size(), distance, delay))
    if (eng::GameObject* g = (*groups[t.group - 1])[t.index].Get()) Start(g, t);
}

void PageEntryRest::Take() {
  // A later call must not record again, as the element may then be in the middle of an animation.
  if (taken_) return;
  taken_ = true;
  // A canvas element shown in this frame has not been laid out yet.
  if (auto* rt = GetComponent<eng::RectTransform>()) rt->SyncChain();
  eng::Transform* tr = transform();
  localPosition_ = tr->localPosition();
  localScale_ = tr->localScale();
  alphas_.clear();
  for (eng::Component* c : gameObject()->GetComponentsInChildren<eng::Component>(true))
    if (auto* ct = dynamic_cast<eng::ColorTarget*>(c))
      alphas_.push_back({eng::Handle<eng::Component>(c), ct->GetTargetColor().a});
}

void PageEntryRest::Restore() {
  if (!taken_) return;
  eng::Transform* tr = transform();
  tr->SetLocalPosition(localPosition_);
  tr->SetLocalScale(localScale_);
  // Only alpha is put back, so a colour changed since the recording keeps its red, green and blue.
  // Targets that no longer exist are passed over.
  for (const Alpha& a : alphas_)
    if (eng::Component* c = a.target.Get())
      if (auto* ct = dynamic_cast<eng::ColorTarget*>(c)) {
        eng::Color col = ct->GetTargetColor();
        col.a = a.alpha;
        ct->SetTargetColor(col);
      }
}
