#pragma once
// The level-complete page's photo button: takes a photo of the screen and shows it on the page's
// photo frame a moment later (a named delayed call, once the photo has been read at the end of its
// frame).
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class capture;
class showphotos;

class PhotoButton : public eng::MonoBehaviour {
  ENG_COMPONENT(PhotoButton)
 public:
  eng::Handle<capture> photographer;
  eng::Handle<showphotos> frame;
  float showDelay = 0.1f;

  void TakePhoto();
};
