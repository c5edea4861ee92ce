#pragma once
// The daily-reward pop-up of the menu scene: the services hub opens it once per run from a
// configured session on. It shows one of its designs (they take turns across runs), reveals its
// buttons after 3 seconds and pays 1000 coins on claim or 2000 after a rewarded video, once per
// opening: a reward that arrives after the pop-up was closed pays nothing.
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class Dailyrewardscript : public eng::MonoBehaviour {
  ENG_COMPONENT(Dailyrewardscript)
 public:
  static constexpr int kClaimCoins = 1000;
  static constexpr int kVideoCoins = 2000;
  static constexpr float kRevealAfter = 3;
  static inline const char* kDesignKey = "Dailyrewardpopup";

  static inline eng::Handle<Dailyrewardscript> Obj;

  int Sessioncount = 0;
  int Popuptype = 0;                                           // the design shown next
  std::vector<eng::Handle<eng::GameObject>> Rewardpopuptypes;  // one object per design
  std::vector<eng::Handle<eng::GameObject>> Allclaimsbuttons;  // revealed after the wait
  bool Popupopened = false;                                    // true while enabled
  float timervalue = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  // Called by the hub's session pop-up: reads "SessionCount", then Open.
  void EnableDailyrewardpopup();
  void Open();
  void ClaimRewardbuttonfunction();
  void Watchvideorewardbuttonfunction();
  void EnableAllcalimsbuttons();
  // Hides the pop-up.
  void Close();

  // The reward of this opening has been paid (claim or video).
  bool rewardPaid() const { return rewardPaid_; }

 private:
  void OnVideoDone(bool rewarded);
  bool rewardPaid_ = false;
};
