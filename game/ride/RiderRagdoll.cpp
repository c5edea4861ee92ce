/*
 * Keeps a set of rigidbodies on the pose of matching animated bones until Release hands them to
 * physics. Awake stores the local rest poses before its own FollowRider call overwrites them.
 * `bones`, `rest_` and `seen_` are matched by index, so the list must keep its size and order
 * after Awake.
 */
#include "game/ride/RiderRagdoll.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"

ENG_RECORD_DEF(RiderRagdollBone)
ENG_FIELD(body)
ENG_FIELD(rider)
ENG_END()

ENG_CLASS(RiderRagdoll, eng::MonoBehaviour)
ENG_FIELD(bones)
ENG_END()

void RiderRagdoll::Awake() {
  rest_.clear();
  for (const RiderRagdollBone& b : bones) {
    eng::Rigidbody* body = b.body.Get();
    if (!body || !b.rider) {
      eng::Log::Warning("a ragdoll bone without its body or rider bone stays where it is", this);
      // The empty entry keeps the indices in step; without it, later bones would take a
      // neighbour's rest pose in Release.
      rest_.push_back({});
      continue;
    }
    eng::Transform* t = body->transform();
    rest_.push_back({t->localPosition(), t->localRotation()});
  }
  seen_.assign(bones.size(), Seen{});
  RiderMoved();
  FollowRider();
}

void RiderRagdoll::FixedUpdate() {
  if (!released_ && RiderMoved()) FollowRider();
}

bool RiderRagdoll::RiderMoved() {
  bool moved = false;
  for (size_t i = 0; i < bones.size() && !moved; ++i) {
    const eng::Transform* rider = bones[i].rider.Get();
    // Local poses are compared, so a rider merely carried along by its parent does not count as
    // moved.
    moved = rider && (rider->localPosition() != seen_[i].position || rider->localRotation() != seen_[i].rotation);
  }
  if (!moved) return false;
  // The search stops at the first changed bone, so all poses are stored again here.
  for (size_t i = 0; i < bones.size(); ++i)
    if (const eng::Transform* rider = bones[i].rider.Get()) seen_[i] = {rider->localPosition(), rider->localRotation()};
  return true;
}

void RiderRagdoll::FollowRider() {
  for (const RiderRagdollBone& b : bones) {
    eng::Rigidbody* body = b.body.Get();
    eng::Transform* rider = b.rider.Get();
    if (!body || !rider) continue;
    eng::Transform* t = body->transform();
    // World poses are set in list order, so a body parented to another must come after it.
    t->SetPosition(rider->position());
    t->SetRotation(rider->rotation());
  }
}

void RiderRagdoll::Release(const eng::Vector3& velocity) {
  if (released_) return;
  released_ = true;
  // Join the world at the rest pose, where the joints are built, then move to the rider's pose
  // (a teleport the next step takes in) and start moving.
  for (size_t i = 0; i < bones.size(); ++i) {
    eng::Rigidbody* body = bones[i].body.Get();
    if (!body || !bones[i].rider) continue;
    eng::Transform* t = body->transform();
    t->SetLocalPosition(rest_[i].localPosition);
    t->SetLocalRotation(rest_[i].localRotation);
  }
  for (const RiderRagdollBone& b : bones)
    if (eng::Rigidbody* body = b.body.Get()) {
      body->gameObject()->SetActive(true);
      body->SetIsKinematic(false);
    }
  FollowRider();
  for (const RiderRagdollBone& b : bones) {
    eng::Rigidbody* body = b.body.Get();
    if (!body) continue;
    // One shared velocity and no spin start the ragdoll off as one piece.
    body->SetVelocity(velocity);
    body->SetAngularVelocity(eng::Vector3(0, 0, 0));
  }
}
