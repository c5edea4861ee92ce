// Colliders: shape keys and shapes, attaching to a body or an object of their own, pose
// updates and removal.
#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/transform.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/internal/module_math.h"
#include "engine/physics3d/internal/physics3d_module.h"
#include "engine/physics3d/internal/shape_inputs.h"
#include "engine/physics3d/rigidbody.h"

namespace eng {

using namespace phys3d;

namespace {

// Turns colliders into Bullet shapes and places each in a body's compound or in a collision object
// of its own. Attach finds the owner, builds the shape from a key of its scaled numbers, works out
// its pose and files it: solid colliders with a body join the compound, triggers and static
// colliders get an object. Detach undoes this and has to run before the owner changes or the state
// goes. A key already built or already tried is not built again, and a collider whose new shape
// fails keeps its last valid one.
constexpr float kHullMargin = 0.01f;

}  // namespace

// The numbers compare by their bits, so a key holding NaN equals itself and a failed attempt is
// recognised in `triedKey`. Zero and minus zero differ, which costs one extra rebuild.
bool ShapeKey::operator==(const ShapeKey& o) const {
  return kind == o.kind && hull == o.hull && mesh == o.mesh && std::memcmp(p, o.p, sizeof(p)) == 0;
}

ShapeKey Physics3DModule::MakeKey(const Collider* c, const Vector3& scale, bool hull) const {
  ShapeKey k;
  k.kind = static_cast<int>(c->kind());
  k.hull = hull;
  Vector3 s = Abs(scale);
  auto setCenter = [&](const Vector3& center) {
    // The centre takes the signed scale, the sizes its absolute value. A box centred at (1, 0, 0)
    // under scale (-2, 1, 1) moves to (-2, 0, 0) and is twice as wide.
    Vector3 sc = Vector3::Scale(center, scale);
    k.p[0] = sc.x;
    k.p[1] = sc.y;
    k.p[2] = sc.z;
  };
  switch (c->kind()) {
    case Collider::Kind::Box: {
      auto* b = static_cast<const BoxCollider*>(c);
      setCenter(b->center());
      Vector3 size = Vector3::Scale(Abs(b->size()), s);
      k.p[3] = size.x;
      k.p[4] = size.y;
      k.p[5] = size.z;
      break;
    }
    case Collider::Kind::Sphere: {
      auto* sp = static_cast<const SphereCollider*>(c);
      setCenter(sp->center());
      k.p[3] = sp->radius() * std::max(s.x, std::max(s.y, s.z));
      break;
    }
    case Collider::Kind::Capsule: {
      auto* cap = static_cast<const CapsuleCollider*>(c);
      setCenter(cap->center());
      int dir = cap->direction();
      float axisScale = dir == 0 ? s.x : (dir == 2 ? s.z : s.y);
      // The radius grows with the larger of the two axes across the capsule, the height with the
      // axis along it. On y, radius 0.5 and height 2 under scale (2, 3, 1) give 1 and 6.
      float other = dir == 0 ? std::max(s.y, s.z) : (dir == 2 ? std::max(s.x, s.y) : std::max(s.x, s.z));
      k.p[3] = cap->radius() * other;
      k.p[4] = cap->height() * axisScale;
      k.p[5] = static_cast<float>(dir);
      break;
    }
    case Collider::Kind::Mesh: {
      auto* mc = static_cast<const MeshCollider*>(c);
      // The scale keeps its sign so that a mirrored object mirrors its mesh. The revision stands
      // for the vertices and triangles, which are not compared themselves.
      k.p[3] = scale.x;
      k.p[4] = scale.y;
      k.p[5] = scale.z;
      k.mesh = mc->meshRevision();
      break;
    }
    case Collider::Kind::Wheel:
      break;
  }
  return k;
}

void Physics3DModule::RecordShapeInputs(ColliderState* cs) const {
  cs->inputs = ReadShapeInputs(cs);
  cs->inputsValid = true;
}

// True means there is nothing to build. That includes a key that was tried and failed, since the
// same numbers would fail again.
bool Physics3DModule::ShapeKeyCurrent(ColliderState* cs) const {
  ShapeKey want = DesiredKey(cs);
  if (!(want == cs->key) && !(want == cs->triedKey)) return false;
  RecordShapeInputs(cs);
  return true;
}

// Reads the owner and the scale from the state, so both must be set beforehand, as Attach does.
ShapeKey Physics3DModule::DesiredKey(const ColliderState* cs) const {
  const Collider* c = cs->collider;
  // Only static colliders keep a triangle mesh; bodies collide with its convex hull.
  bool hull =
      c->kind() == Collider::Kind::Mesh && (static_cast<const MeshCollider*>(c)->convex() || cs->owner != nullptr);
  return MakeKey(c, cs->scale, hull);
}

// Returns whether the collider has a shape to use, be it the new one or the last valid one. `key`
// changes on success, `triedKey` on each attempt.
bool Physics3DModule::RebuildShape(ColliderState* cs) {
  const Collider* c = cs->collider;
  ShapeKey key = DesiredKey(cs);
  bool hull = key.hull;
  if (cs->shape && key == cs->key) return true;
  if (key == cs->triedKey) return cs->shape != nullptr;
  cs->triedKey = key;
  // The changed kind matches no case below, so no shape is made. `triedKey` was stored before this
  // and still equals the same input next time.
  for (float v : key.p)
    if (!std::isfinite(v)) key.kind = -2;

  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<MeshData> mesh;
  float volume = 0;
  btVector3 unit(0, 0, 0), centroid(0, 0, 0);
  // Takes half extents; `unit` is the inertia per kilogram. Half extents (1, 2, 3) give volume 48
  // and (4 + 9) / 3 ≈ 4.33 about x.
  auto boxMass = [&](const btVector3& h) {
    volume = 8 * h.x() * h.y() * h.z();
    unit = btVector3((h.y() * h.y() + h.z() * h.z()) / 3, (h.x() * h.x() + h.z() * h.z()) / 3,
                     (h.x() * h.x() + h.y() * h.y()) / 3);
  };
  switch (key.kind) {
    case static_cast<int>(Collider::Kind::Box): {
      btVector3 half(key.p[3] * 0.5f, key.p[4] * 0.5f, key.p[5] * 0.5f);
      // One positive edge is enough, so a flat box is accepted. Its volume is 0, and it carries no
      // weight in ComputeMass.
      if (half.x() > 0 || half.y() > 0 || half.z() > 0) {
        auto box = std::make_unique<btBoxShape>(half);
        boxMass(box->getHalfExtentsWithMargin());
        shape = std::move(box);
      }
      break;
    }
    case static_cast<int>(Collider::Kind::Sphere): {
      float r = key.p[3];
      if (r > 0) {
        shape = std::make_unique<btSphereShape>(r);
        volume = 4.0f / 3.0f * Mathf::PI * r * r * r;
        unit = btVector3(0.4f * r * r, 0.4f * r * r, 0.4f * r * r);
      }
      break;
    }
    case static_cast<int>(Collider::Kind::Capsule): {
      float r = key.p[3];
      int dir = static_cast<int>(key.p[5]);
      if (r > 0 && dir >= 0 && dir <= 2) {
        // Bullet measures a capsule between the centres of its caps: height 2 with radius 0.5
        // gives 1. A height below the diameter gives 0, which is a sphere.
        float h = std::max(0.0f, key.p[4] - 2 * r);
        if (dir == 0)
          shape = std::make_unique<btCapsuleShapeX>(r, h);
        else if (dir == 2)
          shape = std::make_unique<btCapsuleShapeZ>(r, h);
        else
          shape = std::make_unique<btCapsuleShape>(r, h);
        float vc = Mathf::PI * r * r * h, vh = 4.0f / 3.0f * Mathf::PI * r * r * r;
        volume = vc + vh;
        // The mass is shared between the cylinder and the two caps by volume. The last terms of
        // `perp` account for the caps sitting away from the middle; with h = 0 both results come
        // down to the sphere's 0.4 r².
        float fc = vc / volume, fh = vh / volume;
        float axial = fc * r * r / 2 + fh * 0.4f * r * r;
        float perp = fc * (h * h / 12 + r * r / 4) + fh * (0.4f * r * r + h * h / 4 + 3 * h * r / 8);
        unit = btVector3(perp, perp, perp);
        unit[dir] = axial;
      }
      break;
    }
    case static_cast<int>(Collider::Kind::Mesh): {
      auto* mc = static_cast<const MeshCollider*>(c);
      const auto& verts = mc->vertices();
      const auto& tris = mc->triangles();
      bool ok = verts.size() >= 3 && tris.size() >= 3 && tris.size() % 3 == 0;
      for (const Vector3& v : verts) ok = ok && v.IsFinite();
      // Bullet reads vertices by these indices without checking them, so one out of range rejects
      // the whole mesh.
      for (uint32_t i : tris) ok = ok && i < verts.size();
      if (!ok) break;
      btVector3 sc(key.p[3], key.p[4], key.p[5]);
      if (hull) {
        std::vector<btVector3> pts;
        pts.reserve(verts.size());
        for (const Vector3& v : verts) pts.push_back(Bt(v) * sc);
        btConvexHullComputer hc;
        hc.compute(&pts[0].x(), sizeof(btVector3), static_cast<int>(pts.size()), 0, 0);
        // Fewer than three hull points means the vertices lie on a line or in one spot.
        if (hc.vertices.size() < 3) break;
        auto h = std::make_unique<btConvexHullShape>();
        for (int i = 0; i < hc.vertices.size(); ++i) h->addPoint(hc.vertices[i], false);
        h->recalcLocalAabb();
        h->setMargin(kHullMargin);
        btVector3 mn, mx;
        h->getAabb(btTransform::getIdentity(), mn, mx);
        centroid = (mn + mx) * 0.5f;
        // A hull weighs as its bounding box, margin included: volume, inertia and centroid are the
        // box's. This is why the margin is set before getAabb.
        boxMass((mx - mn) * 0.5f);
        shape = std::move(h);
      } else {
        mesh = std::make_unique<MeshData>();
        mesh->vertices.reserve(verts.size());
        for (const Vector3& v : verts) mesh->vertices.push_back(Bt(v) * sc);
        mesh->indices.assign(tris.begin(), tris.end());
        // The array stores pointers into `vertices` and `indices`, so both are filled first and
        // MeshData has to live as long as the shape. No volume is set, because this branch serves
        // static colliders.
        mesh->array = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(mesh->indices.size() / 3), mesh->indices.data(), static_cast<int>(3 * sizeof(int)),
            static_cast<int>(mesh->vertices.size()), mesh->vertices[0].m_floats, static_cast<int>(sizeof(btVector3)));
        shape = std::make_unique<btBvhTriangleMeshShape>(mesh->array.get(), true);
      }
      break;
    }
    default:
      break;
  }
  // A mesh collider that has not been given its mesh gets no shape, but no warning either.
  bool notGivenYet = c->kind() == Collider::Kind::Mesh && static_cast<const MeshCollider*>(c)->vertices().empty() &&
                     static_cast<const MeshCollider*>(c)->triangles().empty();
  if (!shape) {
    if (!cs->warnedDegenerate && !notGivenYet) {
      Log::Warning(cs->shape ? "collider shape is degenerate; keeping its last valid form"
                             : "collider shape is degenerate; it takes no part in physics until fixed",
                   c);
      cs->warnedDegenerate = true;
    }
    return cs->shape != nullptr;
  }
  shape->setUserPointer(cs);
  // The old shape stays alive until the caller has replaced every reference to it.
  cs->shape.swap(shape);
  cs->mesh.swap(mesh);
  cs->key = key;
  cs->volume = volume;
  cs->unitInertia = unit;
  cs->centroid = centroid;
  Vector3 sc = Vector3(key.p[0], key.p[1], key.p[2]);
  // Bullet's box, sphere and capsule are centred on their origin, so the collider's centre goes
  // into this transform. Mesh vertices already carry their position and scale.
  cs->shapeLocal =
      btTransform(btQuaternion::getIdentity(), c->kind() == Collider::Kind::Mesh ? btVector3(0, 0, 0) : Bt(sc));
  return true;
}

// For an owned collider the pose is relative to the owner's object, not the body frame; without an
// owner it is in world space. The links record the local poses it was made from, for
// LocalPoseCurrent to compare.
void Physics3DModule::UpdateLocalPose(ColliderState* cs) {
  Transform* t = cs->collider->transform();
  btTransform objectPose = ObjectWorldPose(t);
  cs->linkCount = -1;
  if (cs->owner) {
    const Transform* ownerT = cs->owner->rb->transform();
    btTransform ownerPose = ObjectWorldPose(ownerT);
    cs->local = ownerPose.inverse() * objectPose * cs->shapeLocal;
    int n = 0;
    const Transform* x = t;
    for (; x && x != ownerT && n < ColliderState::kMaxLinks; x = x->parent())
      cs->links[n++] = ColliderState::Link{x, x->localPosition(), x->localRotation(), x->localScale()};
    // Zero links is valid: the collider sits on the owner's own object. A chain longer than
    // kMaxLinks keeps -1, and its pose counts as out of date at each check.
    if (x == ownerT) cs->linkCount = n;
  } else {
    cs->local = objectPose * cs->shapeLocal;
  }
}

bool Physics3DModule::LocalPoseCurrent(const ColliderState* cs) const {
  // The pose in the owner's frame is made of the local poses from the collider up to the owner
  // and, above them, of the owner's and its ancestors' scales only while those are uniform:
  // rigid motion up there carries both frames alike. The caller has checked the lossy scale.
  if (cs->linkCount < 0 || !cs->owner) return false;
  const Transform* x = cs->collider->transform();
  for (int i = 0; i < cs->linkCount; ++i, x = x->parent()) {
    const ColliderState::Link& l = cs->links[i];
    // The pointer is compared first: it catches a changed parent, and a chain that now ends early
    // gives null, which must not be read.
    if (x != l.t || !SameBits(x->localPosition(), l.position) || !SameBits(x->localRotation(), l.rotation) ||
        !SameBits(x->localScale(), l.scale))
      return false;
  }
  // Catches a new parent slipped in between the last link and the owner.
  if (x != cs->owner->rb->transform()) return false;
  for (; x; x = x->parent()) {
    const Vector3 s = x->localScale();
    if (!(s.x == s.y && s.y == s.z)) return false;
  }
  return true;
}

void Physics3DModule::PlaceKinematic(BodyState* s, const btTransform& w) {
  btRigidBody* b = s->body.get();
  if (b->getWorldTransform() == w) return;
  b->setWorldTransform(w);
  world_->RefreshBox(b);
}

void Physics3DModule::PlaceOwnObject(ColliderState* cs) {
  if (!cs->object) return;
  btTransform w = cs->local;
  if (cs->owner) {
    const btTransform& body = cs->owner->body->getWorldTransform();
    // The same body pose and local pose, bit for bit, give the same product, so the kept one is
    // used again. Callers must have `bodyLocal` up to date.
    if (!cs->ridingKept || !SameBits(body, cs->ridingBody) || !SameBits(cs->bodyLocal, cs->ridingLocal)) {
      cs->ridingBody = body;
      cs->ridingLocal = cs->bodyLocal;
      cs->ridingPose = body * cs->bodyLocal;
      cs->ridingKept = true;
    }
    w = cs->ridingPose;
    // A trigger riding on a body keeps its box while it stands where it stood (its box was made
    // there, and it is never left for the broadphase's still set: every step renews it).
    if (cs->object->getWorldTransform() == w && cs->object->getInterpolationWorldTransform() == w) return;
  }
  // Both poses are set so that Bullet sees no motion between them.
  cs->object->setWorldTransform(w);
  cs->object->setInterpolationWorldTransform(w);
  if (cs->object->getBroadphaseHandle()) world_->RefreshBox(cs->object.get());
}

void Physics3DModule::AddCollider(Collider* c) {
  if (c->state_ || c->kind() == Collider::Kind::Wheel) return;
  auto owned = std::make_unique<ColliderState>();
  ColliderState* cs = owned.get();
  cs->collider = c;
  cs->id = c->GetInstanceID();
  cs->kind = static_cast<int>(c->kind());
  c->state_ = cs;
  colliders_.push_back(std::move(owned));
  Attach(cs);
}

// Expects a detached collider, as the owner's lists are not checked for duplicates. Owner and
// scale are set before RebuildShape, which builds its key from them.
void Physics3DModule::Attach(ColliderState* cs) {
  Collider* c = cs->collider;
  Transform* t = c->transform();
  cs->owner = FindOwner(t);
  cs->layer = c->gameObject()->layer();
  cs->trigger = c->isTrigger();
  cs->stamp = t->changeStamp();
  cs->scale = t->lossyScale();
  cs->tag = ObjectTag{cs->owner, cs};
  RebuildShape(cs);
  // The shape now matches (or was just tried for) these fields.
  RecordShapeInputs(cs);
  cs->where = ColliderState::Where::Nowhere;
  if (!cs->shape) return;  // degenerate from the start: waits for a valid form
  UpdateLocalPose(cs);
  BodyState* o = cs->owner;
  if (o && !cs->trigger) {
    o->shapes.push_back(cs);
    // The compound itself is rebuilt at the next FlushBody, so several colliders attached in a row
    // share one rebuild.
    o->shapesDirty = true;
    cs->where = ColliderState::Where::Compound;
    return;
  }
  cs->object = std::make_unique<btCollisionObject>();
  btCollisionObject* obj = cs->object.get();
  obj->setCollisionShape(cs->shape.get());
  obj->setUserPointer(&cs->tag);
  int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  // Bullet still finds the overlaps of such an object but applies no contact forces.
  if (cs->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  // A trigger riding on a body moves with it; anything else without a body is static.
  flags |= o ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  obj->setCollisionFlags(flags);
  if (o) {
    cs->bodyLocal = o->offsetInverse * cs->local;
    o->triggers.push_back(cs);
  }
  btTransform w = o ? o->body->getWorldTransform() * cs->bodyLocal : cs->local;
  // The pose is set before the object enters the world, because addCollisionObject makes its
  // broadphase box from it.
  obj->setWorldTransform(w);
  obj->setInterpolationWorldTransform(w);
  world_->addCollisionObject(obj);
  // A riding trigger must stay active for updateAabbs to renew its box. A static collider sleeps,
  // and PlaceOwnObject refreshes its box when it moves.
  obj->forceActivationState(o ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  cs->where = ColliderState::Where::OwnObject;
}

// Takes the collider out of the simulation but keeps its shape and key, so Attach can use them
// again if the key still fits.
void Physics3DModule::Detach(ColliderState* cs) {
  BodyState* o = cs->owner;
  if (cs->where == ColliderState::Where::Compound && o) {
    o->shapes.erase(std::remove(o->shapes.begin(), o->shapes.end(), cs), o->shapes.end());
    // The compound must not keep a pointer to a shape that may go next.
    RebuildCompound(o);
  } else if (cs->where == ColliderState::Where::OwnObject) {
    // The world holds a plain pointer to the object, so it is removed there before it is freed.
    world_->removeCollisionObject(cs->object.get());
    cs->object.reset();
    if (o) o->triggers.erase(std::remove(o->triggers.begin(), o->triggers.end(), cs), o->triggers.end());
  }
  cs->where = ColliderState::Where::Nowhere;
  cs->owner = nullptr;
  cs->linkCount = -1;
  cs->inputsValid = false;  // the key depends on having a body
  cs->tag = ObjectTag{nullptr, cs};
}

// Files the collider afresh after a change that decides its place: one switched to a trigger moves
// from the compound to an object of its own.
void Physics3DModule::Reattach(ColliderState* cs) {
  Detach(cs);
  Attach(cs);
}

void Physics3DModule::RemoveCollider(Collider* c) {
  ColliderState* cs = c->state_;
  if (!cs) return;
  // Pairs are purged while the state they refer to still exists. The shape is freed last, with the
  // state, once neither compound nor world points at it.
  PurgePairs(cs);
  Detach(cs);
  c->state_ = nullptr;
  ++c->generation_;
  DestroyColliderState(cs);
}

void Physics3DModule::DestroyColliderState(ColliderState* cs) {
  for (size_t i = 0; i < colliders_.size(); ++i)
    if (colliders_[i].get() == cs) {
      colliders_.erase(colliders_.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

// Uses the transform's present pose instead of the simulated one, so a move by code shows before
// the next step. The shape is the last one built; without one the box has zero size at the
// object's position.
Bounds Physics3DModule::ColliderBounds(const Collider* c) {
  ColliderState* cs = c->state_;
  if (!cs || !cs->shape) return Bounds(c->transform()->position(), Vector3());
  btVector3 mn, mx;
  cs->shape->getAabb(ObjectWorldPose(c->transform()) * cs->shapeLocal, mn, mx);
  Bounds b;
  b.SetMinMax(Eng(mn), Eng(mx));
  return b;
}

}  // namespace eng
