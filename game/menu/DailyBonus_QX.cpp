/*
 * Paints a row of day entries from the day counter in RCCoins and pays out through StoreManager.
 * The counter is the number of days paid and also the index of the day that is due, so Start can
 * tick the entries below it and brighten the entry at it. ClaimBonus moves the counter on, ticks
 * the entry just passed and closes the page after a short delay.
 */
#include "game/menu/DailyBonus_QX.h"

#include <string>

#include "engine/core/log.h"
#include "game/core/PageEntry.h"
#include "game/core/RCCoins.h"
#include "game/core/StoreManager.h"
#include "game/menu/Menu_Veltrano.h"

using eng::Log;

ENG_CLASS(dailyBonusObj_QX, eng::MonoBehaviour)
ENG_FIELD(tick)
ENG_FIELD(thisImg)
ENG_END()

ENG_CLASS(DailyBonus_QX, eng::MonoBehaviour)
ENG_FIELD(menuScriptRef)
ENG_FIELD(objectsType1)
ENG_FIELD(objectsType2)
ENG_FIELD(objectsType3)
ENG_FIELD(_scrollBar)
ENG_FIELD(objects)
ENG_FIELD(val)
ENG_FIELD(rewardTxt)
ENG_FIELD(TodayReward)
ENG_METHOD(Open)
ENG_METHOD(Close)
ENG_METHOD(OpenMenu)
ENG_METHOD(ClaimBonus)
ENG_END()

namespace {
void SetShown(const eng::Handle<eng::GameObject>& g, bool on) {
  if (eng::GameObject* o = g.Get()) o->SetActive(on);
}
}  // namespace

// Checks both the index and the handle, so callers need only a null test. The text in what ends up
// in the log line and names the step that was left out.
dailyBonusObj_QX* DailyBonus_QX::Entry(int day, const char* what) {
  if (day < 0 || day >= static_cast<int>(objects.size())) {
    Log::Info(std::string("DailyBonus: no day entry ") + std::to_string(day) + " (the page has " +
                  std::to_string(objects.size()) + "), " + what + " skipped",
              this);
    return nullptr;
  }
  dailyBonusObj_QX* entry = objects[day].Get();
  if (!entry)
    Log::Info(std::string("DailyBonus: day entry ") + std::to_string(day) + " is empty, " + what + " skipped", this);
  return entry;
}

void DailyBonus_QX::Start() {
  if (eng::Scrollbar* bar = _scrollBar.Get()) bar->SetValue(0);
  // Every entry is greyed first, so that only the one that is due stands out afterwards.
  for (auto& h : objects)
    if (dailyBonusObj_QX* entry = h.Get())
      if (eng::Image* img = entry->thisImg.Get()) img->color = eng::Color::grey();
  // With a counter of 3, entries 0, 1 and 2 get their ticks and entry 3 turns white.
  int today = RCCoins::GetCurrentDay();
  for (int d = 0; d < today && d < static_cast<int>(objects.size()); ++d)
    if (dailyBonusObj_QX* entry = objects[d].Get()) SetShown(entry->tick, true);
  // At day 8 every day is paid and no entry is due: Entry logs that and nothing brightens.
  if (dailyBonusObj_QX* entry = Entry(today, "brightening the day that is due"))
    if (eng::Image* img = entry->thisImg.Get()) img->color = eng::Color::white();
}

void DailyBonus_QX::OnEnable() {
  PlayPageEntry(PageEntry::DailyBonus, objectsType1, objectsType2, objectsType3, val, 0);
  dailyBonusOpened = true;
}

void DailyBonus_QX::Open() { gameObject()->SetActive(true); }

void DailyBonus_QX::Close() { gameObject()->SetActive(false); }

void DailyBonus_QX::OpenMenu() {
  Close();
  if (Menu_Veltrano* main = menuScriptRef.Get()) main->Open(0);
}

void DailyBonus_QX::ClaimBonus() {
  int amount = RCCoins::AddDailyCoins();
  if (amount > 0) {
    StoreManager::AddCoins(amount, true);
    // The counter is read after AddDailyCoins has moved it on, hence the minus one: paying day 3
    // leaves the counter at 4, and the tick belongs to entry 3.
    int paidDay = RCCoins::GetCurrentDay() - 1;
    if (dailyBonusObj_QX* entry = Entry(paidDay, "its tick")) SetShown(entry->tick, true);
  } else {
    Log::Info("DailyBonus: no gift is due", this);
  }
  // Runs whether or not a gift was paid, so a claim with nothing due also closes the page.
  Invoke("Close", kCloseDelay);
}
