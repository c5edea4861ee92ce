#include "game/pages/Pause_Veltrano.h"

#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/core/SoundManager.h"
#include "game/core/loading.h"

using eng::GameObject;

ENG_CLASS(Pause_Veltrano, eng::MonoBehaviour)
ENG_FIELD(objectsType1)
ENG_FIELD(objectsType2)
ENG_FIELD(val)
ENG_METHOD(Open)
ENG_METHOD(Close)
ENG_METHOD(Replay)
ENG_METHOD(goHome)
ENG_END()

namespace {
constexpr int kEngineLoopClip = 1;
}

void Pause_Veltrano::OnEnable() {
  eng::Time::SetTimeScale(0);
  PlayPageEntry(PageEntry::Pause, {&objectsType1, &objectsType2}, val, 0);
}

void Pause_Veltrano::Open() {
  gameObject()->SetActive(true);
  if (SoundManager* sound = SoundManager::obj.Get()) {
    sound->StopBgM();
    sound->stopBikeSound();
  }
}

void Pause_Veltrano::Close() {
  gameObject()->SetActive(false);
  eng::Time::SetTimeScale(1);
  if (SoundManager* sound = SoundManager::obj.Get()) {
    if (!SoundManager::ismutemusic) sound->EnableMusic();
    if (!SoundManager::ismutesound) sound->EnableSounds();
    sound->playBikeSound(kEngineLoopClip, 0, true);
  }
}

void Pause_Veltrano::Replay() {
  Close();
  eng::SceneManager::LoadScene(eng::SceneManager::GetActiveScene().buildIndex);
}

void Pause_Veltrano::goHome() {
  Close();
  loading::LoadTheLevel("MENU_VELTRANO");
}
