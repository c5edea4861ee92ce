/*
 * Offers one locked bike in exchange for a rewarded video. Open picks the bike, keeps its
 * lock-string position in `_val` and shows one design with its buttons hidden; LateUpdate counts
 * the time until they are revealed. The video's callback reaches OnVideoDone, which writes the
 * unlock, points the catalogue at the bike and leaves through Closebuttonfunction, which also
 * reports to the hub. `Popupopened` follows the object's active state through OnEnable and
 * OnDisable, and both the timer and the reward depend on it.
 */
#include "game/menu/Watchvideoupgradescript.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/io/prefs.h"
#include "engine/tween/tween.h"
#include "game/core/ServicesHub.h"
#include "game/menu/BikeUpgrade_Menu.h"
#include "game/menu/UpgradeController_QX.h"

using eng::Log;

ENG_CLASS(Watchvideoupgradescript, eng::MonoBehaviour)
ENG_FIELD(Allweaponsimgs)
ENG_FIELD(Allgunimagesinpopup)
ENG_FIELD(Currentpopuptype)
ENG_FIELD(Sessioncount)
ENG_FIELD(Popuptype)
ENG_FIELD(Rewardpopuptypes)
ENG_FIELD(Allclaimsbuttons)
ENG_FIELD(Upgradeindex)
ENG_FIELD(timervalue)
ENG_FIELD(_iLCItems)
ENG_FIELD(bikeLocksStatus)
ENG_METHOD(EnableWatchvideoupgradepopup)
ENG_METHOD(EnableAllcalimsbuttons)
ENG_METHOD(WatchvideoUpgradebuttonfunction)
ENG_METHOD(Closebuttonfunction)
ENG_END()

namespace {
void SetShown(const eng::Handle<eng::GameObject>& g, bool on) {
  if (eng::GameObject* o = g.Get()) o->SetActive(on);
}
bool InRange(int i, size_t n) { return i >= 0 && static_cast<size_t>(i) < n; }
}  // namespace

// Candidates are tried in list order. With candidates {1, 3, 5} and locks "1101", characters 1 and
// 3 are '1' and 5 lies past the end, so 5 is returned.
int Watchvideoupgradescript::FirstLockedCandidate(const std::vector<int>& candidates, const std::string& locks) {
  for (int c : candidates) {
    // Without this test the cast would make a negative position huge, count it as locked and
    // return it.
    if (c < 0) continue;
    // A character past the string's end is locked.
    if (static_cast<size_t>(c) >= locks.size() || locks[c] != '1') return c;
  }
  return -1;
}

void Watchvideoupgradescript::Awake() {
  Obj = this;
  Popuptype = eng::Prefs::GetInt(kDesignKey, 0);
  if (!InRange(Popuptype, Rewardpopuptypes.size())) Popuptype = 0;
  for (auto& design : Rewardpopuptypes) SetShown(design, false);
  gameObject()->SetActive(false);
}

void Watchvideoupgradescript::OnEnable() { Popupopened = true; }
void Watchvideoupgradescript::OnDisable() { Popupopened = false; }

bool Watchvideoupgradescript::Open(Watchvideopopuptype temp) {
  _val = -1;
  if (temp == Watchvideopopuptype::Levelcompeltebased) {
    int c = FirstLockedCandidate(_iLCItems, UpgradeController_QX::sUnlockedBikes());
    if (c >= 0) {
      // A missing picture only skips the picture: `_val` is set regardless, so the offer still
      // opens.
      if (!InRange(Popuptype, Allgunimagesinpopup.size()) || !Allgunimagesinpopup[Popuptype])
        Log::Info("Watchvideoupgrade: design " + std::to_string(Popuptype) + " has no picture; not set", this);
      else if (!InRange(c, Allweaponsimgs.size()))
        Log::Info("Watchvideoupgrade: no bike picture " + std::to_string(c) + "; not set", this);
      else
        Allgunimagesinpopup[Popuptype]->sprite = Allweaponsimgs[c];
      _val = c;
    }
  }
  if (_val < 0) return false;

  gameObject()->SetActive(true);
  for (auto& design : Rewardpopuptypes) SetShown(design, false);
  if (!InRange(Popuptype, Rewardpopuptypes.size())) {
    Log::Info("Watchvideoupgrade: no design " + std::to_string(Popuptype) + " to show", this);
  } else if (eng::GameObject* design = Rewardpopuptypes[Popuptype].Get()) {
    design->SetActive(true);
    eng::Tween::MoveFrom(design, eng::Args{{"y", 1000}, {"time", 0.4}, {"islocal", true}, {"easetype", "spring"}});
  }
  for (auto& h : Allclaimsbuttons)
    if (eng::GameObject* button = h.Get()) {
      button->SetActive(false);
      button->transform()->SetLocalScale(eng::Vector3::one());
    }
  // Moves on at each successful opening, whether or not a video is watched. With three designs the
  // index runs 0, 1, 2, 0; the saved copy lets Awake carry on from there.
  Popuptype = Rewardpopuptypes.empty() ? 0 : (Popuptype + 1) % static_cast<int>(Rewardpopuptypes.size());
  eng::Prefs::SetInt(kDesignKey, Popuptype);
  if (ServicesHub* hub = ServicesHub::Get()) hub->Sessionpopupopened = true;
  return true;
}

void Watchvideoupgradescript::EnableWatchvideoupgradepopup() { Open(Currentpopuptype); }

void Watchvideoupgradescript::LateUpdate() {
  if (!Popupopened) return;
  ServicesHub* hub = ServicesHub::Get();
  // The wait stands still while this hub flag is set; without a hub it runs on.
  if (hub && hub->IsMenuadloaded) return;
  timervalue += eng::Time::deltaTime();
  if (timervalue >= kRevealAfter) {
    EnableAllcalimsbuttons();
    timervalue = 0;
  }
}

void Watchvideoupgradescript::EnableAllcalimsbuttons() {
  for (auto& h : Allclaimsbuttons) {
    eng::GameObject* button = h.Get();
    // LateUpdate calls this again after each further 3 seconds counted, so buttons already showing
    // are skipped and do not bounce again.
    if (!button || button->activeSelf()) continue;
    button->SetActive(true);
    // The tween grows the button towards the scale it has now, so a running tween is stopped and
    // full scale put back first.
    eng::Tween::Stop(button);
    button->transform()->SetLocalScale(eng::Vector3::one());
    eng::Tween::ScaleFrom(button, eng::Args{{"x", 0}, {"y", 0}, {"time", 0.4}, {"delay", 0}, {"easetype", "spring"}});
  }
}

void Watchvideoupgradescript::WatchvideoUpgradebuttonfunction() {
  ServicesHub* hub = ServicesHub::Get();
  if (!hub) return;
  // The callback may run after this component is gone, so it holds a handle and checks it rather
  // than capturing `this`.
  eng::Handle<Watchvideoupgradescript> self(this);
  hub->ShowRewardVideoWithCallback(eng::Handle<eng::Component>(this), [self](bool rewarded) {
    if (Watchvideoupgradescript* me = self.Get()) me->OnVideoDone(rewarded);
  });
}

void Watchvideoupgradescript::OnVideoDone(bool rewarded) {
  if (!rewarded) return;
  if (!Popupopened || _val < 0) {
    Log::Info("Watchvideoupgrade: a video reward arrived after the pop-up closed; nothing unlocked", this);
    return;
  }
  // Short strings are padded with locked characters, as purchases do.
  std::string locks = UpgradeController_QX::sUnlockedBikes();
  // For position 5 and locks "1101", the string grows to "110100" and then becomes "110101".
  if (locks.size() <= static_cast<size_t>(_val)) locks.resize(_val + 1, '0');
  locks[_val] = '1';
  UpgradeController_QX::SetUnlockedBikes(locks);
  // The showroom opens next on the bike just unlocked: item _val + 1.
  int item = _val + 1;
  BikeUpgrade_Menu::current_bikeMenu = item;
  UpgradeController_QX::BtnID = item;
  if (UpgradeController_QX* catalogue = UpgradeController_QX::mee.Get()) {
    catalogue->currentItemSelectedIndex = item;
    catalogue->currentItem = item;
  }
  Closebuttonfunction();
}

void Watchvideoupgradescript::Closebuttonfunction() {
  gameObject()->SetActive(false);
  if (ServicesHub* hub = ServicesHub::Get()) hub->UpgradeUnlockPopupCheckDone();
}
