#pragma once
// The settings page of the menu scene: the music and sound switches and a way back to the main
// page.
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class Menu_Veltrano;

class Settings_Veltrano : public eng::MonoBehaviour {
  ENG_COMPONENT(Settings_Veltrano)
 public:
  eng::Handle<Menu_Veltrano> menuScriptRef;  // the main page
  std::vector<eng::Handle<eng::GameObject>> objectsType1, objectsType2, objectsType3;
  float val = 1000;  // entry animation distance

  void OnEnable() override;

  void Open();
  void Close();
  // Back to the main page.
  void OpenMenu();
};
