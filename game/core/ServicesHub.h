#pragma once
// What the pages and the level ask of the services hub. The hub component derives from this and
// puts itself into `instance`; until a hub exists in the running scenes, `Get()` is null and every
// caller skips its call (the pages go on as if the hub had answered at once).
#include <functional>

#include "engine/core/component.h"
#include "engine/core/handle.h"

class ServicesHub {
 public:
  enum class PageType {
    Menu = 0,
    LvlSelection = 1,
    Upgrade = 2,
    InGame = 3,
    LC = 4,
    LF = 5,
    PreLF = 6,
    PLFToLF = 7,
    PLFToGame = 8,
    PauseReset = 9,
    LCPage = 10,
    LFPage = 11
  };
  using Callback = std::function<void()>;

  virtual ~ServicesHub() = default;

  // Reports that a page opened (which may show ads or pop-ups there).
  virtual void RunActions(PageType page, int level, int score) = 0;
  // Calls `callback` at once, or when the rate pop-up it opens has closed.
  virtual void ShowRatePopWithCallback(int level, Callback callback) = 0;
  // Calls `callback` at once, or when the upgrade-unlock pop-up it opens has closed.
  virtual void CheckUpgradeUnlockPopup(int level, Callback callback) = 0;
  // Shows a rewarded video; `callback` hears whether it rewarded, unless `owner` is gone by then.
  // A hub without videos never calls it.
  virtual void ShowRewardVideoWithCallback(eng::Handle<eng::Component> owner, std::function<void(bool)> callback) {
    (void)owner;
    (void)callback;
  }
  // The upgrade-unlock pop-up has closed: runs the callback CheckUpgradeUnlockPopup stored.
  virtual void UpgradeUnlockPopupCheckDone() {}
  virtual void ShowMoreGames() = 0;
  virtual void Termsofserviceuttonfunction() = 0;
  virtual void Privacypolicybuttonfunction() = 0;

  // The session pop-up was shown in this run (the pop-ups set it when they open).
  bool Sessionpopupopened = false;
  // The menu-ad page is pending or open; the pop-ups hold their reveal timers meanwhile.
  bool IsMenuadloaded = false;

  // The hub component, or null while there is none.
  static inline eng::Handle<eng::Component> instance;
  static ServicesHub* Get() { return dynamic_cast<ServicesHub*>(instance.Get()); }
};
