/*
 * Computes the rotation afresh from game time every frame, so no phase is stored and pendulums
 * with equal settings swing in step.
 */
#include "game/props/Pend.h"

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "game/props/pendulumTrigger.h"

ENG_CLASS(Pend, eng::MonoBehaviour)
ENG_FIELD(angle)
ENG_FIELD(speed)
ENG_FIELD(factor)
ENG_FIELD(Angles)
ENG_FIELD(pendTrigger)
ENG_END()

void Pend::Start() {
  qStart = eng::Quaternion::AngleAxis(angle, Angles);
  qEnd = eng::Quaternion::AngleAxis(-angle, Angles);
}

// With a factor of 2, a sine of 0.5 already gives (1 + 1) × 0.5 = 1, the end position.
float Pend::BlendAt(float t) const { return eng::Mathf::Clamp01((std::sin(t * speed) * factor + 1) * 0.5f); }

eng::Quaternion Pend::RotationAt(float t) const { return eng::Quaternion::Lerp(qStart, qEnd, BlendAt(t)); }

// The flag is static, so one change releases every gated pendulum.
bool Pend::Swinging() const { return !pendTrigger || pendulumTrigger::canMovePend; }

void Pend::Update() {
  if (!Swinging()) return;
  transform()->SetRotation(RotationAt(eng::Time::time()));
}
