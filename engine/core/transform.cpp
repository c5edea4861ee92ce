/*
 * Keeps a local pose per transform and works out the world pose only when it is read. Writers
 * store a local position, rotation or scale and call MarkDirty, which flags this transform and its
 * descendants; the next read of localToWorldMatrix runs UpdateWorld, which climbs through dirty
 * parents. World-space setters such as SetPosition convert their input through the parent and end
 * in the local setters. The stamp counter and the mark stack are shared without locks, and const
 * reads write caches, so calls have to come from one thread at a time.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace eng {
namespace {
// The first stamp handed out is 2, because the count is raised before it is read; a reader can
// keep 0 or 1 to mean that nothing has been seen yet.
uint64_t g_changeCounter = 1;

}  // namespace

const ClassInfo& Transform::StaticClass() {
  static const ClassInfo info = [] {
    ClassInfo i;
    i.name = "Transform";
    i.base = &Component::StaticClass();
    i.singlePerObject = true;
    return i;
  }();
  return info;
}
static const bool eng_registered_Transform [[maybe_unused]] = (ClassRegistry::Add(&Transform::StaticClass()), true);

const ClassInfo& Transform::GetClass() const { return StaticClass(); }

uint64_t Transform::NewStamp() { return ++g_changeCounter; }

uint64_t Transform::LastIssuedStamp() { return g_changeCounter; }

// Climbs only to the first ancestor already flagged, since those above it must be flagged too.
// With A over B over C and A flagged, a look at C flags C and B and stops.
void Transform::WatchChain() const {
  for (const Transform* t = this; t && !t->watched_; t = t->parent_) t->watched_ = true;
}

namespace {
// Transforms with children of their own that a mark still has to go into. The walk calls nothing
// else, so one list kept between calls serves every walk without allocating once it has grown.
std::vector<Transform*> g_markStack;
}  // namespace

template <bool kByCode>
void Transform::MarkTree(uint64_t stamp) {
  // Iterative walk: deep hierarchies must not overflow the stack. A change by code reaches every
  // descendant (their code stamps move); a silent one skips the subtrees nobody looked at since
  // their last mark (see Watch).
  std::vector<Transform*>& stack = g_markStack;
  stack.clear();
  const Transform* t = this;
  for (;;) {
    for (Transform* c : t->children_) {
      if (!kByCode && !c->watched_) continue;
      c->worldDirty_ = true;
      c->changeStamp_ = stamp;
      if (kByCode) c->codeStamp_ = stamp;
      c->hasChanged_ = true;
      c->watched_ = false;
      if (!c->children_.empty()) stack.push_back(c);
    }
    if (stack.empty()) return;
    t = stack.back();
    stack.pop_back();
  }
}

// Call this after the pose or the parent link has been written. Each call takes one stamp and
// passes it to the walk, so the counter grows by one however many descendants are marked.
void Transform::MarkDirty(bool byCode) {
  const uint64_t stamp = ++g_changeCounter;
  localDirty_ = true;
  worldDirty_ = true;
  changeStamp_ = stamp;
  if (byCode) codeStamp_ = stamp;
  hasChanged_ = true;
  watched_ = false;
  if (children_.empty()) return;
  if (byCode)
    MarkTree<true>(stamp);
  else
    MarkTree<false>(stamp);
}

void Transform::SetLocalPosition(const Vector3& p) {
  // Refusing before the store leaves the old pose and the stamps untouched, and keeps NaN from
  // spreading to the children.
  if (!p.IsFinite()) {
    Log::Warning("ignored a non-finite position", this);
    return;
  }
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
  float n = q.Norm();
  // A NaN norm is not below 1e-12, so the finite test has to catch it; a zero quaternion cannot be
  // normalised.
  if (!q.IsFinite() || n < 1e-12f) {
    Log::Warning("ignored a zero or non-finite rotation", this);
    return;
  }
  localRotation_ = q.normalized();
  MarkDirty();
}

void Transform::SetLocalEulerAngles(const Vector3& d) { SetLocalRotation(Quaternion::Euler(d)); }

void Transform::SetLocalScale(const Vector3& s) {
  if (!s.IsFinite()) {
    Log::Warning("ignored a non-finite scale", this);
    return;
  }
  localScale_ = s;
  MarkDirty();
}

void Transform::UpdateWorld() const {
  // When only an ancestor moved, local_ is still good and just the product with the parent is
  // redone.
  if (localDirty_) {
    local_.SetTRS(localPosition_, localRotation_, localScale_);
    localDirty_ = false;
  }
  if (parent_)
    Matrix4x4::MultiplyAffine(parent_->localToWorldMatrix(), local_, world_);  // local_ is a TRS
  else
    world_ = local_;
  worldDirty_ = false;
  // Looked at (see Watch); the parent's matrix is clean now, and a clean matrix was looked at
  // since its last mark, so the chain above is already flagged.
  watched_ = true;
  rotationDirty_ = true;  // worked out when asked for: most moved transforms are only drawn
  inverseValid_ = false;
}

const Quaternion& Transform::WorldRotation() const {
  // Must come first: UpdateWorld is what raises rotationDirty_, so testing the flag before it
  // could return a rotation from an older pose.
  localToWorldMatrix();
  if (rotationDirty_) {
    worldRotation_ = parent_ ? (parent_->WorldRotation() * localRotation_).normalized() : localRotation_;
    rotationDirty_ = false;
  }
  return worldRotation_;
}

const Matrix4x4& Transform::CachedWorldToLocal() const {
  localToWorldMatrix();
  // Physics writes every body's pose back through its parent each step; the parent rarely moves,
  // so its inverse is worth keeping.
  if (!inverseValid_) {
    worldToLocal_ = world_.inverse();
    inverseRotation_ = Quaternion::Inverse(WorldRotation());
    inverseValid_ = true;
  }
  return worldToLocal_;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return CachedWorldToLocal(); }

Vector3 Transform::position() const {
  const Matrix4x4& m = localToWorldMatrix();
  return Vector3(m.m[12], m.m[13], m.m[14]);
}

void Transform::SetPosition(const Vector3& p) {
  if (!p.IsFinite()) {
    Log::Warning("ignored a non-finite position", this);
    return;
  }
  SetLocalPosition(parent_ ? parent_->worldToLocalMatrix().MultiplyPoint3x4(p) : p);
}

Quaternion Transform::rotation() const { return WorldRotation(); }

void Transform::SetRotation(const Quaternion& q) {
  if (!q.IsFinite() || q.Norm() < 1e-12f) {
    Log::Warning("ignored a zero or non-finite rotation", this);
    return;
  }
  // Undoes the parent's rotation: with the parent turned 90 degrees about y, a world turn of 120
  // about y is stored as a local 30.
  SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q.normalized() : q.normalized());
}

void Transform::SetEulerAngles(const Vector3& d) { SetRotation(Quaternion::Euler(d)); }

// Multiplies the scales up the chain per axis and ignores rotations, so it is an approximation
// when a rotated child sits under a non-uniform scale. Local (2, 1, 1) under (3, 1, 1) gives (6,
// 1, 1).
Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
  return s;
}

bool Transform::HasFinitePose() const {
  return position().IsFinite() && rotation().IsFinite() && lossyScale().IsFinite();
}

// Unlike SetPosition and SetRotation this checks nothing, so the caller must pass a finite pose
// and a non-zero rotation. hasChanged is still set.
void Transform::SetWorldPoseSilently(const Vector3& p, const Quaternion& q) {
  uint64_t keep = changeStamp_;
  if (parent_) {
    // CachedWorldToLocal has to run before the next line, as it refreshes the inverseRotation_
    // used there.
    localPosition_ = parent_->CachedWorldToLocal().MultiplyPoint3x4(p);
    localRotation_ = (parent_->inverseRotation_ * q).normalized();
  } else {
    localPosition_ = p;
    localRotation_ = q.normalized();
  }
  // Children move with it (their change stamps grow, their code stamps stay); this transform
  // keeps its own stamp.
  MarkDirty(false);
  changeStamp_ = keep;
  // The kept stamp may be one a reader holds, so this transform counts as looked at; the chain
  // above is flagged already (the parent's matrix was just read, or there is no parent).
  watched_ = true;
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    Log::Warning("GetChild: index " + std::to_string(index) + " out of range", this);
    return nullptr;
  }
  return children_[index];
}

int Transform::GetSiblingIndex() const {
  if (parent_) {
    auto& c = parent_->children_;
    return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
  }
  if (Scene* s = gameObject()->ownScene()) {
    auto& r = s->roots;
    return static_cast<int>(std::find(r.begin(), r.end(), gameObject()) - r.begin());
  }
  return 0;
}

// The index counts places after removal, hence erase before clamp: moving A of A, B, C to 5 leaves
// B, C, clamps to 2 and gives B, C, A. Sibling order doesn't affect the pose, so nothing is
// marked.
void Transform::SetSiblingIndex(int index) {
  if (parent_) {
    auto& c = parent_->children_;
    c.erase(std::find(c.begin(), c.end(), this));
    index = std::clamp(index, 0, static_cast<int>(c.size()));
    c.insert(c.begin() + index, this);
  } else if (Scene* s = gameObject()->ownScene()) {
    auto& r = s->roots;
    r.erase(std::find(r.begin(), r.end(), gameObject()));
    index = std::clamp(index, 0, static_cast<int>(r.size()));
    r.insert(r.begin() + index, gameObject());
  }
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

// An empty path returns this transform. Arm/Hand takes the first child named Arm, then looks for
// Hand under it; a second Arm is not tried if the first has no Hand.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->gameObject()->name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

void Transform::Detach() {
  if (!parent_) return;
  auto& c = parent_->children_;
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
  parent_ = nullptr;
  MarkDirty();
}

void Transform::AttachTo(Transform* p, int index) {
  parent_ = p;
  if (index < 0 || index >= static_cast<int>(p->children_.size()))
    p->children_.push_back(this);
  else
    p->children_.insert(p->children_.begin() + index, this);
  MarkDirty();
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
  if (p == parent_) return;
  // IsChildOf also holds for the transform itself, so this refuses self-parenting as well as
  // cycles.
  if (p && p->IsChildOf(this)) {
    Log::Warning("SetParent: cannot parent an object under its own descendant", this);
    return;
  }
  // The world pose and the scene are read before any link changes; afterwards they could describe
  // the new place.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  GameObject* g = gameObject();
  Runtime& rt = Runtime::Get();
  Scene* oldScene = g->scene();
  if (parent_)
    Detach();
  else
    rt.RemoveRoot(g);
  if (p)
    AttachTo(p, -1);
  else
    rt.AddRoot(g, oldScene);
  if (worldPositionStays) {
    if (parent_) {
      localPosition_ = parent_->worldToLocalMatrix().MultiplyPoint3x4(wp);
      localRotation_ = (Quaternion::Inverse(parent_->rotation()) * wr).normalized();
      Vector3 ps = parent_->lossyScale();
      // Divides the old world scale by the new parent's: 6 under 2 gives 3, and a parent axis near
      // 0 gives 0 instead of infinity.
      auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? 0.0f : a / b; };
      localScale_ = Vector3(div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z));
    } else {
      localPosition_ = wp;
      localRotation_ = wr;
      localScale_ = ws;
    }
  }
  // The branch above writes the local fields directly, past the setters, so the matrices built
  // from them have to be dropped here.
  MarkDirty();
  if (!g->constructing_) rt.RefreshActivation(g);
}

void Transform::Translate(const Vector3& d, Space space) {
  // Self turns d by the rotation but doesn't scale it, so an object of scale 2 still moves 1 unit
  // for a delta of length 1.
  SetPosition(position() + (space == Space::Self ? rotation() * d : d));
}

void Transform::Rotate(const Vector3& e, Space space) {
  Quaternion q = Quaternion::Euler(e);
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
  Quaternion q = Quaternion::AngleAxis(degrees, axis);
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * rotation());
}

// Swings the offset from point and turns the object by the same angle: 180 degrees about y through
// the origin takes (2, 0, 0) to (-2, 0, 0) and turns the object half round.
void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  Quaternion q = Quaternion::AngleAxis(degrees, axis);
  Vector3 p = point + q * (position() - point);
  SetPosition(p);
  SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
  Vector3 d = target - position();
  // Closer than 1e-6 there is no usable direction, so the rotation stays.
  if (d.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(d, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
  if (target) LookAt(target->position(), worldUp);
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
// Rotation only: a direction keeps its length, whatever the scale or position.
Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
Vector3 Transform::InverseTransformVector(const Vector3& v) const { return worldToLocalMatrix().MultiplyVector(v); }

}  // namespace eng
