#pragma once
// An endless alpha blink of the object found by this object's name: out, in, out, ... each
// fade 0.2 s, after a pause of 0.1 s before each fade in and before the first fade out.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class tweenTexture : public eng::MonoBehaviour {
  ENG_COMPONENT(tweenTexture)
 public:
  float yLimit = 0.04f;
  float moveto = 0, actualPos = 0;  // recorded for the diagnostic lines
  bool moveUp = false;              // not used
  static inline eng::Handle<tweenTexture> mee;

  void Start() override;
  void tweenagain();
  void tweenagain2();

 private:
  void Fade(float alpha, float delay, const char* next);
};
