/*
 * Keeps the blink going without an Update: Start launches the first fade out, and each fade names
 * the method that its completion calls, tweenagain for the next fade in and tweenagain2 for the
 * next fade out.
 */
#include "game/core/tweenTexture.h"

#include "engine/core/invariant.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"

ENG_CLASS(tweenTexture, eng::MonoBehaviour)
ENG_FIELD(yLimit)
ENG_FIELD(moveto)
ENG_FIELD(actualPos)
ENG_FIELD(moveUp)
ENG_METHOD(tweenagain)
ENG_METHOD(tweenagain2)
ENG_END()

void tweenTexture::Start() {
  mee = this;
  const float y = transform()->position().y;
  moveto = y - yLimit;
  actualPos = y;
  eng::Log::Info(" move " + eng::FormatFloat(moveto), this);
  eng::Log::Info(" actualPoas " + eng::FormatFloat(actualPos), this);
  Fade(0, 0.1f, "tweenagain");
}

void tweenTexture::tweenagain() { Fade(1, 0.1f, "tweenagain2"); }

// With no delay here, a full cycle after the first fade takes 0.1 + 0.2 + 0.2 = 0.5 s.
void tweenTexture::tweenagain2() { Fade(0, 0, "tweenagain"); }

void tweenTexture::Fade(float alpha, float delay, const char* next) {
  // The first object with this object's name, which the scenes keep unique; its completion call
  // comes back here.
  eng::GameObject* target = eng::GameObject::Find(gameObject()->name);
  // Without a target no tween starts, so no completion call follows and the chain ends.
  if (!target) return;
  eng::Tween::FadeTo(target, eng::Args{{"alpha", alpha},
                                       {"time", 0.2},
                                       {"delay", delay},
                                       {"easetype", "easeOutExpo"},
                                       {"oncomplete", next},
                                       {"oncompletetarget", gameObject()}});
}
