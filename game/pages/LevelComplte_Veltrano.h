#pragma once
// The level-complete page: a canvas page the game controller opens 1.5 seconds after the finish.
// It animates its elements in, slams in a random praise badge, pays and clears a finished daily
// challenge, reports itself to the services hub and ticks the share toggle on every fifth level.
// Its buttons replay the level, go home, or go on to the menu's level selection. The three
// summary texts on the page are filled by the game controller.
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/core/PageEntry.h"

class LevelComplte_Veltrano : public eng::MonoBehaviour {
  ENG_COMPONENT(LevelComplte_Veltrano)
 public:
  std::vector<eng::Handle<eng::GameObject>> objectsType1;  // drop in from above
  // Grow in one after another; entry 2 is hidden for a daily challenge, entry 5's text is cleared.
  std::vector<eng::Handle<eng::GameObject>> objectsType2;
  std::vector<eng::Handle<eng::GameObject>> objectsType3;  // pop in quickly one after another
  std::vector<eng::Handle<eng::GameObject>> objectsType4;  // fade in late
  std::vector<eng::Handle<eng::GameObject>> objectsType5;  // slide in from the left
  std::vector<eng::Handle<eng::GameObject>> objectsType6;  // the badge, slammed in by Anim2
  float val = 200;                                         // slide distance of the drop-in and slide-in
  eng::Handle<eng::GameObject> dailyChallangeObject;       // the daily challenge's reward line
  eng::Handle<eng::Text> textToShow;                       // the badge caption
  std::vector<std::string> BadgeNames{"Good Job!", "Exciting Drive!", "You did it!"};
  eng::Handle<eng::Toggle> canShare;

  void OnEnable() override;

  void Open();
  void Close();
  void Replay();
  void GoHome();
  void NextLevel();
  void InviteFriends();
  void RetryLevelEditor();
  void Shareit();
  void Publish();
  void Anim2();

 private:
};
