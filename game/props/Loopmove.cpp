#include "game/props/Loopmove.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics3d/physics3d_types.h"

ENG_CLASS(Loopmove, eng::MonoBehaviour)
ENG_FIELD(waypoints)
ENG_FIELD(waypointRadius)
ENG_FIELD(loop)
ENG_FIELD(speed)
ENG_FIELD(targetwaypoint)
ENG_END()

void Loopmove::Start() {
  targetwaypoint = 0;
  _transform = transform();
}

void Loopmove::Update() {
  eng::Transform* self = _transform.Get();
  if (!self) return;
  const int count = static_cast<int>(waypoints.size());
  eng::Transform* goal = targetwaypoint >= 0 && targetwaypoint < count ? waypoints[targetwaypoint].Get() : nullptr;
  if (!goal) {
    if (!warned_) eng::Log::Warning("the lift has no waypoint " + std::to_string(targetwaypoint) + " to go to", this);
    warned_ = true;
    return;
  }
  if (eng::Vector3::Distance(self->position(), goal->position()) <= waypointRadius) {
    if (++targetwaypoint >= count) {
      targetwaypoint = 0;
      if (!loop) SetEnabled(false);  // this frame's step is still taken
    }
    goal = waypoints[targetwaypoint].Get();
    if (!goal) return;
  }
  self->SetPosition(eng::Vector3::MoveTowards(self->position(), goal->position(), speed * eng::Time::deltaTime()));
}

void Loopmove::OnCollisionStay(const eng::Collision& collision) {
  eng::GameObject* other = collision.gameObject;
  if (!other || !other->CompareTag("Player")) return;
  if (other->transform()->parent() != transform()) other->transform()->SetParent(transform());
}

void Loopmove::OnCollisionExit(const eng::Collision& collision) {
  eng::GameObject* other = collision.gameObject;
  if (!other || !other->CompareTag("Player")) return;
  other->transform()->SetParent(nullptr);
}
