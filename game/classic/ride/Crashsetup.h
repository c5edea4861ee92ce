#pragma once
// The classic level's crash set-up: places the catch object "Crash" below the lowest scenery,
// shows the classic fail page as soon as a crash is raised, switches between the level's themes
// and holds the completion panel of downloaded user levels.
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class Crashsetup : public eng::MonoBehaviour {
  ENG_COMPONENT(Crashsetup)
 public:
  std::vector<eng::Handle<eng::GameObject>> objects;   // every active object, collected at start
  eng::Handle<eng::GameObject> NewlevelCompletesetup;  // completion panel of a downloaded level
  float Lowestvaluey = 0;                              // the lowest y of the default-layer scenery below -6
  std::vector<eng::Handle<eng::GameObject>> themes;

  static inline eng::Handle<Crashsetup> mee;

  void Start() override;
  void Update() override;
  void ChangeThemeTo(int val);

 private:
  bool warnedTheme_ = false;
};
