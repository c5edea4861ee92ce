/*
 * Contact with an object on layer 8 enables the Loopmove on the sensor's parent, and isactivate
 * then blocks further attempts.
 */
#include "game/props/enabellift.h"

#include "engine/core/log.h"
#include "engine/physics3d/physics3d_types.h"
#include "game/props/Loopmove.h"

ENG_CLASS(enabellift, eng::MonoBehaviour)
ENG_FIELD(isactivate)
ENG_END()

namespace {
constexpr int kBikeLayer = 8;
bool IsBikePart(const eng::Collision& c) { return c.gameObject && c.gameObject->layer() == kBikeLayer; }
}  // namespace

void enabellift::OnCollisionEnter(const eng::Collision& collision) {
  if (!IsBikePart(collision) || isactivate) return;
  // Set before the lookup, so a sensor without a lift does not search again.
  isactivate = true;
  eng::Transform* parent = transform()->parent();
  Loopmove* lift = parent ? parent->gameObject()->GetComponent<Loopmove>() : nullptr;
  if (!lift) {
    if (!warned_) eng::Log::Warning("the lift sensor has no parent Loopmove to start", this);
    warned_ = true;
    return;
  }
  lift->SetEnabled(true);
}

void enabellift::OnCollisionStay(const eng::Collision& collision) {
  // If the flag is cleared during a contact, this sets it again without enabling the lift.
  if (IsBikePart(collision)) isactivate = true;
}
