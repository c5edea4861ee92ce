/*
 * Plays a half-second entrance, then keeps a pulse going without an Update: youBlink1 and
 * youBlink2 each start a scale tween and schedule the other through Invoke.
 */
#include "game/ride/Pingpong.h"

#include "engine/tween/tween.h"

ENG_CLASS(Pingpong, eng::MonoBehaviour)
ENG_METHOD(youBlink1)
ENG_METHOD(youBlink2)
ENG_METHOD(OnComplete)
ENG_METHOD(OnComplete1)
ENG_END()

using eng::Args;
using eng::EaseType;
using eng::Tween;

void Pingpong::Start() {
  Tween::ScaleTo(gameObject(), Args{{"x", -0.08}, {"y", -0.04}, {"time", 0.5}, {"delay", 0}, {"easetype", "linear"}});
  Tween::FadeTo(gameObject(), Args{{"alpha", 1}, {"time", 0.5}, {"delay", 0}, {"easetype", "linear"}});
  // The first pulse comes at 1 s, half a second after the entrance ends; youBlink1 then runs at 1,
  // 3, 5 s and youBlink2 at 2, 4, 6 s.
  Invoke("youBlink1", 1);
}

void Pingpong::youBlink1() {
  Tween::ScaleTo(
      gameObject(),
      Args{{"x", 0}, {"y", 0}, {"z", 0}, {"time", 2}, {"delay", 0}, {"easetype", EaseType::easeOutElasticDorsel}});
  Invoke("youBlink2", 1);
}

void Pingpong::youBlink2() {
  Tween::ScaleTo(gameObject(), Args{{"x", -0.02},
                                    {"y", -0.01},
                                    {"z", 0},
                                    {"time", 2},
                                    {"delay", 0},
                                    {"easetype", EaseType::easeOutElasticDorsel}});
  Invoke("youBlink1", 1);
}

// Both tweens wait one second; the fade then ends after 0.2 s and the shrink to 0 after 0.8 s.
void Pingpong::OnComplete() {
  Tween::ScaleTo(
      gameObject(),
      Args{{"x", 0}, {"y", 0}, {"z", 0}, {"time", 0.8}, {"delay", 1}, {"easetype", EaseType::easeOutElasticDorsel}});
  Tween::FadeTo(gameObject(), Args{{"alpha", 1}, {"time", 0.2}, {"delay", 1}, {"easetype", "easeincubic"}});
}
