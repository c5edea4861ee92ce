#include "game/core/MuteMusic.h"

#include "engine/core/log.h"
#include "game/core/SoundManager.h"

ENG_CLASS(MuteMusic, eng::MonoBehaviour)
ENG_FIELD(thisImage)
ENG_FIELD(muteTex)
ENG_FIELD(unMuteTex)
ENG_METHOD(OnClick)
ENG_END()

void MuteMusic::OnEnable() {
  thisImage = GetComponent<eng::Image>();
  Apply();
}

void MuteMusic::OnClick() {
  IsMute = !IsMute;
  Apply();
}

void MuteMusic::Apply() {
  if (SoundManager* sound = SoundManager::obj.Get()) {
    if (IsMute)
      sound->DisableMusic();
    else
      sound->EnableMusic();
  } else {
    // No player in this scene: the flag alone carries the choice to the next scene's player.
    eng::Log::Warning("no sound player in the scene; the music switch is only remembered", this);
    SoundManager::ismutemusic = IsMute;
  }
  if (eng::Image* image = thisImage.Get()) image->overrideSprite = IsMute ? muteTex : unMuteTex;
}
