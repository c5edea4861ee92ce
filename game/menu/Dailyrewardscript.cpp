/*
 * Runs one opening of a reward pop-up from its design to its payment. Open shows the current
 * design, hides the buttons and saves the number of the next design. LateUpdate counts the waiting
 * time and then reveals the buttons. The claim and the video both end in a payment guarded by
 * Popupopened and rewardPaid_, and closing clears the first through OnDisable.
 */
#include "game/menu/Dailyrewardscript.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/io/prefs.h"
#include "engine/tween/tween.h"
#include "game/core/ServicesHub.h"
#include "game/core/StoreManager.h"

using eng::Log;

ENG_CLASS(Dailyrewardscript, eng::MonoBehaviour)
ENG_FIELD(Sessioncount)
ENG_FIELD(Popuptype)
ENG_FIELD(Rewardpopuptypes)
ENG_FIELD(Allclaimsbuttons)
ENG_FIELD(timervalue)
ENG_METHOD(EnableDailyrewardpopup)
ENG_METHOD(Open)
ENG_METHOD(ClaimRewardbuttonfunction)
ENG_METHOD(Watchvideorewardbuttonfunction)
ENG_METHOD(EnableAllcalimsbuttons)
ENG_METHOD(Close)
ENG_END()

namespace {
void SetShown(const eng::Handle<eng::GameObject>& g, bool on) {
  if (eng::GameObject* o = g.Get()) o->SetActive(on);
}
bool InRange(int i, size_t n) { return i >= 0 && static_cast<size_t>(i) < n; }
}  // namespace

void Dailyrewardscript::Awake() {
  Obj = this;
  Popuptype = eng::Prefs::GetInt(kDesignKey, 0);
  // The saved number may no longer fit the list: 3 with three designs falls back to 0.
  if (!InRange(Popuptype, Rewardpopuptypes.size())) Popuptype = 0;
  for (auto& design : Rewardpopuptypes) SetShown(design, false);
  gameObject()->SetActive(false);
}

void Dailyrewardscript::OnEnable() { Popupopened = true; }
void Dailyrewardscript::OnDisable() { Popupopened = false; }

void Dailyrewardscript::EnableDailyrewardpopup() {
  Sessioncount = eng::Prefs::GetInt("SessionCount", 0);
  Open();
}

void Dailyrewardscript::Open() {
  gameObject()->SetActive(true);
  // Each opening may pay once, so the mark of the previous one is cleared here.
  rewardPaid_ = false;
  Log::Info("DailyReward popuptype=" + std::to_string(Popuptype), this);
  if (!InRange(Popuptype, Rewardpopuptypes.size())) Popuptype = 0;
  if (Rewardpopuptypes.empty()) {
    Log::Info("DailyReward: the pop-up has no design to show", this);
  } else {
    for (auto& design : Rewardpopuptypes) SetShown(design, false);
    if (eng::GameObject* design = Rewardpopuptypes[Popuptype].Get()) {
      design->SetActive(true);
      eng::Tween::MoveFrom(design, eng::Args{{"y", 1000}, {"time", 0.4}, {"islocal", true}, {"easetype", "spring"}});
    }
  }
  for (auto& button : Allclaimsbuttons) SetShown(button, false);
  // The turn passes on as soon as the design is shown, claimed or not. With three designs, 2
  // becomes (2 + 1) % 3 = 0. The test for an empty list avoids a remainder by zero.
  Popuptype = Rewardpopuptypes.empty() ? 0 : (Popuptype + 1) % static_cast<int>(Rewardpopuptypes.size());
  eng::Prefs::SetInt(kDesignKey, Popuptype);
  if (ServicesHub* hub = ServicesHub::Get()) hub->Sessionpopupopened = true;
}

void Dailyrewardscript::LateUpdate() {
  ServicesHub* hub = ServicesHub::Get();
  // The wait stands still while the hub has this flag set, since no time is added.
  if (hub && hub->IsMenuadloaded) return;
  if (!Popupopened) return;
  timervalue += eng::Time::deltaTime();
  // The count starts again after a reveal, so this repeats every 3 seconds while the pop-up is
  // open.
  if (timervalue >= kRevealAfter) {
    EnableAllcalimsbuttons();
    timervalue = 0;
  }
}

void Dailyrewardscript::EnableAllcalimsbuttons() {
  for (auto& h : Allclaimsbuttons) {
    eng::GameObject* button = h.Get();
    // Buttons already visible are skipped, otherwise each repeated reveal would play their scaling
    // again.
    if (!button || button->activeSelf()) continue;
    button->SetActive(true);
    eng::Tween::ScaleFrom(button, eng::Args{{"x", 0}, {"y", 0}, {"time", 0.4}, {"delay", 0}, {"easetype", "spring"}});
  }
}

void Dailyrewardscript::ClaimRewardbuttonfunction() {
  if (!Popupopened || rewardPaid_) {
    Log::Info("DailyReward: this opening's reward is paid already", this);
    return;
  }
  // Marked before the coins are added, so a further claim or video result in this opening finds
  // the reward taken.
  rewardPaid_ = true;
  StoreManager::AddCoins(kClaimCoins, true);
  Close();
}

void Dailyrewardscript::Watchvideorewardbuttonfunction() {
  ServicesHub* hub = ServicesHub::Get();
  if (!hub) return;
  // The video may finish after this object is gone, so the callback holds a handle and checks it
  // instead of keeping a bare pointer.
  eng::Handle<Dailyrewardscript> self(this);
  hub->ShowRewardVideoWithCallback(eng::Handle<eng::Component>(this), [self](bool rewarded) {
    if (Dailyrewardscript* me = self.Get()) me->OnVideoDone(rewarded);
  });
}

void Dailyrewardscript::OnVideoDone(bool rewarded) {
  if (!rewarded) return;
  // The player may have claimed or closed the pop-up while the video ran, so the state is tested
  // again when the result arrives.
  if (!Popupopened || rewardPaid_) {
    Log::Info("DailyReward: a video reward arrived after this opening's reward or after closing; not paid", this);
    return;
  }
  rewardPaid_ = true;
  StoreManager::AddCoins(kVideoCoins, true);
  Close();
}

void Dailyrewardscript::Close() { gameObject()->SetActive(false); }
