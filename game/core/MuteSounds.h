#pragma once
// The sound effects button of the settings pages: flips the sound effects switch for the rest of the run and
// shows a muted or unmuted picture. The switch is not stored.
#include <memory>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

class MuteSounds : public eng::MonoBehaviour {
  ENG_COMPONENT(MuteSounds)
 public:
  // The sound effects switch is off; kept equal to SoundManager::ismutesound by the buttons.
  static inline bool IsMute = false;
  eng::Handle<eng::Image> thisImage;       // the button's image, taken when enabled
  std::shared_ptr<eng::Sprite> muteTex;    // shown while the switch is off
  std::shared_ptr<eng::Sprite> unMuteTex;  // shown while the switch is on

  void OnEnable() override;
  void OnClick();

 private:
  void Apply();
};
