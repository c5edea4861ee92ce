/*
 * Runs the loading screen on two clocks: Update turns the object once per frame, while a repeating
 * timer started in Awake steps the dots every half second.
 */
#include "game/core/loadRotater.h"

#include "engine/tween/tween.h"

ENG_CLASS(loadRotater, eng::MonoBehaviour)
ENG_FIELD(bg)
ENG_FIELD(loadingTxt)
ENG_METHOD(loadingprogress)
ENG_END()

namespace {
constexpr float kSpinStep = -3;  // degrees per frame, whatever the frame time
}  // namespace

std::string loadRotater::NextDots(const std::string& text) {
  std::string next = text + ".";
  // "Loading." has 8 characters, so the text grows to three dots (10) and the next step, 11,
  // starts over.
  return next.size() > 10 ? "Loading." : next;
}

void loadRotater::Awake() {
  if (eng::TextMesh* t = loadingTxt.Get()) {
    t->text = "Loading.";
    InvokeRepeating("loadingprogress", 1, 0.5f);
  }
  if (eng::GameObject* back = bg.Get()) eng::Tween::FadeFrom(back, eng::Args{{"a", 0}, {"time", 2}, {"delay", 1}});
}

void loadRotater::Update() { transform()->Rotate(eng::Vector3(0, 0, kSpinStep)); }

void loadRotater::loadingprogress() {
  if (eng::TextMesh* t = loadingTxt.Get()) t->text = NextDots(t->text);
}
