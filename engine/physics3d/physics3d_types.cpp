/*
 * Evaluates the tyre friction curve, looks up contacts by index, and lists the fields of the
 * joint, spring, motor and friction records for the engine's record macros.
 */
#include "engine/physics3d/physics3d_types.h"

#include <cmath>

#include "engine/core/mathf.h"

namespace eng {

ENG_RECORD_DEF(JointLimits)
ENG_FIELD(min)
ENG_FIELD(max)
ENG_FIELD(bounciness)
ENG_END()

ENG_RECORD_DEF(JointSpring)
ENG_FIELD(spring)
ENG_FIELD(damper)
ENG_FIELD(targetPosition)
ENG_END()

ENG_RECORD_DEF(JointMotor)
ENG_FIELD(targetVelocity)
ENG_FIELD(force)
ENG_FIELD(freeSpin)
ENG_END()

ENG_RECORD_DEF(SoftJointLimit)
ENG_FIELD(limit)
ENG_FIELD(bounciness)
ENG_END()

ENG_RECORD_DEF(SoftJointLimitSpring)
ENG_FIELD(spring)
ENG_FIELD(damper)
ENG_END()

ENG_RECORD_DEF(WheelFrictionCurve)
ENG_FIELD(extremumSlip)
ENG_FIELD(extremumValue)
ENG_FIELD(asymptoteSlip)
ENG_FIELD(asymptoteValue)
ENG_FIELD(stiffness)
ENG_END()

ContactPoint Collision::GetContact(int index) const {
  if (index < 0 || index >= contactCount()) return ContactPoint{};
  return contacts[static_cast<size_t>(index)];
}

float WheelFrictionCurve::Evaluate(float slip) const {
  float s = std::fabs(slip);
  float ex = std::max(extremumSlip, 1e-6f);
  if (s <= ex) {
    // Rises with a slope that fades to zero at the extremum.
    float u = s / ex;
    // u(2 − u) is 0 at zero slip and 1 at the extremum; with the defaults, slip 0.2 gives u = 0.5
    // and the value 0.75.
    return extremumValue * u * (2.0f - u);
  }
  // Keeps the asymptote from falling before the extremum, so the division below never gets a zero
  // or negative divisor.
  float as = std::max(asymptoteSlip, ex + 1e-6f);
  if (s >= as) return asymptoteValue;
  float u = (s - ex) / (as - ex);
  float smooth = u * u * (3.0f - 2.0f * u);
  return extremumValue + (asymptoteValue - extremumValue) * smooth;
}

}  // namespace eng
