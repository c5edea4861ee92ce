#pragma once
// The pause page: stops the game (time scale 0), silences the music and the engine, and offers
// resume, replay and home. Its entry tweens run on real time so that they play while the game
// stands.
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "game/core/PageEntry.h"

class Pause_Veltrano : public eng::MonoBehaviour {
  ENG_COMPONENT(Pause_Veltrano)
 public:
  std::vector<eng::Handle<eng::GameObject>> objectsType1;  // slide in from the left
  std::vector<eng::Handle<eng::GameObject>> objectsType2;  // fade in
  float val = 100;                                         // slide distance

  void OnEnable() override;

  void Open();
  // Resumes: time scale 1, music and sounds back on unless muted, the engine loop again.
  void Close();
  void Replay();
  void goHome();

 private:
};
