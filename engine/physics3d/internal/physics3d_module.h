#pragma once
// The 3D world of one runtime (internal to engine/physics3d): Bullet objects behind the
// components, the transform push, the step with wheels, drag and the angular clamp, write-back,
// interpolation, contact diffing and dispatch, and the queries. Components talk to it; game code
// uses Physics and the components instead. The members are defined in physics3d_module.cpp and
// one module_*.cpp file per concern (bodies, colliders, joints, wheels, step, contacts, queries).
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/handle.h"
#include "engine/core/quaternion.h"
#include "engine/core/runtime.h"
#include "engine/core/vector.h"
#include "engine/physics3d/internal/box_world.h"
#include "engine/physics3d/physics3d_types.h"

namespace eng {

class Collider;
class Component;
class Joint;
class Rigidbody;
class Transform;
class WheelCollider;
class Physics3DModule;

namespace phys3d {

inline btVector3 Bt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 Eng(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
// Quaternion components carry over unchanged: both libraries use the same rotation formulas.
inline btQuaternion Bt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion Eng(const btQuaternion& q) { return Quaternion(q.x(), q.y(), q.z(), q.w()); }
inline btTransform Pose(const Vector3& p, const Quaternion& q) { return btTransform(Bt(q.normalized()), Bt(p)); }

struct BodyState;
struct ColliderState;

// What a Bullet collision object's user pointer leads to. A compound names the body only (the
// child index of a contact or hit names the collider); other objects name their collider.
struct ObjectTag {
  BodyState* body = nullptr;
  ColliderState* collider = nullptr;
};

// The numbers a shape is built from; a difference means a rebuild.
struct ShapeKey {
  int kind = -1;
  float p[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  uint64_t mesh = 0;
  bool hull = false;
  bool operator==(const ShapeKey& o) const;
};

// The collider fields a shape key is made from besides the object's scale and whether it has a
// body, as last recorded: the kind's shape fields, the mesh revision and the convex flag. While
// they read the same, bit for bit, and neither the scale nor the body changed (either drops
// them), the key is the same and is not made again.
struct ShapeInputs {
  Vector3 center, size;  // size: a box's edges
  float radius = 0, height = 0;
  int direction = 0;
  uint64_t mesh = 0;
  bool convex = false;
};

// Triangle storage a static mesh shape points into.
struct MeshData {
  std::vector<btVector3> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> array;
};

struct ColliderState {
  Collider* collider = nullptr;
  uint64_t id = 0;  // the collider's instance id: orders pairs the same way every run
  enum class Where { Nowhere, Compound, OwnObject } where = Where::Nowhere;
  BodyState* owner = nullptr;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<MeshData> mesh;
  std::unique_ptr<btCollisionObject> object;  // static collider or trigger
  ObjectTag tag;
  ShapeKey key;       // of the shape now in use
  ShapeKey triedKey;  // last key tried, so a degenerate one is not rebuilt every step
  // The inputs of the last key found to be `key` or `triedKey`; only valid while `inputsValid`.
  ShapeInputs inputs;
  bool inputsValid = false;
  int kind = -1;                                        // the collider's Collider::Kind, which never changes
  btTransform shapeLocal = btTransform::getIdentity();  // shape in its object's frame (unscaled)
  btTransform local = btTransform::getIdentity();       // shape in the owner's object frame
  btTransform bodyLocal = btTransform::getIdentity();   // shape in the owner's body frame
  // An own object riding on a body: the body's pose and bodyLocal its world pose was last worked
  // out from, and that pose (the product of the two, kept while both read the same bit for bit).
  btTransform ridingBody, ridingLocal, ridingPose;
  bool ridingKept = false;
  // The local poses of the transforms from the collider's object up to its owner's (not
  // included) that `local` was last made from; -1 when not taken (no owner, or too deep).
  struct Link {
    const Transform* t;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  };
  static constexpr int kMaxLinks = 4;
  std::array<Link, kMaxLinks> links;
  int linkCount = -1;
  Vector3 scale{1, 1, 1};
  uint64_t stamp = 0;
  int layer = 0;
  bool trigger = false;
  bool warnedDegenerate = false;
  // Mass properties per unit mass for the automatic centre of mass and inertia.
  float volume = 0;
  btVector3 unitInertia{0, 0, 0};
  btVector3 centroid{0, 0, 0};  // in the shape's frame
  bool clean = false;           // scratch: unchanged by code since the last write-back
};

struct BodyState {
  Physics3DModule* module = nullptr;
  Rigidbody* rb = nullptr;
  uint64_t id = 0;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<ColliderState*> shapes;    // solid colliders, in the order they joined
  std::vector<ColliderState*> children;  // compound child index → collider
  std::vector<ColliderState*> triggers;
  ObjectTag tag;
  btTransform offset = btTransform::getIdentity();  // body frame (centre of mass) in the object frame
  btTransform offsetInverse = offset.inverse();     // set with offset
  btVector3 inertia{1, 1, 1};
  uint64_t stamp = 0;
  int layer = 0;
  int depth = 0;
  bool kinematic = false;
  bool shapesDirty = true;
  bool posesDirty = false;
  bool massDirty = true;
  btVector3 preStepVelocity{0, 0, 0};
  btTransform prevPose = btTransform::getIdentity();  // object poses of the last two steps
  btTransform currPose = btTransform::getIdentity();
  // A kinematic body starts each step where the last one left it and is moved to its target
  // (its transform's pose) after the step, so joints and contacts see one consistent motion.
  btTransform kinematicFrom = btTransform::getIdentity();
  btTransform kinematicTarget = btTransform::getIdentity();
  // The change stamp of the transform pose the Bullet body stands at, 0 when it stands
  // elsewhere (between a step's push and the step, or after its body frame moved): a query's
  // push leaves a kinematic body alone while its transform still shows that stamp.
  uint64_t placedStamp = 0;
  uint64_t targetStamp = 0;  // the stamp of kinematicTarget's pose
  int groundedWheels = 0;    // scratch of the wheel pass
  bool clean = false;        // scratch of the interpolation pass
};

struct JointState {
  Joint* joint = nullptr;
  std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
  BodyState* own = nullptr;
  BodyState* connected = nullptr;
  Handle<Rigidbody> connectedHandle;
  btTransform frameOwn = btTransform::getIdentity();        // in the own object's frame
  btTransform frameConnected = btTransform::getIdentity();  // in the connected object's frame, or world
  // What the constraint was built from; a change rebuilds it.
  Vector3 anchor, axis, secondaryAxis, connectedAnchor;
  bool autoConfigure = true;
  bool enableCollision = false;
  // Axes (0..5) whose limit is soft, with their range and spring.
  struct Soft {
    int axis;
    float lo, hi, spring, damper;
  };
  std::vector<Soft> soft;
  // The settings last handed to the constraint.
  struct Settings {
    float values[32] = {};
    int count = 0;
  };
  std::optional<Settings> applied;
  bool warned = false;
  // The last step could not build it while connected to `waitingFor`: steps leave it until that
  // handle changes (a body joining builds waiting joints itself).
  bool waiting = false;
  Handle<Rigidbody> waitingFor;
};

struct PairRecord {
  uint64_t keyA = 0, keyB = 0;  // collider ids, keyA < keyB
  ColliderState* a = nullptr;
  ColliderState* b = nullptr;
  bool trigger = false;
  bool enteredA = false;  // an enter reached side a (and so an exit is owed to it)
  bool enteredB = false;
  bool removed = false;
  int missing = 0;  // steps apart so far
};

enum class EventType : uint8_t { Enter, Stay, Exit };

struct ContactEvent {
  EventType type = EventType::Enter;
  bool trigger = false;
  uint8_t sides = 3;      // bit 0: side a receives, bit 1: side b
  bool departed = false;  // one side left the simulation; only the other side is checked
  uint64_t keyA = 0, keyB = 0;
  Handle<Collider> a, b;
  uint32_t genA = 0, genB = 0;
  Handle<Rigidbody> bodyA, bodyB;
  int first = 0, count = 0;   // contact points in the pools
  Vector3 relativeVelocityA;  // b's velocity minus a's
  Vector3 impulseA, impulseB;
};

}  // namespace phys3d

class Physics3DModule : public EngineModule {
 public:
  Physics3DModule();
  ~Physics3DModule() override;
  // The module of the current runtime, or null when there is none.
  static Physics3DModule* Current();

  void OnStep(FrameStep step) override;
  void OnShutdown() override;

  // Components entering and leaving the simulation.
  void AddBody(Rigidbody* rb);
  void RemoveBody(Rigidbody* rb);
  void AddCollider(Collider* c);
  void RemoveCollider(Collider* c);
  void AddWheel(WheelCollider* w);
  void RemoveWheel(WheelCollider* w);
  void AddJoint(Joint* j);
  void RemoveJoint(Joint* j);

  // Rigidbody property changes.
  void SetKinematic(phys3d::BodyState* s, bool on);
  void UpdateGravity(phys3d::BodyState* s);
  void UpdateFactors(phys3d::BodyState* s);
  void MarkMassDirty(phys3d::BodyState* s) { s->massDirty = true; }
  // Brings the body's compound and mass properties up to date.
  void FlushBody(phys3d::BodyState* s);
  Vector3 WorldCenterOfMass(phys3d::BodyState* s);
  // The object's world pose: its transform's if code moved it since the last step, else the body's.
  btTransform CurrentObjectPose(const phys3d::BodyState* s) const;
  // The body's transform was moved by code since the body last saw it. A dynamic body carried
  // along by a pose another physics layer wrote into an ancestor was not: it keeps its own pose.
  static bool MovedByCode(const phys3d::BodyState* s);
  // World inverse inertia applied to a torque or angular impulse.
  Vector3 ApplyInverseInertia(phys3d::BodyState* s, const Vector3& v);

  // Queries (metres; the layer mask has bit n for layer n). The push before a step also lines up
  // kinematic motion for it.
  // queryMask: the layers a query reads; colliders off them, and kinematic bodies with no
  // collider on them, wait for the next push.
  void PushTransforms(bool forStep = false, int32_t queryMask = -1);
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int32_t mask, RaycastHit* hit);
  void RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int32_t mask,
                  std::vector<RaycastHit>& out);
  void OverlapSphere(const Vector3& center, float radius, int32_t mask, std::vector<Collider*>& out);
  bool RaycastCollider(const Collider* c, const Ray& ray, float maxDistance, RaycastHit& hit);
  Bounds ColliderBounds(const Collider* c);
  Rigidbody* AttachedBody(const Collider* c) const;

  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool LayersCollide(int a, int b) const { return (matrix_[a] >> b) & 1u; }
  Vector3 gravity() const { return gravity_; }
  void SetGravity(const Vector3& g);
  int solverIterations() const { return 6; }
  int contactExitGraceSteps = 0;

  // Hinge readings (degrees, degrees per second).
  float JointAngle(const Joint* j, int axis);
  float JointVelocity(const Joint* j, int axis);

  // Whether the key the collider's fields make is its shape's (or the last one tried); if so,
  // records the fields as its shape inputs.
  bool ShapeKeyCurrent(phys3d::ColliderState* cs) const;
  void RecordShapeInputs(phys3d::ColliderState* cs) const;

  // Engine use by the contact-added hook: the collider behind a Bullet object and child index.
  static const Collider* ColliderOf(const btCollisionObject* o, int childIndex);
  static phys3d::ColliderState* StateOf(const btCollisionObject* o, int childIndex);
  bool AcceptForQuery(const phys3d::ColliderState* cs, int32_t mask) const;
  bool ContainsPoint(const phys3d::ColliderState* cs, const btVector3& p) const;

 private:
  using BodyState = phys3d::BodyState;
  using ColliderState = phys3d::ColliderState;
  using JointState = phys3d::JointState;

  // Phases.
  void FixedPush();
  void Step(float dt);
  void WriteBack();
  void RefreshWriteOrder();
  void Dispatch();
  void Interpolate();

  // Bodies.
  void AddBodyToWorld(BodyState* s);
  void RemoveBodyFromWorld(BodyState* s);
  void DestroyBodyState(BodyState* s);
  btTransform ObjectPose(const BodyState* s) const;
  void RecordStamps(BodyState* s);
  void RebuildCompound(BodyState* s);
  void ComputeMass(BodyState* s);
  void SetBodyFromObject(BodyState* s, bool teleport);
  BodyState* FindOwner(const Transform* t) const;

  // Colliders.
  void Attach(ColliderState* cs);
  void Detach(ColliderState* cs);
  void Reattach(ColliderState* cs);
  bool RebuildShape(ColliderState* cs);
  void UpdateLocalPose(ColliderState* cs);
  bool LocalPoseCurrent(const ColliderState* cs) const;
  // Sets a kinematic body's world pose; its box in the broadphase is made again only when the
  // pose differs, bit for bit, from the one it stands at.
  void PlaceKinematic(BodyState* s, const btTransform& w);
  void PlaceOwnObject(ColliderState* cs);
  phys3d::ShapeKey MakeKey(const Collider* c, const Vector3& scale, bool hull) const;
  phys3d::ShapeKey DesiredKey(const ColliderState* cs) const;
  void PurgePairs(ColliderState* cs);
  void WakePartners(const ColliderState* cs);
  void DestroyColliderState(ColliderState* cs);

  // Joints.
  void TryBuild(JointState* js);
  void Unbuild(JointState* js);
  void UnbuildJointsOf(BodyState* s);
  void BuildWaitingJoints();
  void ApplyJointSettings(JointState* js);
  void UpdateJointFrames(JointState* js);
  void UpdateSoftLimits();
  bool JointChanged(const JointState* js) const;
  void ReassertIgnores(btRigidBody* a, btRigidBody* b);

  // Wheels.
  void StepWheels(float dt);

  // Contacts.
  void CollectContacts();
  void DeliverSide(const phys3d::ContactEvent& e, bool sideA);
  bool Live(const Collider* c, uint32_t generation) const;
  void SweepPending();
  void ReaddObject(btCollisionObject* o, BodyState* asBody);
  phys3d::PairRecord* FindPair(uint64_t a, uint64_t b);

  // Query helpers.
  btTransform ShapeWorld(const ColliderState* cs) const;

  // The layer matrix and pair rules, as the broadphase asks for them. Declared before the
  // Bullet objects so it outlives them (members go in reverse order: the world first).
  struct Filter : btOverlapFilterCallback {
    Physics3DModule* module = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
  } filter_;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<phys3d::BoxWorld> world_;
  bool PairAllowed(const phys3d::ObjectTag* a, const phys3d::ObjectTag* b) const;
  int LayerOf(const phys3d::ObjectTag* t) const;

  std::array<uint32_t, 32> matrix_{};
  Vector3 gravity_{0, -9.81f, 0};

  std::vector<std::unique_ptr<BodyState>> bodies_;
  std::vector<std::unique_ptr<ColliderState>> colliders_;
  std::vector<std::unique_ptr<JointState>> joints_;
  std::vector<WheelCollider*> wheels_;
  std::vector<BodyState*> writeOrder_;  // dynamic bodies, parents before children
  bool writeOrderDirty_ = true;

  // Contacts.
  struct Touch {
    ColliderState* a;
    ColliderState* b;
    uint64_t keyA, keyB;
    int first, count;
    Vector3 impulseA, impulseB;
    bool duplicate;
  };
  std::vector<Touch> touches_;
  std::vector<uint32_t> touchOrder_;
  std::vector<uint8_t> statusScratch_;
  std::vector<phys3d::PairRecord> pairs_;  // sorted by key
  std::vector<phys3d::PairRecord> newPairs_;
  std::vector<phys3d::ContactEvent> events_;
  std::vector<ContactPoint> pointsA_, pointsB_;  // each side's view of the step's points
  std::vector<Handle<Component>> receivers_;
  std::vector<Component*> receiverScratch_;
  bool dispatching_ = false;

  // Scratch for sweeps and wheels.
  std::vector<Component*> pendingScratch_;
  struct WheelContact {
    WheelCollider* wheel;
    BodyState* body;
    ColliderState* ground;
    btVector3 origin, up, forward, side, point, normal;
    float distance;
    bool hit;
  };
  std::vector<WheelContact> wheelScratch_;
  void AddImpulseAt(BodyState* s, const btVector3& impulse, const btVector3& point);
  float InverseEffectiveMass(const BodyState* s, const btVector3& point, const btVector3& dir) const;
  btVector3 PointVelocity(const BodyState* s, const btVector3& point) const;
  void CleanPair(btRigidBody* a, btRigidBody* b);
};

}  // namespace eng
