#pragma once
// Entry animations of the pages: every menu and level page animates its elements in from an
// offset when it is shown. Each page hands its element groups, its distance and (for the pages
// that take one) a delay; the table of tweens per page lives in PageEntry.cpp.
//
// Every element ends at its rest pose: its local position, local scale and alpha as they were the
// first time the element was animated in. A page shown again while its elements are still moving
// starts from that rest pose, so it never stays displaced.
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/color.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/tween/easing.h"

enum class PageEntry {
  MainController,
  MainPage,
  Upgrade,
  WorldSelection,
  Settings,
  DailyBonus,
  DailyChallenge,
  LevelSelection,
  // The level pages: five groups for the level-complete page, two for the others; the badge is
  // the level-complete page's badge, animated in once the pop-ins are done.
  LevelComplete,
  LevelCompleteBadge,
  LevelFail,
  SkipLevel,
  Pause
};

using PageEntryGroup = std::vector<eng::Handle<eng::GameObject>>;

// Starts the entry tweens of `page` on its groups, in order (null entries are skipped; groups
// past the page's row are ignored). `distance` is the page's distance, `delay` the delay of the
// pages whose tweens take one (the main controller and the main page); the others ignore it.
void PlayPageEntry(PageEntry page, std::initializer_list<const PageEntryGroup*> groups, float distance, float delay);
void PlayPageEntry(PageEntry page, const PageEntryGroup& group1, const PageEntryGroup& group2,
                   const PageEntryGroup& group3, float distance, float delay);

// One tween of an entry animation, as the table gives it for the element at `index` of `group`.
struct PageEntryTween {
  enum class Kind { MoveFromY, MoveFromX, ScaleFrom, FadeFrom };
  int group = 1;  // 1-based
  size_t index = 0;
  Kind kind = Kind::MoveFromY;
  float offsetY = 0;  // MoveFromY: start at the element's world y plus this
  float offsetX = 0;  // MoveFromX: start at the element's world x plus this
  float scale = 0;    // ScaleFrom: start at this uniform scale
  float alpha = 0;    // FadeFrom: start at this alpha
  float time = 0;     // seconds
  float delay = 0;    // seconds
  std::optional<eng::EaseType> ease;
  bool stopFirst = false;        // stop the element's running tweens before this one
  bool ignoreTimeScale = false;  // runs on real time (pages shown while the game is paused)
};

// The tweens PlayPageEntry starts for groups of the given sizes, in starting order.
std::vector<PageEntryTween> PageEntryTweens(PageEntry page, const std::vector<size_t>& counts, float distance,
                                            float delay);
std::vector<PageEntryTween> PageEntryTweens(PageEntry page, size_t count1, size_t count2, size_t count3, float distance,
                                            float delay);

// The rest pose of an element, taken the first time the element is animated in.
class PageEntryRest : public eng::Component {
  ENG_COMPONENT(PageEntryRest)
 public:
  // Takes the pose once; later calls keep the first one.
  void Take();
  // Puts the element back to its rest pose.
  void Restore();
  bool taken() const { return taken_; }
  eng::Vector3 localPosition() const { return localPosition_; }
  eng::Vector3 localScale() const { return localScale_; }

 private:
  struct Alpha {
    eng::Handle<eng::Component> target;
    float alpha;
  };
  bool taken_ = false;
  eng::Vector3 localPosition_;
  eng::Vector3 localScale_;
  std::vector<Alpha> alphas_;
};
