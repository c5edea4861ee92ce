#pragma once
// The 3D fail page: a title and three 3D buttons ("Home", "Levelreplay", "Moregames") that bounce
// in when the level fails, hit-tested by a ray from the page's own camera. Home and retry go
// through the canvas fail page's operations; more games asks the services hub. Taps count from
// one second after the page shows, and once home or retry has been tapped the page takes no more,
// so the scene is left once.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/physics3d/physics3d_types.h"
#include "engine/render/camera.h"

class LevelFail_Veltrano;

class Levelfail : public eng::MonoBehaviour {
  ENG_COMPONENT(Levelfail)
 public:
  eng::Handle<eng::GameObject> Titleobj;
  // The buttons; their colliders' objects are named "Home", "Levelreplay" and "Moregames".
  eng::Handle<eng::GameObject> Home;
  eng::Handle<eng::GameObject> Replay;
  eng::Handle<eng::GameObject> Moregames;
  eng::Handle<eng::GameObject> Bg;  // shown 0.5 seconds after the page
  // Sees the buttons; the tap ray meets only the layers this camera draws.
  eng::Handle<eng::Camera> targetCamera;
  eng::Handle<LevelFail_Veltrano> levelFail_BMRef;  // the page whose home and retry the buttons call
  eng::Handle<eng::GameObject> pauseBtn;            // the level's pause button, hidden meanwhile
  bool retryReady = false;                          // taps are taken only when set
  eng::RaycastHit hit;                              // the last tap's hit

  void OnEnable() override;
  void Update() override;

  void Enablebg();
  void MakeretryReadyTrue();

 private:
  // Home or retry was tapped since the page showed.
  bool left_ = false;
};
