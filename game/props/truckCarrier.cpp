/*
 * Runs a one-way sequence over several frames: the wheel's entry parents the bike to the truck, a
 * coroutine sets canMove, Update counts and drives, and Arrive unloads. The flags collidedOnce,
 * canMove and frontGateOpen hold the stage, and this code does not reset them. BikeRoot finds the
 * bike again from the stored wheel, so both loading and unloading depend on targetReference.
 */
#include "game/props/truckCarrier.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics2d/collider2d.h"
#include "engine/tween/tween.h"
#include "game/ride/RBike.h"

ENG_CLASS(truckCarrier, eng::MonoBehaviour)
ENG_FIELD(backGate)
ENG_FIELD(frontGate)
ENG_FIELD(MoveObj)
ENG_FIELD(collidedOnce)
ENG_FIELD(targetReference)
ENG_FIELD(canMove)
ENG_FIELD(count)
ENG_FIELD(targetObj)
ENG_FIELD(posToIncrease)
ENG_FIELD(frontGateOpen)
ENG_METHOD(delaytoMove)
ENG_END()

namespace {
constexpr int kHoldFrames = 60;
constexpr float kDrivePerFrame = 0.1f;
}  // namespace

eng::Transform* truckCarrier::BikeRoot() const {
  eng::GameObject* wheel = targetReference.Get();
  eng::Transform* parent = wheel ? wheel->transform()->parent() : nullptr;
  return parent ? parent->parent() : nullptr;
}

void truckCarrier::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!other || other->gameObject()->name != "coll_front_wheel" || collidedOnce) return;
  StartCoroutine(delaytoMove());
  // Set before the checks below, so a failed load is not retried, while the coroutine already
  // started still moves the back gate and sets canMove.
  collidedOnce = true;
  // Must be stored before BikeRoot, which climbs from this wheel.
  targetReference = other->gameObject();
  eng::Transform* root = BikeRoot();
  eng::GameObject* truck = MoveObj.Get();
  if (!root || !truck) {
    if (!warned_) eng::Log::Warning("the truck cannot load: no bike root above the wheel, or no truck body", this);
    warned_ = true;
    return;
  }
  root->SetParent(truck->transform());
}

eng::Coroutine truckCarrier::delaytoMove() {
  co_await eng::WaitForSeconds(2);
  canMove = true;
  if (eng::GameObject* gate = backGate.Get())
    eng::Tween::MoveTo(gate, eng::Args{{"y", gate->transform()->position().y + posToIncrease},
                                       {"time", 0.2f},
                                       {"delay", 0},
                                       {"easetype", "spring"}});
}

void truckCarrier::Update() {
  // Counts and drives per frame; a paused frame is no frame of the game.
  if (!canMove || eng::Time::timeScale() <= 0) return;
  // With count starting at 0, frames 1 to 59 return here and the 60th drives.
  if (++count < kHoldFrames) return;
  eng::GameObject* truck = MoveObj.Get();
  eng::GameObject* mark = targetObj.Get();
  if (!truck || !mark) return;
  // Needs the truck's own x to lead towards larger world x. With the mark at 10, a truck at 9.95
  // steps to 10.05 and arrives on the next frame.
  if (truck->transform()->position().x <= mark->transform()->position().x) {
    truck->transform()->Translate(eng::Vector3(kDrivePerFrame, 0, 0));
  } else if (!frontGateOpen) {
    frontGateOpen = true;
    Arrive();
  }
}

void truckCarrier::Arrive() {
  RBike* bike = RBike::obj.Get();
  // Arrival is tried once, so without a current bike the front gate stays as it is.
  if (!bike) return;
  // A crash in the truck has moved the root under the bike's 3D copy; handing it back then
  // would tear the frame out of the wreck.
  eng::Transform* root = BikeRoot();
  eng::GameObject* truck = MoveObj.Get();
  eng::GameObject* holder = bike->BikeParent.Get();
  if (root && truck && holder && root->parent() == truck->transform()) root->SetParent(holder->transform());
  if (eng::GameObject* gate = frontGate.Get())
    eng::Tween::MoveTo(gate, eng::Args{{"y", gate->transform()->position().y - posToIncrease},
                                       {"time", 0.2f},
                                       {"delay", 0},
                                       {"easetype", "spring"}});
}
