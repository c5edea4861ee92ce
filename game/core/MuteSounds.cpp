#include "game/core/MuteSounds.h"

#include "engine/core/log.h"
#include "game/core/SoundManager.h"

ENG_CLASS(MuteSounds, eng::MonoBehaviour)
ENG_FIELD(thisImage)
ENG_FIELD(muteTex)
ENG_FIELD(unMuteTex)
ENG_METHOD(OnClick)
ENG_END()

void MuteSounds::OnEnable() {
  thisImage = GetComponent<eng::Image>();
  Apply();
}

void MuteSounds::OnClick() {
  IsMute = !IsMute;
  Apply();
}

void MuteSounds::Apply() {
  if (SoundManager* sound = SoundManager::obj.Get()) {
    if (IsMute)
      sound->DisableSounds();
    else
      sound->EnableSounds();
  } else {
    // No player in this scene: the flag alone carries the choice to the next scene's player.
    eng::Log::Warning("no sound player in the scene; the sound effects switch is only remembered", this);
    SoundManager::ismutesound = IsMute;
  }
  if (eng::Image* image = thisImage.Get()) image->overrideSprite = IsMute ? muteTex : unMuteTex;
}
