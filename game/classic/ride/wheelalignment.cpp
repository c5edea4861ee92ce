/*
 * Poses a visible wheel from its wheel collider each frame: one radius above the ground hit by a
 * ray along the suspension, or at full suspension travel when nothing is hit.
 */
#include "game/classic/ride/wheelalignment.h"

#include "engine/core/quaternion.h"
#include "engine/core/time.h"
#include "engine/physics3d/physics.h"

ENG_CLASS(wheelalignment, eng::MonoBehaviour)
ENG_FIELD(rotationvalue)
ENG_FIELD(corresponding)
ENG_END()

void wheelalignment::Update() {
  eng::WheelCollider* wheel = corresponding.Get();
  if (!wheel) return;
  eng::Transform* t = wheel->transform();
  const eng::Vector3 centre = t->TransformPoint(wheel->center());
  const eng::Vector3 up = t->up();
  eng::RaycastHit ground;
  if (eng::Physics::Raycast(centre, -up, ground, wheel->suspensionDistance() + wheel->radius()))
    transform()->SetPosition(ground.point + up * wheel->radius());
  else
    transform()->SetPosition(centre - up * wheel->suspensionDistance());
  // One rpm is 360 / 60 = 6 degrees per second, so 100 rpm over 0.02 seconds adds 12 degrees.
  rotationvalue += wheel->rpm() * 6 * eng::Time::deltaTime();
  transform()->SetRotation(t->rotation() * eng::Quaternion::Euler(0, wheel->steerAngle() - 90, -rotationvalue));
  isair = !wheel->GetGroundHit(ishit);
}
