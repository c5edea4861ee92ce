#pragma once
// A loading screen's spinner: grows the dots of its "Loading." text, fades its background in and
// spins its own object.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/render/text_mesh.h"

class loadRotater : public eng::MonoBehaviour {
  ENG_COMPONENT(loadRotater)
 public:
  eng::Handle<eng::GameObject> bg;        // optional
  eng::Handle<eng::TextMesh> loadingTxt;  // optional

  void Awake() override;
  void Update() override;
  void loadingprogress();

  // The dots text after one more step: a dot more, or "Loading." again past 10 characters.
  static std::string NextDots(const std::string& text);
};
