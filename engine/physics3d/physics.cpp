/*
 * Static front of the 3D physics: each call looks up the current module and forwards to it. With
 * no module, queries find nothing, setters have no effect and getters return fixed defaults. The
 * Ray overloads unpack the ray and call the origin-and-direction ones, so the module is reached
 * from one place per kind of query.
 */
#include "engine/physics3d/physics.h"

#include "engine/core/log.h"
#include "engine/physics3d/internal/physics3d_module.h"

namespace eng {

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int32_t layerMask) {
  Physics3DModule* m = Physics3DModule::Current();
  // `hit` is written only when the module reports a hit; after false it still holds what the
  // caller put there.
  return m && m->Raycast(origin, direction, maxDistance, layerMask, &hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int32_t layerMask) {
  Physics3DModule* m = Physics3DModule::Current();
  // The null pointer asks for a yes or no alone, so the module skips filling in a RaycastHit.
  return m && m->Raycast(origin, direction, maxDistance, layerMask, nullptr);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int32_t layerMask) {
  return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int32_t layerMask) {
  return Raycast(ray.origin, ray.direction, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int32_t layerMask) {
  return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int32_t layerMask) {
  std::vector<RaycastHit> out;
  if (Physics3DModule* m = Physics3DModule::Current()) m->RaycastAll(origin, direction, maxDistance, layerMask, out);
  return out;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int32_t layerMask) {
  std::vector<Collider*> out;
  if (Physics3DModule* m = Physics3DModule::Current()) m->OverlapSphere(center, radius, layerMask, out);
  return out;
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (Physics3DModule* m = Physics3DModule::Current()) m->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  Physics3DModule* m = Physics3DModule::Current();
  // The range is checked here because the layers index the module's 32 rows of 32 bits; an unknown
  // layer reads as not ignored.
  if (!m || layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
  return !m->LayersCollide(layerA, layerB);
}

Vector3 Physics::gravity() {
  Physics3DModule* m = Physics3DModule::Current();
  // Without a module this is a fixed default, not the project's configured gravity.
  return m ? m->gravity() : Vector3(0, -9.81f, 0);
}

void Physics::SetGravity(const Vector3& g) {
  if (Physics3DModule* m = Physics3DModule::Current()) m->SetGravity(g);
}

int Physics::defaultSolverIterations() {
  Physics3DModule* m = Physics3DModule::Current();
  return m ? m->solverIterations() : 6;
}

int Physics::contactExitGraceSteps() {
  Physics3DModule* m = Physics3DModule::Current();
  return m ? m->contactExitGraceSteps : 0;
}

void Physics::SetContactExitGraceSteps(int steps) {
  if (steps < 0) {
    Log::Warning("Physics.contactExitGraceSteps cannot be negative; using 0");
    steps = 0;
  }
  // The value is read when contacts are next collected, so pairs already counting missed steps are
  // judged by the new number.
  if (Physics3DModule* m = Physics3DModule::Current()) m->contactExitGraceSteps = steps;
}

}  // namespace eng
