/*
 * Keeps the settings of the 2D colliders and turns them into Box2D shapes. Enabling or disabling a
 * collider adds it to or removes it from the Physics2DModule, which owns the runtime state such as
 * fixtures_ and inWorld_. Setters store the new value first and then ask the module to update, or
 * just store it while the collider is not in the world. Each BuildShapes maps local geometry,
 * offset included, through the given transform and adds the result to a ShapeList.
 */
#include "engine/physics2d/collider2d.h"

#include <box2d/b2_fixture.h>

#include <algorithm>
#include <cmath>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics2d/internal/physics2d_module.h"
#include "engine/physics2d/internal/shape_geometry.h"
#include "engine/physics2d/rigidbody2d.h"

namespace eng {

// After bodies, before joints and game components of the same activation batch.
ENG_CLASS(Collider2D, Behaviour)
ENG_ORDER(-29999)
ENG_FIELD_NAMED("isTrigger", isTrigger_)
ENG_FIELD_NAMED("offset", offset_)
ENG_FIELD_NAMED("density", density_)
ENG_FIELD_NAMED("friction", friction_)
ENG_FIELD_NAMED("bounciness", bounciness_)
ENG_END()

ENG_CLASS(CircleCollider2D, Collider2D)
ENG_FIELD_NAMED("radius", radius_)
ENG_END()

ENG_CLASS(BoxCollider2D, Collider2D)
ENG_FIELD_NAMED("size", size_)
ENG_FIELD_NAMED("edgeRadius", edgeRadius_)
ENG_END()

ENG_CLASS(CapsuleCollider2D, Collider2D)
ENG_FIELD_NAMED("size", size_)
ENG_FIELD_NAMED("direction", direction_)
ENG_END()

ENG_CLASS(PolygonCollider2D, Collider2D)
ENG_FIELD_NAMED("points", points_)
ENG_END()

ENG_CLASS(EdgeCollider2D, Collider2D)
ENG_FIELD_NAMED("points", points_)
ENG_FIELD_NAMED("useChain", useChain_)
ENG_END()

ENG_CLASS(ChainCollider2D, EdgeCollider2D)
ENG_FIELD_NAMED("loop", loop_)
ENG_END()

namespace {

// Returns `bad` unchanged, so a setter can test and leave in one line with its old value kept.
bool Refuse(bool bad, const char* what, const Object* context) {
  if (bad) Log::Warning(std::string(what) + ": ignored a non-finite or negative value", context);
  return bad;
}

}  // namespace

Collider2D::Collider2D() = default;

// Covers a collider destroyed while still in the world. The module may already be gone by then,
// hence the null check.
Collider2D::~Collider2D() {
  if (inWorld_)
    if (Physics2DModule* m = Physics2DModule::Current()) m->RemoveCollider(this);
}

void Collider2D::OnEnable() {
  // Returning before AddCollider leaves the collider out of the world; nothing here tries again
  // until the next OnEnable.
  if (!transform()->HasFinitePose()) {
    Log::Error("the object's position, rotation or scale is not finite; no shape is made", this);
    return;
  }
  if (Physics2DModule* m = Physics2DModule::Current()) m->AddCollider(this);
}

void Collider2D::OnDisable() {
  if (Physics2DModule* m = Physics2DModule::Current()) m->RemoveCollider(this);
}

void Collider2D::ShapeChanged() {
  // Current() is used without a null check here and in SetIsTrigger, so inWorld_ may be true only
  // while a module exists.
  if (inWorld_) Physics2DModule::Current()->RebuildCollider(this);
}

void Collider2D::SetIsTrigger(bool on) {
  // Setting the same value again must not end and restart contacts.
  if (on == isTrigger_) return;
  isTrigger_ = on;
  // A pair changes kind: the old contact ends and a new one begins.
  if (inWorld_) Physics2DModule::Current()->ReinsertCollider(this);
}

void Collider2D::SetOffset(const Vector2& local) {
  if (Refuse(!local.IsFinite(), "Collider2D.offset", this)) return;
  offset_ = local;
  ShapeChanged();
}

void Collider2D::SetDensity(float d) {
  // NaN < 0 is false, so it is the isfinite test that catches NaN. Zero is accepted.
  if (Refuse(!std::isfinite(d) || d < 0, "Collider2D.density", this)) return;
  density_ = d;
  // Density affects mass but not geometry, so the shapes are not rebuilt. Without a Rigidbody2D
  // there is no mass to update.
  if (rigidbody_) Physics2DModule::Current()->ApplyMass(rigidbody_);
}

void Collider2D::SetFriction(float f) {
  if (Refuse(!std::isfinite(f) || f < 0, "Collider2D.friction", this)) return;
  friction_ = f;
  ShapeChanged();
}

void Collider2D::SetBounciness(float b) {
  if (Refuse(!std::isfinite(b) || b < 0, "Collider2D.bounciness", this)) return;
  bounciness_ = b;
  ShapeChanged();
}

bool Collider2D::IsTouching(const Collider2D* other) const {
  Physics2DModule* m = Physics2DModule::Current();
  return m && inWorld_ && other && m->contacts().IsTouching(this, other);
}

bool Collider2D::IsTouchingLayers(int layerMask) const {
  Physics2DModule* m = Physics2DModule::Current();
  // The default mask ~0 becomes all 32 bits set, which selects every layer.
  return m && inWorld_ && m->contacts().IsTouchingLayers(this, static_cast<uint32_t>(layerMask));
}

bool Collider2D::OverlapPoint(const Vector2& p) const {
  Physics2DModule* m = Physics2DModule::Current();
  if (!m || !inWorld_ || !p.IsFinite()) return false;
  m->PushTransforms(false);
  // A Box2D chain has one child per segment while the other shapes have one in total, so the
  // children are walked too.
  for (b2Fixture* f : fixtures_)
    for (int i = 0; i < f->GetShape()->GetChildCount(); ++i)
      if (FixtureContains(f, i, b2Vec2(p.x, p.y))) return true;
  return false;
}

// ---- shapes -------------------------------------------------------------------------------

void CircleCollider2D::SetRadius(float metres) {
  if (Refuse(!std::isfinite(metres) || metres < 0, "CircleCollider2D.radius", this)) return;
  radius_ = metres;
  ShapeChanged();
}

bool CircleCollider2D::BuildShapes(const Affine2& m, ShapeList& out) const {
  // A Box2D circle cannot become an ellipse, so one factor has to serve both axes: radius 0.5
  // under scales 2 and 3 becomes 1.5. The centre still goes through the full map.
  float scale = std::max(m.scaleX(), m.scaleY());
  return out.AddCircle(m.Apply(offset()), radius_ * scale);
}

void BoxCollider2D::SetSize(const Vector2& metres) {
  if (Refuse(!metres.IsFinite() || metres.x < 0 || metres.y < 0, "BoxCollider2D.size", this)) return;
  size_ = metres;
  ShapeChanged();
}

void BoxCollider2D::SetEdgeRadius(float metres) {
  if (Refuse(!std::isfinite(metres) || metres < 0, "BoxCollider2D.edgeRadius", this)) return;
  edgeRadius_ = metres;
  ShapeChanged();
}

bool BoxCollider2D::BuildShapes(const Affine2& m, ShapeList& out) const {
  // Half extents: size (2, 1) with no offset gives corners from (-1, -0.5) to (1, 0.5). Each
  // corner is mapped on its own, so rotation and uneven scale carry over.
  Vector2 h(0.5f * size_.x, 0.5f * size_.y);
  Vector2 o = offset();
  b2Vec2 pts[4] = {m.Apply(Vector2(o.x - h.x, o.y - h.y)), m.Apply(Vector2(o.x + h.x, o.y - h.y)),
                   m.Apply(Vector2(o.x + h.x, o.y + h.y)), m.Apply(Vector2(o.x - h.x, o.y + h.y))};
  return out.AddConvex(pts, 4, edgeRadius_);
}

void CapsuleCollider2D::SetSize(const Vector2& metres) {
  if (Refuse(!metres.IsFinite() || metres.x < 0 || metres.y < 0, "CapsuleCollider2D.size", this)) return;
  size_ = metres;
  ShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
  direction_ = direction;
  ShapeChanged();
}

bool CapsuleCollider2D::BuildShapes(const Affine2& m, ShapeList& out) const {
  // Scaled in the collider's own axes first, so a stretched capsule stays a capsule.
  float sx = m.scaleX(), sy = m.scaleY();
  float w = size_.x * sx, h = size_.y * sy;
  bool vertical = direction_ == CapsuleDirection2D::Vertical;
  float across = vertical ? w : h, along = vertical ? h : w;
  float r = 0.5f * across;
  // The default size (0.5, 1), vertical and unscaled, gives r = 0.25 and half = 0.25: a straight
  // part 0.5 long between two round ends.
  float half = 0.5f * along - r;  // half the straight part
  b2Vec2 centre = m.Apply(offset());
  float ang = m.angle();
  // The unit vector along the capsule in body space: local y turned by the angle when vertical,
  // local x otherwise.
  b2Vec2 axis = vertical ? b2Vec2(-std::sin(ang), std::cos(ang)) : b2Vec2(std::cos(ang), std::sin(ang));
  // Without a real straight part the box would be degenerate, so one circle stands in. A vertical
  // size of (1, 0.5) has half = -0.25 and becomes a circle of radius 0.5.
  if (half <= b2_linearSlop) return out.AddCircle(centre, 0.5f * std::max(across, along));
  // A quarter turn clockwise from the axis: (0, 1) gives (1, 0). With it the box corners below run
  // counter-clockwise.
  b2Vec2 side(axis.y, -axis.x);
  b2Vec2 e1 = centre + half * axis, e0 = centre - half * axis;
  b2Vec2 box[4] = {e0 - r * side, e0 + r * side, e1 + r * side, e1 - r * side};
  bool ok = out.AddConvex(box, 4, 0);
  // The call stands left of && so that a failed box does not skip the circles. The result is true
  // only if all three shapes were added.
  ok = out.AddCircle(e0, r) && ok;
  ok = out.AddCircle(e1, r) && ok;
  return ok;
}

void PolygonCollider2D::SetPoints(const std::vector<Vector2>& localPoints) {
  // The cache must be marked stale before ShapeChanged, or a rebuild could use pieces of the old
  // outline. Clearing warnedOutline_ lets the new outline warn once.
  points_ = localPoints;
  piecesValid_ = false;
  warnedOutline_ = false;
  ShapeChanged();
}

// Splits the outline on first use and caches the result. The reference points at that cache, so
// its contents change when the pieces are next computed after SetPoints.
const std::vector<std::vector<Vector2>>& PolygonCollider2D::convexPieces() const {
  if (!piecesValid_) {
    bool simple = DecomposeConvex(points_, pieces_);
    if (!simple && !warnedOutline_) {
      warnedOutline_ = true;
      Log::Warning(pieces_.empty() ? "PolygonCollider2D: the outline has no area"
                                   : "PolygonCollider2D: the outline crosses itself; using its convex hull",
                   this);
    }
    // Set for a bad outline too, so the split is not repeated on each call.
    piecesValid_ = true;
  }
  return pieces_;
}

bool PolygonCollider2D::BuildShapes(const Affine2& m, ShapeList& out) const {
  // The offset is added here and not in the cached pieces, so changing it needs no new split.
  Vector2 o = offset();
  bool any = false;
  for (const auto& piece : convexPieces()) {
    b2Vec2 pts[b2_maxPolygonVertices];
    // Keeps the copy inside the fixed-size array.
    int n = std::min(static_cast<int>(piece.size()), b2_maxPolygonVertices);
    for (int i = 0; i < n; ++i) pts[i] = m.Apply(Vector2(piece[i].x + o.x, piece[i].y + o.y));
    // Adding comes before || so every piece is tried; one usable piece is enough for success,
    // unlike the capsule.
    any = out.AddConvex(pts, n, 0) || any;
  }
  return any;
}

void EdgeCollider2D::SetPoints(const std::vector<Vector2>& localPoints) {
  points_ = localPoints;
  ShapeChanged();
}

void EdgeCollider2D::SetUseChain(bool on) {
  if (on == useChain_) return;
  useChain_ = on;
  ShapeChanged();
}

bool EdgeCollider2D::BuildShapes(const Affine2& m, ShapeList& out) const {
  Vector2 o = offset();
  std::vector<b2Vec2> pts;
  pts.reserve(points_.size());
  for (const Vector2& p : points_) pts.push_back(m.Apply(Vector2(p.x + o.x, p.y + o.y)));
  // Asks the virtual chainMode, not useChain_, because a ChainCollider2D is a chain whatever that
  // flag says. The point order is kept, as it decides which side collides.
  if (chainMode()) return out.AddChain(pts.data(), static_cast<int>(pts.size()), loopChain());
  bool any = false;
  // Joins each point to the one before it: three points give two edges, while none or one gives no
  // edge and returns false.
  for (size_t i = 1; i < pts.size(); ++i) any = out.AddEdge(pts[i - 1], pts[i]) || any;
  return any;
}

void ChainCollider2D::SetLoop(bool on) {
  if (on == loop_) return;
  loop_ = on;
  ShapeChanged();
}

}  // namespace eng
