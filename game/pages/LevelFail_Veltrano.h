#pragma once
// The canvas fail page: elements that slide and grow in, a random caption, and the home and retry
// operations that the 3D fail page's buttons call too. Retry does not restart the level: it
// returns to the menu with level selection as the start page.
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/core/PageEntry.h"

class LevelFail_Veltrano : public eng::MonoBehaviour {
  ENG_COMPONENT(LevelFail_Veltrano)
 public:
  std::vector<eng::Handle<eng::GameObject>> objectsType1;  // slide in from the left
  std::vector<eng::Handle<eng::GameObject>> objectsType2;  // grow in one after another
  float val = 100;                                         // slide distance
  eng::Handle<eng::Text> textToShow;                       // the caption
  std::vector<std::string> failText{"Try  again now!", "You Failed!", "Track Crash!", "Bike Busted!"};

  void OnEnable() override;

  void Open();
  void Close();
  // Loads the menu scene; the only place that reports `LF` to the hub.
  void GoHome();
  void Replay();

 private:
};
