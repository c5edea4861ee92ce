#pragma once
// The music button of the settings pages: flips the music switch for the rest of the run and
// shows a muted or unmuted picture. The switch is not stored.
#include <memory>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

class MuteMusic : public eng::MonoBehaviour {
  ENG_COMPONENT(MuteMusic)
 public:
  // The music switch is off; kept equal to SoundManager::ismutemusic by the buttons.
  static inline bool IsMute = false;
  eng::Handle<eng::Image> thisImage;       // the button's image, taken when enabled
  std::shared_ptr<eng::Sprite> muteTex;    // shown while the switch is off
  std::shared_ptr<eng::Sprite> unMuteTex;  // shown while the switch is on

  void OnEnable() override;
  void OnClick();

 private:
  void Apply();
};
