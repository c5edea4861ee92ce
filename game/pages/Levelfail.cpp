/*
 * Animates the 3D fail page and turns taps into its three actions. OnEnable starts the tweens,
 * plays the sound, hides the pause button and schedules Enablebg and MakeretryReadyTrue by name.
 * Update then waits for `retryReady`, casts a ray through the tapped point and picks the action
 * from the name of the object hit. `left_` closes the page to further taps once home or retry is
 * chosen.
 */
#include "game/pages/Levelfail.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics.h"
#include "engine/tween/tween.h"
#include "game/core/ServicesHub.h"
#include "game/pages/LevelFail_Veltrano.h"

using eng::Args;
using eng::GameObject;
using eng::Log;
using eng::Tween;

ENG_CLASS(Levelfail, eng::MonoBehaviour)
ENG_FIELD(Titleobj)
ENG_FIELD(Home)
ENG_FIELD(Replay)
ENG_FIELD(Moregames)
ENG_FIELD(Bg)
ENG_FIELD(targetCamera)
ENG_FIELD(levelFail_BMRef)
ENG_FIELD(pauseBtn)
ENG_FIELD(retryReady)
ENG_METHOD(Enablebg)
ENG_METHOD(MakeretryReadyTrue)
ENG_END()

void Levelfail::OnEnable() {
  if (GameObject* bg = Bg.Get()) bg->SetActive(false);

  GameObject* replay = Replay.Get();
  GameObject* home = Home.Get();
  GameObject* more = Moregames.Get();
  // With time 0 the retry button jumps to its height; what the player sees is the scaling that
  // starts 0.4 seconds later.
  Tween::MoveTo(replay, Args{{"y", -0.01}, {"time", 0}, {"delay", 0}, {"easetype", "easeoutbounce"}});
  Tween::MoveTo(Titleobj.Get(), Args{{"y", 2.2}, {"time", 0.25}, {"delay", 0.1}, {"easetype", "easeoutbounce"}});
  Tween::ScaleTo(replay, Args{{"x", 1}, {"y", 1}, {"time", 0.5}, {"delay", 0.4}, {"easetype", "easeoutelastic"}});
  Tween::ScaleTo(home, Args{{"x", 1}, {"y", 1}, {"time", 0.35}, {"delay", 0.45}, {"easetype", "easeoutelastic"}});
  Tween::ScaleTo(more, Args{{"x", 1}, {"y", 1}, {"time", 0.35}, {"delay", 0.45}, {"easetype", "easeoutelastic"}});
  Tween::MoveTo(more, Args{{"y", -1.3}, {"time", 0.5}, {"delay", 0.5}, {"easetype", "Linear"}});
  Tween::MoveTo(home, Args{{"y", 1.25}, {"time", 0.5}, {"delay", 0.5}, {"easetype", "Linear"}});

  Invoke("Enablebg", 0.5f);

  // The scene gives the page its fail sound on its first audio source.
  gameObject()->AddComponent<eng::AudioSource>();
  if (eng::AudioSource* sound = GetComponent<eng::AudioSource>()) sound->Play();

  if (GameObject* pause = pauseBtn.Get()) pause->SetActive(false);
  // Both flags start afresh on each showing, so a page shown again has the same one-second wait
  // and accepts one exit again.
  retryReady = false;
  left_ = false;
  Invoke("MakeretryReadyTrue", 1);
}

void Levelfail::Enablebg() {
  if (GameObject* bg = Bg.Get()) bg->SetActive(true);
}

void Levelfail::MakeretryReadyTrue() { retryReady = true; }

void Levelfail::Update() {
  if (!retryReady || left_ || !eng::Input::GetMouseButtonDown(0)) return;
  eng::Camera* cam = targetCamera.Get();
  if (!cam) {
    Log::Warning("the fail page has no camera; tap ignored", this);
    return;
  }
  const eng::Vector2 p = eng::Input::mousePosition();
  // Both masks must allow a layer: one that the camera does not draw, or that the default raycast
  // layers leave out, cannot take the tap.
  const int32_t layers = cam->cullingMask & eng::Physics::DefaultRaycastLayers;
  if (!eng::Physics::Raycast(cam->ScreenPointToRay(eng::Vector3(p.x, p.y, 0)), hit, eng::Mathf::Infinity, layers))
    return;
  GameObject* button = hit.collider->gameObject();
  // The name is that of the object holding the collider, so renaming it in the scene makes the
  // button stop responding.
  const std::string& name = button->name;
  const bool home = name == "Home", replay = name == "Levelreplay", more = name == "Moregames";
  if (!home && !replay && !more) return;

  if (home) Log::Info("GO home");
  // A button at scale 1 jumps to 1.2 and settles back to 1 within 0.3 seconds.
  Tween::ScaleFrom(button, Args{{"scale", button->transform()->localScale() * 1.2f}, {"time", 0.3}});
  // More games does not leave the level, so it returns before `left_` is set and the page goes on
  // taking taps.
  if (more) {
    if (ServicesHub* hub = ServicesHub::Get()) hub->ShowMoreGames();
    return;
  }
  // Set before the page is called, so a second tap while the menu loads cannot start the exit
  // again.
  left_ = true;
  LevelFail_Veltrano* page = levelFail_BMRef.Get();
  if (!page) {
    Log::Warning("the fail page has no canvas fail page to go on with", this);
    return;
  }
  if (home)
    page->GoHome();
  else
    page->Replay();
}
