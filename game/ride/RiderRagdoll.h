#pragma once
// The physical rider (ragdoll) of a bike. While the animated rider is the one seen, the ragdoll's
// bones wait out of the 3D simulation: inactive (no body, collider or joint in the world), or
// kinematic where a sensor must feel them. They keep to the animated rider's matching bones
// (moved again whenever the rider's pose changes), so the ragdoll sits where the rider sits. The
// crash releases it: every bone becomes a dynamic body at the rider's pose moving with the crash
// velocity, and the hinge joints between them take over.
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector.h"
#include "engine/physics3d/rigidbody.h"

// One ragdoll bone and the animated rider's bone it stands in for.
struct RiderRagdollBone {
  ENG_RECORD(RiderRagdollBone)
  eng::Handle<eng::Rigidbody> body;
  eng::Handle<eng::Transform> rider;
};

class RiderRagdoll : public eng::MonoBehaviour {
  ENG_COMPONENT(RiderRagdoll)
 public:
  std::vector<RiderRagdollBone> bones;

  void Awake() override;
  void FixedUpdate() override;

  // Puts every bone on the pose of its rider bone.
  void FollowRider();
  // Takes over from the rider: every bone becomes dynamic at its rider bone's pose with
  // `velocity`. Later calls do nothing.
  void Release(const eng::Vector3& velocity);
  bool released() const { return released_; }

 private:
  // The rider bones' local poses when last copied: the ragdoll moves again only once they change.
  struct Seen {
    eng::Vector3 position;
    eng::Quaternion rotation;
  };
  bool RiderMoved();

  // The bones' poses in the prefab (the rider's neutral pose): the joints are built there, so
  // that their limits keep to that pose whatever pose the crash comes in.
  struct Rest {
    eng::Vector3 localPosition;
    eng::Quaternion localRotation;
  };
  std::vector<Seen> seen_;
  std::vector<Rest> rest_;
  bool released_ = false;
};
