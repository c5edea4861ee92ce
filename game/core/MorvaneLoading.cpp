/*
 * Runs the splash screen on three independent clocks: two tweens started once in Awake, a
 * repeating call for the dots and a per-frame spin.
 */
#include "game/core/MorvaneLoading.h"

#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "game/core/loadRotater.h"

ENG_CLASS(MorvaneLoading, eng::MonoBehaviour)
ENG_FIELD(morvanelogo)
ENG_FIELD(plystore)
ENG_FIELD(loadingTxt)
ENG_METHOD(loadingprogress)
ENG_END()

namespace {
constexpr float kSpinStep = -3;  // degrees per frame, whatever the frame time
}  // namespace

void MorvaneLoading::Awake() {
  if (eng::TextMesh* t = loadingTxt.Get())
    t->text = "Loading.";
  else
    eng::Log::Warning("splash loading screen has no loading text", this);
  if (eng::GameObject* badge = plystore.Get())
    eng::Tween::FadeTo(badge, eng::Args{{"a", 0}, {"time", 1.5}, {"delay", 0}});
  // Starts half a second after the badge's fade has ended at 1.5 s, and ends at 4 s.
  if (eng::GameObject* logo = morvanelogo.Get())
    eng::Tween::FadeFrom(logo, eng::Args{{"a", 0}, {"time", 2}, {"delay", 2}});
  // The text must name the method registered with ENG_METHOD above.
  InvokeRepeating("loadingprogress", 1, 0.5f);
}

// One full turn takes 120 frames, 2 s at 60 frames per second.
void MorvaneLoading::Update() { transform()->Rotate(eng::Vector3(0, 0, kSpinStep)); }

void MorvaneLoading::loadingprogress() {
  if (eng::TextMesh* t = loadingTxt.Get()) t->text = loadRotater::NextDots(t->text);
}
