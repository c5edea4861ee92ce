/*
 * Keeps a Box2D world in step with the engine's transforms and components. For a fixed step,
 * transforms changed by code are pushed into the bodies, the world advances, poses and velocities
 * are written back, and contact events are then dispatched. Change stamps link the two directions:
 * a write records the stamp it leaves, so the next push sees only movement made elsewhere.
 * Colliders and joints attach, wait or rebuild as bodies come and go. Changes that can end
 * contacts run inside groups, which hold exit handlers back until the world is consistent.
 */
#include "engine/physics2d/internal/physics2d_module.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_joint.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/project.h"
#include "engine/core/transform.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/joint2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics2d/rigidbody2d.h"

namespace eng {

ENG_MODULE(Physics2DModule, 100)

Physics2DModule* Physics2DModule::current_ = nullptr;

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

// A transform's rotation about z, radians. Pure z rotations (the usual case in 2D) skip the Euler
// decomposition.
float ZAngle(const Quaternion& q) {
  // For a pure z rotation q is (0, 0, sin(h), cos(h)) with h half the angle: z = w = 0.7071 gives
  // 2 * 0.7854 = 1.5708, a quarter turn. The result can lie up to a full turn from zero, so code
  // that moves an existing body passes it through NearestTurn.
  if (q.x == 0.0f && q.y == 0.0f) return 2.0f * std::atan2(q.z, q.w);
  return q.eulerAngles().z * Mathf::Deg2Rad;
}

// `target` moved by whole turns to lie nearest `current`, so a teleport never spins a body (or
// the joints on it) by a full turn.
float NearestTurn(float current, float target) { return target + kTwoPi * std::round((current - target) / kTwoPi); }

// Unknown values become dynamic, the same choice AddBody makes.
b2BodyType ToBox(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    default:
      return b2_dynamicBody;
  }
}

// Replaces only NaN and infinities. Negative values pass, so callers that need a floor of zero add
// std::max.
float Sanitised(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

// Keeps exits caused by one engine call until the call has finished changing the world.
class Group {
 public:
  // Declare it before the changes it covers. The destructor of the outermost group runs the
  // waiting exit handlers, so code after its scope may meet a world those handlers have changed.
  explicit Group(ContactTracker& t) : t_(t) { t_.BeginGroup(); }
  ~Group() { t_.EndGroup(); }
  Group(const Group&) = delete;
  Group& operator=(const Group&) = delete;

 private:
  ContactTracker& t_;
};

}  // namespace

// Reads the layer cached on the collider, so a change of the object's layer counts only once the
// fixed push or a new Attach has copied it. Fixtures without a collider collide with everything.
bool Physics2DModule::Filter::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  auto* a = reinterpret_cast<const Collider2D*>(fa->GetUserData().pointer);
  auto* b = reinterpret_cast<const Collider2D*>(fb->GetUserData().pointer);
  if (!a || !b) return true;
  return module_.LayersCollide(a->layer_, b->layer_);
}

// Box2D calls this for joints it destroys along with a body, not for an explicit DestroyJoint;
// that is why the methods below clear joint_ themselves after that call.
void Physics2DModule::Goodbyes::SayGoodbye(b2Joint* joint) {
  // A body of the joint left the world; the component waits to be rebuilt.
  if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) j->joint_ = nullptr;
}

Physics2DModule::Physics2DModule() : filter_(*this) {
  Vector2 g = Project::gravity2D();
  world_ = std::make_unique<b2World>(b2Vec2(g.x, g.y));
  world_->SetContactFilter(&filter_);
  world_->SetContactListener(&contacts_);
  world_->SetDestructionListener(&goodbyes_);
  // A static body at the origin without fixtures. Joints with no connected body hang on it, and
  // its local points equal world points.
  b2BodyDef def;
  def.type = b2_staticBody;
  ground_ = world_->CreateBody(&def);
  const auto& m = Project::collisionMatrix2D();
  for (int i = 0; i < 32; ++i) matrix_[i] = m[i];
  current_ = this;
}

// Clears only the components' references and sends no exits, since the whole world goes at once.
// The colliders' pair lists have to be emptied along with Reset, which discards the slots they
// index.
Physics2DModule::~Physics2DModule() {
  // Components outliving the world (they are deleted after the modules) must not touch it.
  for (Rigidbody2D* rb : bodies_) {
    rb->body_ = nullptr;
    rb->colliders_.clear();
  }
  for (Collider2D* c : colliders_) {
    c->fixtures_.clear();
    c->ownBody_ = nullptr;
    c->rigidbody_ = nullptr;
    c->inWorld_ = false;
    c->pairs_.clear();
  }
  for (Joint2D* j : joints_) {
    j->joint_ = nullptr;
    j->wanted_ = false;
  }
  contacts_.Reset();
  world_.reset();
  // Another module may have made itself current in the meantime.
  if (current_ == this) current_ = nullptr;
}

void Physics2DModule::OnStep(FrameStep step) {
  switch (step) {
    case FrameStep::InputPoll:
      // Blended poses are for drawing: from the start of a frame to its Interpolate step the
      // transforms show where the bodies are, so that the frame's fixed steps (and kinematic
      // bodies of the 3D layer that ride on these transforms) work on the bodies' own poses.
      if (anyInterpolated_) WriteInterpolated(1.0f);
      break;
    case FrameStep::FixedPushTransforms:
      PushTransforms(true);
      break;
    case FrameStep::FixedStep2D:
      Simulate(static_cast<float>(Runtime::Get().t.fixedDeltaTime));
      break;
    case FrameStep::FixedWriteBack:
      WriteBack();
      break;
    case FrameStep::FixedDispatch2D:
      DispatchContacts();
      break;
    case FrameStep::Interpolate:
      if (anyInterpolated_) {
        const Runtime::TimeState& t = Runtime::Get().t;
        // The share of a fixed step that has built up since the last one: 0.005 s in the
        // accumulator with steps of 0.02 s gives 0.25. A step length of 0 shows the newest pose.
        float alpha = t.fixedDeltaTime > 0 ? static_cast<float>(t.accumulator / t.fixedDeltaTime) : 1.0f;
        WriteInterpolated(std::clamp(alpha, 0.0f, 1.0f));
      }
      break;
    default:
      break;
  }
}

// ---- settings -----------------------------------------------------------------------------

Vector2 Physics2DModule::gravity() const {
  b2Vec2 g = world_->GetGravity();
  return Vector2(g.x, g.y);
}

void Physics2DModule::SetGravity(const Vector2& g) {
  if (!std::isfinite(g.x) || !std::isfinite(g.y)) {
    Log::Warning("Physics2D.gravity: ignored a non-finite value");
    return;
  }
  world_->SetGravity(b2Vec2(g.x, g.y));
  // Sleeping bodies are not integrated, so without this they would hang where they are under the
  // new gravity.
  for (Rigidbody2D* rb : bodies_)
    if (rb->body_) rb->body_->SetAwake(true);
}

void Physics2DModule::SetLayersCollide(int a, int b, bool collide) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::Warning("Physics2D.IgnoreLayerCollision: layers must be 0..31");
    return;
  }
  // The matrix stays symmetric, so the order of the two layers does not matter: for 3 and 5, bit 5
  // of entry 3 and bit 3 of entry 5 change together.
  uint32_t ma = 1u << a, mb = 1u << b;
  if (collide) {
    matrix_[a] |= mb;
    matrix_[b] |= ma;
  } else {
    matrix_[a] &= ~mb;
    matrix_[b] &= ~ma;
  }
  // Box2D re-checks flagged pairs in the next step: touching ones end there, others may meet.
  for (Collider2D* c : colliders_)
    if (c->layer_ == a || c->layer_ == b)
      for (b2Fixture* f : c->fixtures_) f->Refilter();
}

// ---- bodies -------------------------------------------------------------------------------

void Physics2DModule::AddBody(Rigidbody2D* rb) {
  if (rb->body_) return;
  if (rb->bodyType_ != RigidbodyType2D::Dynamic && rb->bodyType_ != RigidbodyType2D::Kinematic &&
      rb->bodyType_ != RigidbodyType2D::Static) {
    Log::Warning("Rigidbody2D.bodyType: unknown body type; using Dynamic", rb);
    rb->bodyType_ = RigidbodyType2D::Dynamic;
  }
  Transform* t = rb->transform();
  Vector3 p = t->position();
  Quaternion q = t->rotation();
  CacheKeptAxes(rb, p, q);
  b2BodyDef def;
  def.type = ToBox(rb->bodyType_);
  def.position.Set(p.x, p.y);
  def.angle = ZAngle(q);
  if (rb->bodyType_ != RigidbodyType2D::Static) {
    def.linearVelocity.Set(Sanitised(rb->velocity_.x, 0), Sanitised(rb->velocity_.y, 0));
    def.angularVelocity = Sanitised(rb->angularVelocity_, 0) * Mathf::Deg2Rad;
  }
  def.linearDamping = std::max(0.0f, Sanitised(rb->drag_, 0));
  def.angularDamping = std::max(0.0f, Sanitised(rb->angularDrag_, 0));
  def.gravityScale = Sanitised(rb->gravityScale_, 1);
  def.fixedRotation = rb->freezeRotation_;
  def.bullet = rb->collisionDetection_ == CollisionDetectionMode2D::Continuous;
  def.enabled = rb->simulated_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
  rb->body_ = world_->CreateBody(&def);
  rb->ownTransform_ = t;
  rb->lastStamp_ = t->changeStamp();
  // The remembered poses start out equal, so nothing is written back until the body moves and no
  // blend starts from an older place.
  rb->writtenX_ = rb->prevX_ = rb->shownX_ = p.x;
  rb->writtenY_ = rb->prevY_ = rb->shownY_ = p.y;
  rb->writtenAngle_ = rb->prevAngle_ = rb->shownAngle_ = def.angle;
  rb->writtenValid_ = true;
  rb->transformBlended_ = false;
  bodies_.push_back(rb);

  // Colliders that change owner stay in the world, so their pairs are judged after the next step
  // instead of sending exits now.
  Group group(contacts_);
  // Colliders below that had no nearer body now belong to this one.
  for (Collider2D* c : rb->gameObject()->GetComponentsInChildren<Collider2D>())
    if (c->inWorld_ && c->rigidbody_ != rb && FindOwner(c) == rb) {
      Detach(c, false);
      Attach(c);
    }
  // Attach has done this for adopted colliders, but a body without any still needs a mass.
  ApplyMass(rb);
  // Joints that were waiting for this body can be built now.
  for (Joint2D* j : joints_)
    if (!j->joint_) TryBuildJoint(j);
}

void Physics2DModule::RemoveBody(Rigidbody2D* rb) {
  if (!rb->body_) return;
  Group group(contacts_);
  // While this is set, FindOwner passes the body over and Detach skips its mass update.
  rb->leaving_ = true;
  b2Vec2 v = rb->body_->GetLinearVelocity();
  // Kept on the component so that a later AddBody starts with the same motion.
  rb->velocity_ = Vector2(v.x, v.y);
  rb->angularVelocity_ = rb->body_->GetAngularVelocity() * Mathf::Rad2Deg;
  // A copy, since Detach erases from rb->colliders_.
  std::vector<Collider2D*> attached = rb->colliders_;
  std::vector<Collider2D*> staying;
  for (Collider2D* c : attached) {
    // A collider that is still active outlives its body: it moves to the next body up the
    // hierarchy, or gets a static body of its own.
    bool stays = c->IsActiveAndEnabled() && !Pending(c);
    Detach(c, !stays);
    if (stays) staying.push_back(c);
  }
  world_->DestroyBody(rb->body_);  // joints on it say goodbye and wait
  rb->body_ = nullptr;
  rb->colliders_.clear();
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), rb), bodies_.end());
  rb->leaving_ = false;
  for (Collider2D* c : staying)
    if (c->inWorld_) Attach(c);
}

void Physics2DModule::ApplyMass(Rigidbody2D* rb) {
  b2Body* body = rb->body_;
  // Needed after each change to a dynamic body's fixtures or type: fixtures are created with
  // density 0, so Box2D's own mass reset would not find the colliders' densities.
  if (!body || body->GetType() != b2_dynamicBody) return;
  // Accumulated exactly as b2Body::ResetMassData does, so auto mass matches Box2D bit for bit.
  float mass = 0;
  b2Vec2 centre(0, 0);
  float inertia = 0;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    auto* c = reinterpret_cast<const Collider2D*>(f->GetUserData().pointer);
    float density = c ? c->density_ : 0;
    // Written this way so that NaN is skipped along with zero and negative densities.
    if (!(density > 0)) continue;
    b2MassData md;
    f->GetShape()->ComputeMass(&md, density);
    mass += md.mass;
    centre += md.mass * md.center;
    inertia += md.I;
  }
  if (mass > 0) centre *= 1.0f / mass;
  // A non-finite component in the override means that there is none.
  bool customCentre = std::isfinite(rb->centerOfMassOverride_.x) && std::isfinite(rb->centerOfMassOverride_.y);
  b2MassData out;
  out.center = customCentre ? b2Vec2(rb->centerOfMassOverride_.x, rb->centerOfMassOverride_.y) : centre;
  float wanted = rb->useAutoMass_ ? mass : Sanitised(rb->mass_, 1);
  // A dynamic body needs a positive mass: with no dense shape, or a set mass of 0 or less, it gets
  // 1.
  if (!(wanted > 0)) wanted = rb->useAutoMass_ && mass > 0 ? mass : 1;
  out.mass = wanted;
  if (rb->useAutoMass_ && !customCentre) {
    out.I = inertia;
  } else {
    // Inertia about the centre, scaled with the mass, then carried to the body origin.
    float central = inertia - mass * b2Dot(centre, centre);
    float scale = mass > 0 ? wanted / mass : 0;
    // Uses the parallel axis theorem both ways. Shapes of mass 2 with centre (1, 0) and inertia 3
    // have 3 - 2 * 1 = 1 about their centre. A wanted mass of 4 scales that to 2, and with the
    // same centre the inertia about the origin becomes 2 + 4 * 1 = 6.
    out.I = std::max(0.0f, central * scale) + wanted * b2Dot(out.center, out.center);
  }
  // Box2D asserts a positive inertia about the centre; it is recomputed here the same way.
  if (out.I > 0 && !(out.I - out.mass * b2Dot(out.center, out.center) > 0)) out.I = 0;
  body->SetMassData(&out);
}

void Physics2DModule::BodyTypeChanged(Rigidbody2D* rb) {
  if (!rb->body_) return;
  Group group(contacts_);
  // SetType also resets the body's mass data, hence the ApplyMass below.
  rb->body_->SetType(ToBox(rb->bodyType_));
  // Box2D dropped the body's contacts; whether they still touch shows after the next step.
  for (Collider2D* c : rb->colliders_) contacts_.ContactsLost(c, true);
  ApplyMass(rb);
  if (rb->bodyType_ == RigidbodyType2D::Static) {
    // Box2D stops a body that becomes static; the component's copy follows.
    rb->velocity_ = Vector2();
    rb->angularVelocity_ = 0;
  }
}

void Physics2DModule::BodySimulatedChanged(Rigidbody2D* rb) {
  if (!rb->body_) return;
  Group group(contacts_);
  // Box2D destroys the contacts of a disabled body, and these count as real exits although the
  // colliders stay in the world. Enabling needs no such call, since new contacts begin in the next
  // step.
  rb->body_->SetEnabled(rb->simulated_);
  if (!rb->simulated_)
    for (Collider2D* c : rb->colliders_) contacts_.ContactsLost(c, false);
}

void Physics2DModule::Teleport(Rigidbody2D* rb) {
  Transform* t = rb->transform();
  rb->lastStamp_ = t->changeStamp();
  if (!rb->body_) return;
  Vector3 p = t->position();
  Quaternion q = t->rotation();
  CacheKeptAxes(rb, p, q);
  // ZAngle knows no whole turns beyond its range, while a body's angle accumulates them. For a
  // body at 6.2 and a target of 0.1, the difference of 6.1 rounds to one turn and gives 6.383, a
  // small move.
  float angle = NearestTurn(rb->body_->GetAngle(), ZAngle(q));
  rb->body_->SetTransform(b2Vec2(p.x, p.y), angle);
  if (rb->bodyType_ != RigidbodyType2D::Static) rb->body_->SetAwake(true);
  // Resets the blend's starting pose as well, so an interpolated body jumps to the new place
  // instead of sliding there.
  rb->writtenX_ = rb->prevX_ = rb->shownX_ = p.x;
  rb->writtenY_ = rb->prevY_ = rb->shownY_ = p.y;
  rb->writtenAngle_ = rb->prevAngle_ = rb->shownAngle_ = angle;
  rb->writtenValid_ = true;
  rb->transformBlended_ = false;
}

// ---- colliders ----------------------------------------------------------------------------

bool Physics2DModule::Pending(const Collider2D* c) {
  return c->IsPendingDestroy() || c->gameObject()->IsPendingDestroy();
}

Rigidbody2D* Physics2DModule::FindOwner(const Collider2D* c) const {
  // Starts at the collider's own object, so a body there wins over one on a parent. AddBody and
  // RemoveBody rely on the tests below to hand colliders from one owner to another.
  for (Transform* t = c->transform(); t; t = t->parent()) {
    Rigidbody2D* rb = t->gameObject()->GetComponent<Rigidbody2D>();
    if (rb && rb->body_ && !rb->leaving_ && !rb->IsPendingDestroy()) return rb;
  }
  return nullptr;
}

// Places the collider in its body's frame, which has rotation but no scale; scale and skew stay in
// the matrix and go into the shapes. Example: a body at (10, 0) turned 90 degrees and a collider
// at (10, 2) give dx = 0 and dy = 2, hence tx = 2 and ty = 0.
Affine2 Physics2DModule::ToBody(const Collider2D* c) const {
  const Matrix4x4& w = c->transform()->localToWorldMatrix();
  float bx, by, theta;
  if (c->rigidbody_) {
    Transform* bt = c->rigidbody_->transform();
    Vector3 bp = bt->position();
    bx = bp.x;
    by = bp.y;
    theta = ZAngle(bt->rotation());
  } else {
    // Without a rigidbody the frame is the collider's own position and rotation. Moving or turning
    // it about z then leaves the result the same; scale or skew changes it.
    bx = w.m[12];
    by = w.m[13];
    theta = ZAngle(c->transform()->rotation());
  }
  float cs = std::cos(theta), sn = std::sin(theta);
  float dx = w.m[12] - bx, dy = w.m[13] - by;
  Affine2 m;
  m.a = cs * w.m[0] + sn * w.m[1];
  m.b = cs * w.m[4] + sn * w.m[5];
  m.c = -sn * w.m[0] + cs * w.m[1];
  m.d = -sn * w.m[4] + cs * w.m[5];
  m.tx = cs * dx + sn * dy;
  m.ty = -sn * dx + cs * dy;
  return m;
}

void Physics2DModule::AddCollider(Collider2D* c) {
  // Adding twice does nothing, so a collider cannot get a second set of fixtures.
  if (std::find(colliders_.begin(), colliders_.end(), c) != colliders_.end()) return;
  c->ownTransform_ = c->transform();
  colliders_.push_back(c);
  Attach(c);
}

void Physics2DModule::RemoveCollider(Collider2D* c) {
  auto it = std::find(colliders_.begin(), colliders_.end(), c);
  if (it == colliders_.end()) return;
  Group group(contacts_);
  colliders_.erase(it);
  if (c->inWorld_) Detach(c, true);
}

void Physics2DModule::RebuildCollider(Collider2D* c) {
  if (!c->inWorld_) return;
  Group group(contacts_);
  BuildFixtures(c, true);
  if (c->rigidbody_) ApplyMass(c->rigidbody_);
}

void Physics2DModule::ReinsertCollider(Collider2D* c) {
  if (!c->inWorld_) return;
  // Unlike RebuildCollider, this ends the contacts: told pairs get their exit when the group
  // closes, and touching again brings a new enter.
  Group group(contacts_);
  Detach(c, true);
  Attach(c);
}

// Expects a collider without fixtures, as when new or after Detach. The owner or the static body
// is set first because BuildFixtures and ToBody read it.
void Physics2DModule::Attach(Collider2D* c) {
  Rigidbody2D* owner = FindOwner(c);
  Transform* t = c->transform();
  c->rigidbody_ = owner;
  c->layer_ = c->gameObject()->layer();
  if (owner) {
    owner->colliders_.push_back(c);
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    Vector3 p = t->position();
    def.position.Set(p.x, p.y);
    def.angle = ZAngle(t->rotation());
    c->ownBody_ = world_->CreateBody(&def);
  }
  c->lastStamp_ = t->changeStamp();
  c->inWorld_ = true;
  BuildFixtures(c, false);
  if (owner) ApplyMass(owner);
}

void Physics2DModule::Detach(Collider2D* c, bool leaving) {
  // The order matters: destroying the fixtures lowers the pair counts through EndContact,
  // ContactsLost then judges the pairs, and the owner is cleared only afterwards because exit
  // events record it.
  DestroyFixtures(c);
  contacts_.ContactsLost(c, !leaving);
  if (Rigidbody2D* rb = c->rigidbody_) {
    rb->colliders_.erase(std::remove(rb->colliders_.begin(), rb->colliders_.end(), c), rb->colliders_.end());
    c->rigidbody_ = nullptr;
    if (!rb->leaving_) ApplyMass(rb);
  }
  if (c->ownBody_) {
    world_->DestroyBody(c->ownBody_);
    c->ownBody_ = nullptr;
  }
  // With leaving false the collider still counts as in the world, and the caller has to Attach it
  // again.
  if (leaving) c->inWorld_ = false;
}

void Physics2DModule::DestroyFixtures(Collider2D* c) {
  for (b2Fixture* f : c->fixtures_) f->GetBody()->DestroyFixture(f);
  c->fixtures_.clear();
}

void Physics2DModule::BuildFixtures(Collider2D* c, bool replacing) {
  shapes_.Clear();
  Affine2 m = ToBody(c);
  // Tested before anything is destroyed, so a failed replacement leaves the old fixtures in place.
  // toBody_ keeps its old value too, which lets ColliderMoved try again when the transform next
  // changes. The warning comes once per collider.
  if (!c->BuildShapes(m, shapes_) || shapes_.count() == 0) {
    if (!c->warnedDegenerate_) {
      c->warnedDegenerate_ = true;
      Log::Warning(c->GetClass().name + ": the shape is degenerate; keeping its last valid form", c);
    }
    return;
  }
  if (replacing) {
    DestroyFixtures(c);
    contacts_.ContactsLost(c, true);
  }
  b2Body* body = c->rigidbody_ ? c->rigidbody_->body_ : c->ownBody_;
  if (!body) return;
  b2FixtureDef fd;
  fd.friction = std::max(0.0f, Sanitised(c->friction_, 0.4f));
  fd.restitution = std::max(0.0f, Sanitised(c->bounciness_, 0));
  fd.density = 0;  // masses are set by ApplyMass
  fd.isSensor = c->isTrigger_;
  fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
  for (int i = 0; i < shapes_.count(); ++i) {
    // CreateFixture clones the shape, so the shared buffer can be reused for the next collider.
    fd.shape = shapes_.shape(i);
    c->fixtures_.push_back(body->CreateFixture(&fd));
  }
  m.StoreTo(c->toBody_);
}

void Physics2DModule::ColliderMoved(Collider2D* c) {
  Transform* t = c->transform();
  c->lastStamp_ = t->changeStamp();
  Rigidbody2D* owner = FindOwner(c);
  // A new parent, or a body added or removed above, can give the collider another owner; its pairs
  // then wait for the next step as after a rebuild.
  if (owner != c->rigidbody_) {
    Group group(contacts_);
    Detach(c, false);
    Attach(c);
    return;
  }
  if (c->ownBody_) {
    Vector3 p = t->position();
    c->ownBody_->SetTransform(b2Vec2(p.x, p.y), NearestTurn(c->ownBody_->GetAngle(), ZAngle(t->rotation())));
  }
  // A collider carried along by its body has a new stamp but the same placement, and so keeps its
  // fixtures and contacts. The tolerance absorbs rounding in the matrices.
  if (!ToBody(c).NearlyEquals(c->toBody_)) {
    BuildFixtures(c, true);
    if (c->rigidbody_) ApplyMass(c->rigidbody_);
  }
}

// ---- joints -------------------------------------------------------------------------------

void Physics2DModule::AddJoint(Joint2D* j) {
  // A wanted joint with a null joint_ is waiting; AddBody and the fixed push try it again.
  j->wanted_ = true;
  if (std::find(joints_.begin(), joints_.end(), j) == joints_.end()) joints_.push_back(j);
  TryBuildJoint(j);
}

void Physics2DModule::RemoveJoint(Joint2D* j) {
  j->wanted_ = false;
  if (j->joint_) {
    world_->DestroyJoint(j->joint_);
    j->joint_ = nullptr;
  }
  joints_.erase(std::remove(joints_.begin(), joints_.end(), j), joints_.end());
}

void Physics2DModule::RebuildJoint(Joint2D* j) {
  if (j->joint_) {
    world_->DestroyJoint(j->joint_);
    j->joint_ = nullptr;
  }
  TryBuildJoint(j);
}

void Physics2DModule::TryBuildJoint(Joint2D* j) {
  if (!j->wanted_ || j->joint_) return;
  Rigidbody2D* own = j->GetComponent<Rigidbody2D>();
  if (!own || !own->body_) return;
  Rigidbody2D* connected = nullptr;
  b2Body* other = ground_;
  // An id of 0 means no connected body, and the joint goes to the ground. A handle that is set but
  // dead, or a body not yet in the world, makes the joint wait instead.
  if (j->connectedBody_.id() != 0) {
    connected = j->connectedBody_.Get();
    if (!connected || !connected->body_) return;
    if (connected == own) return;
    other = connected->body_;
  }
  // Anchors are taken from the transforms, so the bodies must stand where their transforms are.
  if (own->transform()->changeStamp() != own->lastStamp_) Teleport(own);
  if (connected && connected->transform()->changeStamp() != connected->lastStamp_) Teleport(connected);
  Vector3 wa = j->transform()->TransformPoint(Vector3(j->anchor_.x, j->anchor_.y, 0));
  b2Vec2 worldA(wa.x, wa.y), worldB;
  if (j->autoConfigureConnectedAnchor_) {
    worldB = worldA;
    // The stored anchor is local to the connected body, or a world point when there is none. An
    // unturned, unscaled object at (1, 0) with anchor (0, 1) gives the world point (1, 1).
    j->connectedAnchor_ = connected ? Vector2(connected->transform()->InverseTransformPoint(wa)) : Vector2(wa.x, wa.y);
  } else if (connected) {
    Vector3 wb = connected->transform()->TransformPoint(Vector3(j->connectedAnchor_.x, j->connectedAnchor_.y, 0));
    worldB.Set(wb.x, wb.y);
  } else {
    worldB.Set(j->connectedAnchor_.x, j->connectedAnchor_.y);
  }
  b2Joint* joint =
      j->CreateJoint(*world_, own->body_, other, own->body_->GetLocalPoint(worldA), other->GetLocalPoint(worldB));
  if (!joint) return;
  // Lets SayGoodbye find the component when a body takes the joint with it.
  joint->GetUserData().pointer = reinterpret_cast<uintptr_t>(j);
  j->joint_ = joint;
}

// ---- the step -----------------------------------------------------------------------------

void Physics2DModule::PushTransforms(bool fixedStep) {
  if (fixedStep) {
    // What was marked for destroy leaves the world now; its exits go to this step's dispatch,
    // while it still exists.
    contacts_.SetDeferring(true);
    // Collected first, because the removals erase from the lists being walked.
    scratchColliders_.clear();
    for (Collider2D* c : colliders_)
      if (Pending(c)) scratchColliders_.push_back(c);
    for (Collider2D* c : scratchColliders_) RemoveCollider(c);
    scratchBodies_.clear();
    for (Rigidbody2D* rb : bodies_)
      if (rb->IsPendingDestroy()) scratchBodies_.push_back(rb);
    for (Rigidbody2D* rb : scratchBodies_) RemoveBody(rb);
    contacts_.SetDeferring(false);
    for (Collider2D* c : colliders_) {
      int layer = c->gameObject()->layer();
      if (c->inWorld_ && layer != c->layer_) {
        // The filter reads the cached layer, so it is updated before Refilter makes Box2D ask
        // again.
        c->layer_ = layer;
        for (b2Fixture* f : c->fixtures_) f->Refilter();
      }
    }
  }
  // A query push with no transform changed anywhere since the last push (and no body placed at
  // its transform every push) finds nothing to move.
  const uint64_t issued = Transform::LastIssuedStamp();
  const bool unchanged = issued == pushedStamp_ && !anyFollowing_;
  pushedStamp_ = issued;
  if (unchanged && !fixedStep) return;
  for (Rigidbody2D* rb : bodies_)
    if (rb->following_ || rb->ownTransform_->changedSince(rb->lastStamp_)) Teleport(rb);
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider2D* c = colliders_[i];
    if (c->inWorld_ && c->ownTransform_->changedSince(c->lastStamp_)) ColliderMoved(c);
  }
  if (fixedStep)
    for (Joint2D* j : joints_)
      if (j->wanted_ && !j->joint_) TryBuildJoint(j);
}

void Physics2DModule::Simulate(float seconds) {
  // Zero, negative and NaN lengths stop here, before the division. Move targets then stay set for
  // the next real step.
  if (!(seconds > 0)) return;
  float inv = 1.0f / seconds;
  for (Rigidbody2D* rb : bodies_) {
    b2Body* body = rb->body_;
    if (!body) continue;
    // The pose before the step is where blending starts.
    if (rb->interpolation_ == RigidbodyInterpolation2D::Interpolate) {
      rb->prevX_ = body->GetPosition().x;
      rb->prevY_ = body->GetPosition().y;
      rb->prevAngle_ = body->GetAngle();
    }
    rb->movedByTarget_ = false;
    // A move target is reached by velocity, so the body meets what lies in its way: from x = 1 to
    // 1.2 in 0.02 s takes 0.2 * 50 = 10 units per second. The former velocities are saved to be
    // put back after the step.
    if ((rb->hasMoveTarget_ || rb->hasMoveRotation_) && rb->bodyType_ != RigidbodyType2D::Static) {
      b2Vec2 v = body->GetLinearVelocity();
      rb->savedVx_ = v.x;
      rb->savedVy_ = v.y;
      rb->savedW_ = body->GetAngularVelocity();
      if (rb->hasMoveTarget_)
        body->SetLinearVelocity(inv * (b2Vec2(rb->moveTarget_.x, rb->moveTarget_.y) - body->GetPosition()));
      if (rb->hasMoveRotation_) body->SetAngularVelocity(inv * (rb->moveRotation_ * Mathf::Deg2Rad - body->GetAngle()));
      body->SetAwake(true);
      rb->movedByTarget_ = true;
    }
    rb->hasMoveTarget_ = rb->hasMoveRotation_ = false;
  }
  // Tells EndContact that contacts ending now belong to the step and are to be listed for
  // Dispatch.
  contacts_.SetInStep(true);
  world_->Step(seconds, kVelocityIterations, kPositionIterations);
  contacts_.SetInStep(false);
  for (Rigidbody2D* rb : bodies_)
    if (rb->movedByTarget_ && rb->body_) {
      // Put back before AfterStep, which reads velocities for the stay events. Otherwise the speed
      // used to reach the target would show there and carry on into the next step.
      rb->body_->SetLinearVelocity(b2Vec2(rb->savedVx_, rb->savedVy_));
      rb->body_->SetAngularVelocity(rb->savedW_);
    }
  contacts_.AfterStep(*world_);
}

void Physics2DModule::WriteBack() { WritePoses(false, 0); }

void Physics2DModule::WriteInterpolated(float alpha) { WritePoses(true, alpha); }

void Physics2DModule::CacheKeptAxes(Rigidbody2D* rb, const Vector3& position, const Quaternion& rotation) {
  // The simulation knows only x, y and the z angle. Depth and the tilt about x and y are kept here
  // for WritePose to put back.
  rb->depth_ = position.z;
  rb->turnsAboutZOnly_ = rotation.x == 0.0f && rotation.y == 0.0f;
  if (!rb->turnsAboutZOnly_) {
    Vector3 e = rotation.eulerAngles();
    rb->eulerX_ = e.x;
    rb->eulerY_ = e.y;
  }
}

void Physics2DModule::WritePose(Rigidbody2D* rb, float x, float y, float angle, float c, float s) {
  Quaternion turned;
  if (rb->turnsAboutZOnly_) {
    // The half-angle rotation from the cosine and sine Box2D already holds.
    if (c >= 0) {
      // With h half the angle, cos(h) = sqrt((1 + c) / 2) and sin(h) = s / (2 * cos(h)). A quarter
      // turn, c = 0 and s = 1, gives w = z = 0.7071. The two branches make sure the divisor is
      // never near zero: a half turn, c = -1 and s = 0, takes the other one and gives z = 1, w =
      // 0.
      float w = std::sqrt(0.5f * (1 + c));
      turned = Quaternion(0, 0, s / (2 * w), w);
    } else {
      float z = std::copysign(std::sqrt(0.5f * (1 - c)), s);
      turned = Quaternion(0, 0, z, s / (2 * z));
    }
  } else {
    turned = Quaternion::Euler(rb->eulerX_, rb->eulerY_, angle * Mathf::Rad2Deg);
  }
  Transform* t = rb->ownTransform_;
  t->SetWorldPoseSilently(Vector3(x, y, rb->depth_), turned);
  // The module's own write must not look like movement by code to the next push.
  rb->lastStamp_ = t->changeStamp();
  rb->shownX_ = x;
  rb->shownY_ = y;
  rb->shownAngle_ = angle;
}

// Serves two passes. The write-back decides which bodies may be written, copies velocities and
// writes the stepped poses; the blending pass reuses that decision and touches only interpolated
// bodies.
void Physics2DModule::WritePoses(bool interpolated, float alpha) {
  // Transforms moved by code since the last push are left alone: the next push teleports them.
  for (Rigidbody2D* rb : bodies_) {
    // Noted for all bodies before the first write, since writing a parent also changes its
    // children's stamps.
    rb->stampMovedByCode_ = rb->ownTransform_->changedSince(rb->lastStamp_);
    for (Collider2D* c : rb->colliders_) c->stampMovedByCode_ = c->ownTransform_->changedSince(c->lastStamp_);
  }
  bool anyInterpolated = false;
  if (!interpolated) anyFollowing_ = false;
  for (Rigidbody2D* rb : bodies_) {
    b2Body* body = rb->body_;
    if (!body) continue;
    if (!interpolated) {
      bool writable = false;
      rb->following_ = false;
      if (body->IsEnabled()) {
        switch (rb->bodyType_) {
          case RigidbodyType2D::Dynamic:
            writable = true;
            break;
          case RigidbodyType2D::Kinematic:
            // A kinematic body at rest is left to its transform. A moving one that follows the
            // hierarchy is not written either, because each push places it from the transform.
            writable =
                rb->movedByTarget_ || body->GetLinearVelocity().LengthSquared() > 0 || body->GetAngularVelocity() != 0;
            rb->following_ = writable && Physics2D::followsHierarchy && Physics2D::followsHierarchy(rb->transform());
            if (rb->following_) writable = false;
            anyFollowing_ = anyFollowing_ || rb->following_;
            break;
          case RigidbodyType2D::Static:
            break;
        }
      }
      // A pose set by code is written once whatever the body type, even for a static or disabled
      // body; the flag is cleared after that write.
      writable = writable || rb->poseSetByCode_;
      rb->writable_ = writable;
      // Done before the skip below, so the velocities stay current even when the transform is left
      // alone.
      if (rb->bodyType_ != RigidbodyType2D::Static) {
        b2Vec2 v = body->GetLinearVelocity();
        rb->velocity_ = Vector2(v.x, v.y);
        rb->angularVelocity_ = body->GetAngularVelocity() * Mathf::Rad2Deg;
      }
    }
    if (!rb->writable_ || rb->stampMovedByCode_) continue;
    const b2Vec2& p = body->GetPosition();
    float angle = body->GetAngle();
    bool blend =
        rb->interpolation_ == RigidbodyInterpolation2D::Interpolate && rb->bodyType_ != RigidbodyType2D::Static;
    anyInterpolated = anyInterpolated || blend;
    if (interpolated) {
      if (!blend) continue;
      // Shows a pose between the last two steps: from 1 to 2 with alpha 0.25 gives 1.25. The
      // written values keep the stepped pose, and the flag tells the next write-back that the
      // transform differs from it.
      WritePose(rb, rb->prevX_ + (p.x - rb->prevX_) * alpha, rb->prevY_ + (p.y - rb->prevY_) * alpha,
                rb->prevAngle_ + (angle - rb->prevAngle_) * alpha);
      rb->transformBlended_ = true;
      continue;
    }
    // Resting bodies cost no write. Exact comparison works because the remembered values are the
    // body's own floats. A blended transform is rewritten even if the body has not moved.
    bool moved = !rb->writtenValid_ || p.x != rb->writtenX_ || p.y != rb->writtenY_ || angle != rb->writtenAngle_;
    if (!moved && !rb->transformBlended_ && !rb->poseSetByCode_) continue;
    const b2Rot& q = body->GetTransform().q;
    WritePose(rb, p.x, p.y, angle, q.c, q.s);
    rb->writtenX_ = p.x;
    rb->writtenY_ = p.y;
    rb->writtenAngle_ = angle;
    rb->writtenValid_ = true;
    rb->transformBlended_ = false;
    rb->poseSetByCode_ = false;
  }
  // Settled by the write-back alone; OnStep uses it to skip the blending passes.
  if (!interpolated) anyInterpolated_ = anyInterpolated;
  // A write moves the children of the written transform too: bodies below that show their own
  // pose get it back (deepest last), and colliders below keep their place relative to their body.
  for (int pass = 0; pass < 8; ++pass) {
    bool again = false;
    for (Rigidbody2D* rb : bodies_)
      if (rb->body_ && rb->writable_ && !rb->stampMovedByCode_ && rb->ownTransform_->changedSince(rb->lastStamp_)) {
        WritePose(rb, rb->shownX_, rb->shownY_, rb->shownAngle_);
        again = true;
      }
    if (!again) break;
  }
  // Without this, the next push would take motion caused by the body for movement of its colliders
  // and check them again. Those moved by code keep their old stamp, so that push still handles
  // them.
  for (Rigidbody2D* rb : bodies_)
    for (Collider2D* c : rb->colliders_)
      if (!c->stampMovedByCode_) c->lastStamp_ = c->ownTransform_->changeStamp();
}

}  // namespace eng
