/*
 * Looks up the main camera's GUI layer once at start. A missing camera and a missing layer get
 * separate warnings, and gl is left empty in both cases.
 */
#include "game/classic/ride/camControlKran.h"

#include "engine/core/log.h"
#include "engine/render/camera.h"

ENG_CLASS(camControlKran, eng::MonoBehaviour)
ENG_END()

void camControlKran::Start() {
  eng::Camera* main = eng::Camera::main();
  eng::GuiLayer* layer = main ? main->GetComponent<eng::GuiLayer>() : nullptr;
  gl = eng::Handle<eng::GuiLayer>(layer);
  if (!main)
    eng::Log::Warning("camControlKran: no main camera, so no GUI layer", this);
  else if (!layer)
    eng::Log::Warning("camControlKran: the main camera has no GUI layer", this);
}
