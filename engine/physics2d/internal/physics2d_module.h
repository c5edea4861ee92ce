#pragma once
// The 2D world of one runtime: the b2World, the bodies, colliders and joints in it, and the
// work of each fixed step (push changed transforms, step, write poses back, dispatch contacts).
// Components talk to it; game code uses Physics2D and the components instead.
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/vector.h"
#include "engine/physics2d/internal/contact_tracker.h"
#include "engine/physics2d/internal/shape_geometry.h"

namespace eng {

class Collider2D;
class Joint2D;
class Rigidbody2D;
class Transform;

class Physics2DModule : public EngineModule {
 public:
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  Physics2DModule();
  ~Physics2DModule() override;
  // The module of the live runtime, or null.
  static Physics2DModule* Current() { return current_; }

  void OnStep(FrameStep step) override;

  // The parts of a fixed step, in frame order (the frame loop runs them through OnStep).
  // `fixedStep` also takes out what was marked for destroy and builds waiting joints.
  void PushTransforms(bool fixedStep);
  void Simulate(float seconds);
  void WriteBack();
  void DispatchContacts() { contacts_.Dispatch(); }
  // Writes interpolated poses, `alpha` (0..1) of the way from the pose before the last step.
  void WriteInterpolated(float alpha);

  b2World& world() { return *world_; }
  ContactTracker& contacts() { return contacts_; }

  Vector2 gravity() const;
  void SetGravity(const Vector2& g);
  std::vector<RaycastHit2D> queryHits;  // reused by the ray queries
  bool queriesHitTriggers = true;
  bool queriesStartInColliders = true;
  bool LayersCollide(int a, int b) const { return (matrix_[a & 31] >> (b & 31)) & 1u; }
  void SetLayersCollide(int a, int b, bool collide);

  // Components.
  void AddBody(Rigidbody2D* rb);
  void RemoveBody(Rigidbody2D* rb);
  void AddCollider(Collider2D* c);
  void RemoveCollider(Collider2D* c);
  void RebuildCollider(Collider2D* c);
  void ReinsertCollider(Collider2D* c);  // leaves and comes back (a trigger switch)
  void ApplyMass(Rigidbody2D* rb);
  void BodyTypeChanged(Rigidbody2D* rb);
  void BodySimulatedChanged(Rigidbody2D* rb);
  void AddJoint(Joint2D* j);
  void RemoveJoint(Joint2D* j);
  void RebuildJoint(Joint2D* j);

  int bodyCount() const { return static_cast<int>(bodies_.size()); }
  int colliderCount() const { return static_cast<int>(colliders_.size()); }

 private:
  class Filter : public b2ContactFilter {
   public:
    explicit Filter(const Physics2DModule& m) : module_(m) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

   private:
    const Physics2DModule& module_;
  };
  class Goodbyes : public b2DestructionListener {
   public:
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture*) override {}
  };

  Rigidbody2D* FindOwner(const Collider2D* c) const;
  void Attach(Collider2D* c);
  void Detach(Collider2D* c, bool leaving);
  void BuildFixtures(Collider2D* c, bool replacing);
  void DestroyFixtures(Collider2D* c);
  Affine2 ToBody(const Collider2D* c) const;
  void Teleport(Rigidbody2D* rb);
  void ColliderMoved(Collider2D* c);
  void TryBuildJoint(Joint2D* j);
  void BuildWaitingJoints();
  // One pass of pose writes; see WriteBack and WriteInterpolated.
  void WritePoses(bool interpolated, float alpha);
  void WritePose(Rigidbody2D* rb, float x, float y, float angle, float cosAngle, float sinAngle);
  void WritePose(Rigidbody2D* rb, float x, float y, float angle) {
    WritePose(rb, x, y, angle, std::cos(angle), std::sin(angle));
  }
  static void CacheKeptAxes(Rigidbody2D* rb, const Vector3& position, const Quaternion& rotation);
  static bool Pending(const Collider2D* c);

  static Physics2DModule* current_;

  std::unique_ptr<b2World> world_;
  b2Body* ground_ = nullptr;  // anchors joints without a connected body
  ContactTracker contacts_;
  Filter filter_;
  Goodbyes goodbyes_;
  uint32_t matrix_[32];
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  std::vector<Joint2D*> joints_;
  bool anyInterpolated_ = false;
  bool anyFollowing_ = false;  // a kinematic body follows its hierarchy (placed at every push)
  uint64_t pushedStamp_ = 0;   // Transform::LastIssuedStamp() when the last push began
  ShapeList shapes_;
  std::vector<Collider2D*> scratchColliders_;
  std::vector<Rigidbody2D*> scratchBodies_;
};

}  // namespace eng
