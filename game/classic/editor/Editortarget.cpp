/*
 * Shows and hides the pause button on a repeating timer and switches time, sound and the pause
 * panel for a level. The static ispaused ties these together: PauseGame sets it, Resume clears it,
 * and the timer reads it along with the ride's own crash and finish flags.
 */
#include "game/classic/editor/Editortarget.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "game/classic/ride/BodyTriggerCs.h"
#include "game/classic/ride/Finishblast.h"
#include "game/classic/ride/Motorcycle_Controller.h"
#include "game/core/ClassicLevelSession.h"
#include "game/core/MuteMusic.h"
#include "game/core/loading.h"

ENG_CLASS(Editortarget, eng::MonoBehaviour)
ENG_FIELD(PauseObject)
ENG_FIELD(pauseBtn)
ENG_METHOD(ShowPauseButton)
ENG_METHOD(PauseGame)
ENG_METHOD(continueGame)
ENG_METHOD(GoHome)
ENG_METHOD(moreGames)
ENG_METHOD(Changeclip)
ENG_METHOD(Pause)
ENG_METHOD(MovePauseBtnDown)
ENG_METHOD(BackToPlace)
ENG_END()

void Editortarget::Start() {
  if (eng::GameObject* start = eng::GameObject::Find("Playerpos"))
    ClassicLevelSession::savepos = start->transform()->position();
  else
    eng::Log::Error("Editortarget: no object \"Playerpos\", the save position stays", this);
  ispaused = false;
  // BackToPlace needs this position after the button has been moved.
  if (pauseBtn) pauseOrgPos = pauseBtn->transform()->position();
  // The flags are polled, first after 1 second and then every 0.4, so the button follows a change
  // with a short delay.
  InvokeRepeating("ShowPauseButton", 1, 0.4f);
}

void Editortarget::ShowPauseButton() {
  if (!pauseBtn) return;
  const bool hide =
      ispaused || BodyTriggerCs::Islevelcompleted || Motorcycle_Controller::crash || Finishblast::isfinished;
  pauseBtn->SetActive(!hide);
}

void Editortarget::PauseGame() {
  if (PauseObject) PauseObject->SetActive(true);
  ispaused = true;
  eng::AudioListener::SetVolume(0);
  eng::Time::SetTimeScale(0);
}

void Editortarget::Resume() {
  ispaused = false;
  eng::Time::SetTimeScale(1);
  // Leaving a pause must not switch the sound on for a player who muted it, so the volume goes
  // back to 0 in that case.
  eng::AudioListener::SetVolume(MuteMusic::IsMute ? 0.0f : 1.0f);
}

void Editortarget::continueGame() {
  Resume();
  if (PauseObject) PauseObject->SetActive(false);
}

void Editortarget::GoHome() {
  // Time scale and listener volume are global, so they are restored before the menu loads;
  // otherwise it would start silent and with time stopped.
  continueGame();
  loading::LoadTheLevel("MENU_VELTRANO");
}

void Editortarget::Changeclip() {
  eng::GameObject* camera = eng::GameObject::FindWithTag("MainCamera");
  eng::AudioSource* cameraMusic = camera ? camera->GetComponent<eng::AudioSource>() : nullptr;
  eng::AudioSource* own = GetComponent<eng::AudioSource>();
  // Both sources are checked before either is touched, so a missing one leaves the camera's music
  // as it was.
  if (!cameraMusic || !own) {
    eng::Log::Error("Editortarget: the finish music needs an audio source here and on the main camera", this);
    return;
  }
  cameraMusic->SetEnabled(false);
  own->SetEnabled(true);
  own->Play();
}

void Editortarget::Pause() {
  // Stops sound and time only; ispaused and PauseObject keep their state.
  eng::AudioListener::SetVolume(0);
  eng::Time::SetTimeScale(0);
}

void Editortarget::MovePauseBtnDown() {
  if (!pauseBtn) return;
  const eng::Vector3 to = pauseBtn->transform()->localPosition() + eng::Vector3(0, 10, 0);
  eng::Tween::MoveTo(pauseBtn.Get(), eng::Args{{"position", to}, {"time", 0.5f}});
}

void Editortarget::BackToPlace() {
  if (!pauseBtn) return;
  eng::Tween::MoveTo(pauseBtn.Get(), eng::Args{{"position", pauseOrgPos}, {"time", 0.5f}});
}
