#pragma once
// The pause display of an editor level: the rider's save position from "Playerpos", a pause
// button shown only while riding is possible, pause and resume through the time scale and the
// listener volume, the way home, and the switch to the finish music.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/vector.h"

class Editortarget : public eng::MonoBehaviour {
  ENG_COMPONENT(Editortarget)
 public:
  eng::Handle<eng::GameObject> PauseObject;
  eng::Handle<eng::GameObject> pauseBtn;
  eng::Vector3 pauseOrgPos{0, 0, 0};

  // The editor level is paused (read by the pinch zoom).
  static inline bool ispaused = false;

  void Start() override;

  void ShowPauseButton();
  void PauseGame();
  void continueGame();
  void GoHome();
  void moreGames() {}
  void Changeclip();
  void Pause();
  void MovePauseBtnDown();
  void BackToPlace();

  // Time running again and the listener back unless music is muted; clears ispaused.
  static void Resume();
};
