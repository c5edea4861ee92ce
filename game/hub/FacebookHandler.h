#pragma once
// Social network login, logout and link share for buttons; the SDK is initialised when the
// component is created.
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class FacebookHandler : public eng::MonoBehaviour {
  ENG_COMPONENT(FacebookHandler)
 public:
  std::vector<std::string> perms{"public_profile", "email"};
  static inline eng::Handle<FacebookHandler> instance;

  void Awake() override;
  void OnDestroy() override;

  void FBLogIn();
  void FBLogOut();
  void FBShare();
};
