#pragma once
// The daily-bonus page: a calendar of eight day entries driven by the daily coin calendar
// (game/core/RCCoins.h). Days already paid show their tick, the day that is due next is bright.
// The claim button pays the gift that is due, ticks its day and closes the page.
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

class Menu_Veltrano;

// One day entry of the calendar.
class dailyBonusObj_QX : public eng::MonoBehaviour {
  ENG_COMPONENT(dailyBonusObj_QX)
 public:
  eng::Handle<eng::GameObject> tick;  // shown once the day is paid
  eng::Handle<eng::Image> thisImg;    // the entry's picture
};

class DailyBonus_QX : public eng::MonoBehaviour {
  ENG_COMPONENT(DailyBonus_QX)
 public:
  static constexpr float kCloseDelay = 0.5f;

  eng::Handle<Menu_Veltrano> menuScriptRef;
  std::vector<eng::Handle<eng::GameObject>> objectsType1, objectsType2, objectsType3;
  eng::Handle<eng::Scrollbar> _scrollBar;
  std::vector<eng::Handle<dailyBonusObj_QX>> objects;  // day d at index d
  float val = 1000;                                    // entry animation distance
  eng::Handle<eng::Text> rewardTxt, TodayReward;       // held, not read
  static inline bool dailyBonusOpened = false;         // set when the page is shown; not read

  void Start() override;
  void OnEnable() override;

  void Open();
  void Close();
  void OpenMenu();
  // Pays the gift that is due (with a toast), ticks the entry of the day just paid and closes
  // the page after 0.5 s. Nothing due pays and ticks nothing.
  void ClaimBonus();

 private:
  // Entry `day`, or null with a log line naming `what` when the scene has no such entry.
  dailyBonusObj_QX* Entry(int day, const char* what);
};
