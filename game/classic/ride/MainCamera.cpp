/*
 * Leaves its flags alone while the pointer is held; once it is up, zoomend follows z at its ends
 * and keeps its value between.
 */
#include "game/classic/ride/MainCamera.h"

#include "engine/input/input.h"

ENG_CLASS(MainCamera, eng::MonoBehaviour)
ENG_END()

void MainCamera::Start() {
  x = y = z = 1;
  mee = eng::Handle<MainCamera>(this);
}

void MainCamera::Update() {
  nottouch = !eng::Input::GetMouseButton(0);
  if (!nottouch) return;
  if (z >= 100 || z <= 1) zoomend = z >= 100;
  ZoominPressed = LeftPressed = RightPressed = UpPressed = DownPressed = false;
}
