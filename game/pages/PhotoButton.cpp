#include "game/pages/PhotoButton.h"

#include "engine/core/log.h"
#include "game/core/capture.h"
#include "game/core/showphotos.h"

ENG_CLASS(PhotoButton, eng::MonoBehaviour)
ENG_FIELD(photographer)
ENG_FIELD(frame)
ENG_FIELD(showDelay)
ENG_METHOD(TakePhoto)
ENG_END()

void PhotoButton::TakePhoto() {
  capture* c = photographer.Get();
  showphotos* s = frame.Get();
  if (!c || !s) {
    eng::Log::Warning("the photo button has no camera or frame; no photo", this);
    return;
  }
  c->StartCoroutine(c->Capturedata1(0));
  s->Invoke("ShowImage", showDelay);
}
