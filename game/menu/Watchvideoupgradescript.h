#pragma once
// The rewarded-video bike unlock pop-up of the level scene. The services hub opens it from the
// level-complete page's next button on configured levels: it offers the first locked bike of a
// short candidate list, shows its picture in one of its designs (they take turns across runs),
// reveals its buttons after 3 seconds, and after a rewarded video unlocks that bike in the lock
// string and hands control back to the hub.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

class Watchvideoupgradescript : public eng::MonoBehaviour {
  ENG_COMPONENT(Watchvideoupgradescript)
 public:
  enum class Watchvideopopuptype { None = 0, Sessionbased = 1, Levelcompeltebased = 2 };
  static constexpr float kRevealAfter = 3;
  static inline const char* kDesignKey = "Watchvideoupgradepopup";

  std::vector<std::shared_ptr<eng::Sprite>> Allweaponsimgs;  // bike pictures, by lock-string position
  std::vector<eng::Handle<eng::Image>> Allgunimagesinpopup;  // each design's picture, like Rewardpopuptypes
  Watchvideopopuptype Currentpopuptype = Watchvideopopuptype::None;
  int Sessioncount = 0;  // held, not read
  int Popuptype = 0;     // the design shown next
  std::vector<eng::Handle<eng::GameObject>> Rewardpopuptypes;
  std::vector<eng::Handle<eng::GameObject>> Allclaimsbuttons;
  int Upgradeindex = 0;  // held, not read
  bool Popupopened = false;
  float timervalue = 0;
  int _val = 0;  // lock-string position of the offered bike; −1 while nothing is offered
  std::vector<int> _iLCItems{1, 3, 5};
  std::vector<int> bikeLocksStatus;  // held, not read

  static inline eng::Handle<Watchvideoupgradescript> Obj;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  // Shows the pop-up when `temp` is level-complete based and a candidate is still locked.
  bool Open(Watchvideopopuptype temp);
  void EnableWatchvideoupgradepopup();
  void EnableAllcalimsbuttons();
  void WatchvideoUpgradebuttonfunction();
  // Hides the pop-up, then lets the hub's pending level-complete step go on.
  void Closebuttonfunction();

  // The first candidate whose lock-string character is not '1', or −1.
  static int FirstLockedCandidate(const std::vector<int>& candidates, const std::string& locks);

 private:
  void OnVideoDone(bool rewarded);
};

namespace eng {
ENG_ENUM_NAMES(Watchvideoupgradescript::Watchvideopopuptype, None, Sessionbased, Levelcompeltebased)
}  // namespace eng
