#pragma once
// The splash loading screen: fades out the store badge, fades in the maker's logo, grows the dots
// of its "Loading." text and spins its own object.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/render/text_mesh.h"

class MorvaneLoading : public eng::MonoBehaviour {
  ENG_COMPONENT(MorvaneLoading)
 public:
  eng::Handle<eng::GameObject> morvanelogo;  // the maker's logo
  eng::Handle<eng::GameObject> plystore;     // the store badge
  eng::Handle<eng::TextMesh> loadingTxt;

  void Awake() override;
  void Update() override;
  void loadingprogress();
};
