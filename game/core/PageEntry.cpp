/*
 * Turns a page and the sizes of its element groups into a flat list of tweens, then starts them
 * one by one. RowOf holds the fixed table, PageEntryTweens expands a row into one entry per
 * element without touching the scene, and PlayPageEntry finds each element again by group and
 * index and hands it to Start. Start relies on the PageEntryRest component it puts on the element,
 * which keeps the pose of the first entry and brings it back before each later one.
 */
#include "game/core/PageEntry.h"

#include "engine/core/color_target.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"

// Registered without fields: the pose is taken at run time.
ENG_CLASS(PageEntryRest, eng::Component)
ENG_END()

namespace {

using Kind = PageEntryTween::Kind;

// One group's tween in the table. The delay is `delayFromCall` × the caller's delay + `delay`
// + `delayStep` × the element's index.
struct GroupRow {
  Kind kind = Kind::MoveFromY;
  float direction = 1;  // moves: +1 starts above (or right), −1 below (or left), times the distance
  float value = 0;      // ScaleFrom: uniform scale; FadeFrom: alpha
  float time = 0;
  float delay = 0;
  float delayStep = 0;
  bool delayFromCall = false;
  // Left empty, no easing is passed and the tween library's default applies.
  std::optional<eng::EaseType> ease;
  bool ignoreTimeScale = false;
};

// A row is matched to the caller's groups by position alone, so the order here must follow the
// order in which the page passes its groups.
struct PageRow {
  std::vector<GroupRow> groups;  // group 1 first; a page's later groups have no tween
  // Copied to stopFirst of every tween in the row.
  bool stop = true;
};

GroupRow Move(Kind kind, float direction, float time, float delay, bool fromCall = false) {
  GroupRow r;
  r.kind = kind;
  r.direction = direction;
  r.time = time;
  r.delay = delay;
  r.delayFromCall = fromCall;
  return r;
}
GroupRow MoveFrom(float direction, float time, float delay, bool fromCall = false) {
  return Move(Kind::MoveFromY, direction, time, delay, fromCall);
}
GroupRow MoveFromX(float direction, float time, float delay) { return Move(Kind::MoveFromX, direction, time, delay); }
// `step` staggers the group: each element starts that many seconds after the one before it.
GroupRow ScaleFrom(float scale, float time, float delay, float step = 0) {
  GroupRow r;
  r.kind = Kind::ScaleFrom;
  r.value = scale;
  r.time = time;
  r.delay = delay;
  r.delayStep = step;
  return r;
}
GroupRow FadeFrom(float alpha, float time, float delay = 0) {
  GroupRow r;
  r.kind = Kind::FadeFrom;
  r.value = alpha;
  r.time = time;
  r.delay = delay;
  return r;
}
// This and the next two helpers take a row by value and return the changed copy, so they can be
// nested around a builder inside the table.
GroupRow Eased(GroupRow r, eng::EaseType ease) {
  r.ease = ease;
  return r;
}
GroupRow FromCall(GroupRow r) {
  r.delayFromCall = true;
  return r;
}
GroupRow RealTime(GroupRow r) {
  r.ignoreTimeScale = true;
  return r;
}

// The rows are built once, at the first call, and live until the program ends, so the returned
// reference stays valid.
const PageRow& RowOf(PageEntry page) {
  using eng::EaseType;
  // The third group's −1 is added to the caller's delay: with a delay of 1.5 s the two moves start
  // at 1.5 s and the scaling at 0.5 s.
  static const PageRow mainController{{MoveFrom(1, 1, 0, true), MoveFrom(-1, 1, 0, true),
                                       Eased(FromCall(ScaleFrom(3, 0.5f, -1)), EaseType::easeInOutSine)},
                                      true};
  static const PageRow mainPage{{MoveFrom(1, 2, 0, true), MoveFrom(-1, 2, 0, true)}, true};
  static const PageRow upgrade{{MoveFrom(1, 1.5f, 0), MoveFrom(-1, 1.5f, 0)}, true};
  static const PageRow worldSelection{{MoveFrom(1, 0.5f, 0.2f), ScaleFrom(0, 0.4f, 0.2f, 0.1f), FadeFrom(0, 1)}, true};
  static const PageRow settings{{MoveFrom(1, 1.5f, 0), ScaleFrom(0, 0.5f, 0.3f, 0.2f), FadeFrom(0, 1)}, true};
  static const PageRow dailyBonus{{MoveFrom(1, 1.5f, 0), ScaleFrom(0, 1, 0.5f, 0.2f), FadeFrom(0, 1)}, true};
  static const PageRow dailyChallenge{{MoveFrom(1, 1.5f, 0), ScaleFrom(0, 1, 0.5f), FadeFrom(0, 1)}, true};
  static const PageRow levelSelection{{MoveFrom(1, 1, 0), MoveFrom(-1, 1, 0), FadeFrom(0, 0.5f)}, false};
  static const PageRow levelComplete{
      {MoveFrom(1, 0.5f, 0.5f), ScaleFrom(0, 1, 0.5f, 0.2f),
       Eased(ScaleFrom(0, 0.3f, 0.2f, 0.1f), EaseType::easeInOutBack), FadeFrom(0, 0.5f, 2), MoveFromX(-1, 0.5f, 0)},
      true};
  // Starts at ten times the size, so the badge shrinks into place where the other scale rows grow
  // from nothing.
  static const PageRow levelCompleteBadge{{Eased(ScaleFrom(10, 0.2f, 0), EaseType::easeInOutBack)}, true};
  static const PageRow levelFail{{MoveFromX(-1, 0.5f, 0), ScaleFrom(0, 1, 0.5f, 0.2f)}, true};
  static const PageRow pause{{RealTime(MoveFromX(-1, 0.5f, 0)), RealTime(FadeFrom(0, 0.5f))}, true};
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
    case PageEntry::LevelComplete:
      return levelComplete;
    case PageEntry::LevelCompleteBadge:
      return levelCompleteBadge;
    case PageEntry::LevelFail:
    case PageEntry::SkipLevel:
      return levelFail;
    case PageEntry::Pause:
      return pause;
  }
  // Reached only by a value outside the enumeration; a new page without a case would get this row
  // too.
  return levelSelection;
}

// The order matters. Running tweens are stopped before the pose is touched, and the pose is
// restored before the position is read below. With a rest height of 5 and an offset of 10 the
// element starts at 15; if it were caught at 12 during an earlier entry and not restored, it would
// start at 22 and settle at 12.
void Start(eng::GameObject* g, const PageEntryTween& t) {
  if (t.stopFirst) eng::Tween::Stop(g);
  auto* rest = g->GetOrAddComponent<PageEntryRest>();
  // Has an effect only on the element's first entry, which must come before any entry tween has
  // moved it.
  rest->Take();
  rest->Restore();
  eng::Args args{{"time", t.time}, {"delay", t.delay}};
  if (t.ease) args.Set("easetype", *t.ease);
  if (t.ignoreTimeScale) args.Set("ignoretimescale", true);
  switch (t.kind) {
    case Kind::MoveFromY:
      // The offset is added to the world position, while the rest pose is kept in local values; a
      // moved parent therefore moves the start point along.
      args.Set("y", g->transform()->position().y + t.offsetY);
      eng::Tween::MoveFrom(g, args);
      break;
    case Kind::MoveFromX:
      args.Set("x", g->transform()->position().x + t.offsetX);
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

// Entries come out group by group and by index within a group. The loop ends at the shorter of the
// row and `counts`, so a page may pass fewer groups than its row has.
std::vector<PageEntryTween> PageEntryTweens(PageEntry page, const std::vector<size_t>& counts, float distance,
                                            float delay) {
  const PageRow& row = RowOf(page);
  std::vector<PageEntryTween> out;
  for (size_t g = 0; g < row.groups.size() && g < counts.size(); ++g) {
    const GroupRow& r = row.groups[g];
    for (size_t i = 0; i < counts[g]; ++i) {
      PageEntryTween t;
      t.group = static_cast<int>(g) + 1;
      t.index = i;
      t.kind = r.kind;
      (r.kind == Kind::MoveFromX ? t.offsetX : t.offsetY) = r.direction * distance;
      // Both fields get the same number; `kind` decides which one Start reads.
      t.scale = t.alpha = r.value;
      t.time = r.time;
      // For the third element (index 2) of the settings page's second group: 0 + 0.3 + 0.2 × 2 =
      // 0.7 s.
      t.delay = (r.delayFromCall ? delay : 0) + r.delay + r.delayStep * static_cast<float>(i);
      t.ease = r.ease;
      t.stopFirst = row.stop;
      t.ignoreTimeScale = r.ignoreTimeScale;
      out.push_back(t);
    }
  }
  return out;
}

std::vector<PageEntryTween> PageEntryTweens(PageEntry page, size_t count1, size_t count2, size_t count3, float distance,
                                            float delay) {
  return PageEntryTweens(page, std::vector<size_t>{count1, count2, count3}, distance, delay);
}

void PlayPageEntry(PageEntry page, std::initializer_list<const PageEntryGroup*> groups, float distance, float delay) {
  std::vector<const PageEntryGroup*> list(groups);
  std::vector<size_t> counts;
  // A null group counts as empty, so no tween is made for it and the lookup below never follows
  // the null pointer.
  for (const PageEntryGroup* g : list) counts.push_back(g ? g->size() : 0);
  // The group number is 1-based, hence the −1. An element whose handle is empty is skipped but
  // still uses up its index, so the stagger of the later ones keeps a gap.
  for (const PageEntryTween& t : PageEntryTweens(page, counts, distance, delay))
    if (eng::GameObject* g = (*list[static_cast<size_t>(t.group - 1)])[t.index].Get()) Start(g, t);
}

void PlayPageEntry(PageEntry page, const PageEntryGroup& group1, const PageEntryGroup& group2,
                   const PageEntryGroup& group3, float distance, float delay) {
  PlayPageEntry(page, {&group1, &group2, &group3}, distance, delay);
}

// `taken_` guards the first pose: a second entry may begin while the element is displaced or half
// faded, and taking the pose then would make that its new rest.
void PageEntryRest::Take() {
  if (taken_) return;
  taken_ = true;
  // A canvas element shown in this frame has not been laid out yet.
  if (auto* rt = GetComponent<eng::RectTransform>()) rt->SyncChain();
  eng::Transform* tr = transform();
  localPosition_ = tr->localPosition();
  localScale_ = tr->localScale();
  alphas_.clear();
  // Children are included because a fade can leave them at a partial alpha as well; each colour
  // component's alpha is kept on its own.
  for (eng::Component* c : gameObject()->GetComponentsInChildren<eng::Component>(true))
    if (auto* ct = dynamic_cast<eng::ColorTarget*>(c))
      alphas_.push_back({eng::Handle<eng::Component>(c), ct->GetTargetColor().a});
}

// Does nothing before Take, as the pose members would still hold their defaults.
void PageEntryRest::Restore() {
  if (!taken_) return;
  eng::Transform* tr = transform();
  tr->SetLocalPosition(localPosition_);
  tr->SetLocalScale(localScale_);
  for (const Alpha& a : alphas_)
    if (eng::Component* c = a.target.Get())
      if (auto* ct = dynamic_cast<eng::ColorTarget*>(c)) {
        // Reads the current colour and replaces only its alpha, so a tint changed since the pose
        // was taken survives. Components that no longer exist are passed over.
        eng::Color col = ct->GetTargetColor();
        col.a = a.alpha;
        ct->SetTargetColor(col);
      }
}
