#pragma once
// The login page of the menu scene: a page that opens and closes. Its back button closes it and
// opens the main page (bound in the scene).
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class logInPage_QX : public eng::MonoBehaviour {
  ENG_COMPONENT(logInPage_QX)
 public:
  std::vector<eng::Handle<eng::GameObject>> objectsType1, objectsType2, objectsType3;
  float val = 1000;  // entry animation distance

  void OnEnable() override;

  void Open();
  void Close();
};
