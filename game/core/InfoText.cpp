/*
 * Shows a floating text by fading it in at one height, then fading it out and parking it higher
 * up.
 */
#include "game/core/InfoText.h"

#include "engine/tween/tween.h"

ENG_CLASS(InfoText, eng::MonoBehaviour)
ENG_FIELD(pos)
ENG_METHOD(ShowText)
ENG_METHOD(Showw)
ENG_METHOD(Hidee)
ENG_METHOD(ResetVal)
ENG_END()

namespace {
constexpr float kShownY = 4.27f;
constexpr float kParkedY = 6;
constexpr float kShowFor = 1.5f;
}  // namespace

void InfoText::Start() {
  pos = transform()->localPosition();
  obj = this;
  // The library's default duration (1 s): the text starts hidden.
  eng::Tween::FadeTo(gameObject(), eng::Args{{"alpha", 0}});
}

void InfoText::ShowText() {
  Showw();
  // The countdown starts together with the one-second fade-in, leaving about 0.5 seconds at full
  // opacity.
  Invoke("Hidee", kShowFor);
}

void InfoText::Showw() {
  pos.y = kShownY;
  transform()->SetLocalPosition(pos);
  eng::Tween::FadeTo(gameObject(), eng::Args{{"alpha", 1}, {"time", 1}});
}

void InfoText::Hidee() {
  // ResetVal runs only once the fade is complete, so the text does not jump while still visible.
  eng::Tween::FadeTo(gameObject(), eng::Args{{"alpha", 0}, {"time", 1}, {"oncomplete", "ResetVal"}});
}

void InfoText::ResetVal() {
  pos.y = kParkedY;
  transform()->SetLocalPosition(pos);
}
