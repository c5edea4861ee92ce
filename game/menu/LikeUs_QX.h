#pragma once
// The like-us page of the menu scene: its like button records that the player liked the game.
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class Menu_Veltrano;

class LikeUs_QX : public eng::MonoBehaviour {
  ENG_COMPONENT(LikeUs_QX)
 public:
  eng::Handle<Menu_Veltrano> menuScriptRef;  // the main page
  std::vector<eng::Handle<eng::GameObject>> objectsType1, objectsType2, objectsType3;
  float val = 1000;  // entry animation distance

  void OnEnable() override;

  void Open();
  void Close();
  // Back to the main page.
  void OpenMenu();
  // Stores "liked_QX" = 1.
  void LikeUs();
};
