/*
 * Answers ray, point and shape queries against the Box2D world and passes global physics settings
 * to the current Physics2DModule. A query first has the module push transforms, then walks Box2D's
 * broad-phase tree, drops colliders the Filter rejects and runs an exact test on the rest. Rays go
 * through Cast; circles and boxes go through First or Every. Without a module, queries come back
 * empty, getters give fixed defaults and setters do nothing. Raycast and RaycastNonAlloc share the
 * module's queryHits buffer, so its contents last only until the next such call.
 */
#include "engine/physics2d/physics2d.h"

#include <box2d/b2_body.h>
#include <box2d/b2_chain_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact_manager.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics2d/internal/physics2d_module.h"
#include "engine/physics2d/internal/shape_geometry.h"

namespace eng {

// Starts out empty, and calling an empty std::function throws, so test it before use.
std::function<bool(const Transform*)> Physics2D::followsHierarchy;

// A bad index logs a warning and returns a shared default contact, which is static so that the
// reference stays valid after the call.
const ContactPoint2D& Collision2D::GetContact(int index) const {
  static const ContactPoint2D none;
  if (index < 0 || index >= static_cast<int>(contacts.size())) {
    Log::Warning("Collision2D.GetContact: index " + std::to_string(index) + " out of range");
    return none;
  }
  return contacts[static_cast<size_t>(index)];
}

namespace {

// Casts longer than this (metres) are cut to it; Box2D needs finite segments.
constexpr float kMaxCast = 100000.0f;

// Relies on the fixture's user data holding exactly a Collider2D pointer, since reinterpret_cast
// adjusts nothing. User data of 0 gives null, which Filter::Accepts rejects.
Collider2D* ColliderOf(const b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

struct Filter {
  uint32_t mask;
  bool triggers;
  bool Accepts(const Collider2D* c) const {
    // Bit n of the mask stands for layer n: layer 3 with mask 8 gives 8 >> 3 = 1 and passes. The
    // null test has to come first, as the rest reads the collider.
    if (!c || !((mask >> c->gameObject()->layer()) & 1u)) return false;
    if (!triggers && c->isTrigger()) return false;
    return c->IsActiveAndEnabled() && !c->gameObject()->IsPendingDestroy();
  }
};

// Pushes transforms before handing out the module, so that a query does not run on positions from
// before the latest moves. Null means there is no module, and callers must test for it.
Physics2DModule* Ready() {
  Physics2DModule* m = Physics2DModule::Current();
  if (m) m->PushTransforms(false);
  return m;
}

RaycastHit2D MakeHit(Collider2D* c, const b2Vec2& point, const b2Vec2& normal, float distance, float fraction) {
  RaycastHit2D h;
  h.collider = c;
  h.rigidbody = c->attachedRigidbody();
  // With a rigidbody the hit reports the body's transform, so a collider on a child object yields
  // the object that moves.
  h.transform = h.rigidbody ? h.rigidbody->transform() : c->transform();
  h.point = Vector2(point.x, point.y);
  h.normal = Vector2(normal.x, normal.y);
  h.distance = distance;
  h.fraction = fraction;
  return h;
}

// Every accepted collider whose shapes overlap `shape` (placed at `xf`), each once.
template <class Visit>
void QueryShape(b2World& world, const b2Shape& shape, const b2Transform& xf, const Filter& filter, Visit&& visit) {
  // The tree is searched by bounding box only, and its boxes are larger than the shapes, so each
  // candidate still needs b2TestOverlap.
  b2AABB box;
  shape.ComputeAABB(&box, xf, 0);
  struct Callback {
    const b2BroadPhase* bp;
    const b2Shape* shape;
    const b2Transform* xf;
    const Filter* filter;
    Visit* visit;
    Collider2D* last = nullptr;
    bool stop = false;
    // Runs once per proxy, that is, per child shape, so a collider made of several shapes can
    // reach visit more than once: Every drops the repeats and First stops at the first. Returning
    // true carries the search on.
    bool QueryCallback(int32 proxyId) {
      auto* proxy = static_cast<b2FixtureProxy*>(bp->GetUserData(proxyId));
      b2Fixture* f = proxy->fixture;
      Collider2D* c = ColliderOf(f);
      if (!filter->Accepts(c)) return true;
      // Child 0 is enough for the query shape, since circles and polygons have a single child; the
      // fixture's own child comes from the proxy, as a chain has many.
      if (!b2TestOverlap(shape, 0, f->GetShape(), proxy->childIndex, *xf, f->GetBody()->GetTransform())) return true;
      stop = !(*visit)(c);
      return !stop;
    }
  };
  const b2BroadPhase& bp = world.GetContactManager().m_broadPhase;
  Callback cb{&bp, &shape, &xf, &filter, &visit};
  bp.Query(&cb, box);
}

// Colliders containing a point, in tree order.
template <class Visit>
void QueryPoint(b2World& world, const b2Vec2& p, const Filter& filter, Visit&& visit) {
  struct Callback {
    const b2BroadPhase* bp;
    b2Vec2 p;
    const Filter* filter;
    Visit* visit;
    bool QueryCallback(int32 proxyId) {
      auto* proxy = static_cast<b2FixtureProxy*>(bp->GetUserData(proxyId));
      Collider2D* c = ColliderOf(proxy->fixture);
      if (!filter->Accepts(c) || !FixtureContains(proxy->fixture, proxy->childIndex, p)) return true;
      return (*visit)(c);
    }
  };
  const b2BroadPhase& bp = world.GetContactManager().m_broadPhase;
  Callback cb{&bp, p, &filter, &visit};
  b2AABB box;
  // Grown by b2_polygonRadius on each side to match FixtureContains, which counts points within
  // the skin of edges and chains.
  box.lowerBound = p - b2Vec2(b2_polygonRadius, b2_polygonRadius);
  box.upperBound = p + b2Vec2(b2_polygonRadius, b2_polygonRadius);
  bp.Query(&cb, box);
}

// Hits along a cast: the start-inside ones (distance 0) first, then the ray hits nearest first,
// each collider once. `all` false keeps only the nearest.
int Cast(const Vector2& origin, const Vector2& direction, float distance, int layerMask, bool all,
         std::vector<RaycastHit2D>& out) {
  // Cleared before any early return, so rejected input leaves an empty list and not the hits of an
  // earlier cast in a reused buffer.
  out.clear();
  Physics2DModule* m = Ready();
  // An infinite distance passes this test and is cut to kMaxCast below; NaN and negative distances
  // give no hits.
  if (!m || !origin.IsFinite() || !direction.IsFinite() || std::isnan(distance) || distance < 0) return 0;
  Vector2 d = direction.normalized();
  if (d.x == 0 && d.y == 0) return 0;
  float length = std::min(distance, kMaxCast);
  Filter filter{static_cast<uint32_t>(layerMask), m->queriesHitTriggers};
  b2Vec2 p1(origin.x, origin.y);
  // A start inside a collider crosses no surface, so such hits get a normal pointing back along
  // the ray.
  b2Vec2 back(-d.x, -d.y);
  if (m->queriesStartInColliders) {
    QueryPoint(m->world(), p1, filter, [&](Collider2D* c) {
      // A collider built from several pieces can contain the point more than once; the first entry
      // stands and the search goes on.
      for (const RaycastHit2D& h : out)
        if (h.collider == c) return true;
      out.push_back(MakeHit(c, p1, back, 0, 0));
      return all;
    });
    // Nothing can be nearer than distance 0, so a single cast ends here.
    if (!all && !out.empty()) return 1;
  }
  if (length <= 0) return static_cast<int>(out.size());
  b2Vec2 p2 = p1 + length * b2Vec2(d.x, d.y);
  // A short step can vanish in float: near x = 100000 neighbouring floats lie about 0.008 apart,
  // so adding 0.001 changes nothing.
  if (p2 == p1) return static_cast<int>(out.size());  // too short for Box2D's tree
  struct Callback : b2RayCastCallback {
    const Filter* filter;
    bool all;
    float length;
    std::vector<RaycastHit2D>* out;
    // Index of the first ray hit in out; the entries before it are the start-inside hits.
    size_t firstRay;
    // The return value steers Box2D: -1 ignores the fixture, 1 keeps the full ray, and the
    // fraction clips the ray there so that only hits no farther are reported next.
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
      Collider2D* c = ColliderOf(f);
      if (!filter->Accepts(c)) return -1;
      for (size_t i = 0; i < out->size(); ++i)
        if ((*out)[i].collider == c) {
          // A start-inside entry outranks a ray hit on another piece of the same collider, and
          // among ray hits the nearer one stays. Box2D reports in no set order, so a later report
          // can still be nearer and replace the entry.
          if (i < firstRay || (*out)[i].fraction <= fraction) return all ? 1.0f : fraction;
          (*out)[i] = MakeHit(c, point, normal, fraction * length, fraction);
          return all ? 1.0f : fraction;
        }
      // For a single cast the earlier hit goes, since the clipped ray means this one is no
      // farther: after 0.6, a hit at 0.3 leaves only 0.3 in the list.
      if (!all) out->resize(firstRay);
      out->push_back(MakeHit(c, point, normal, fraction * length, fraction));
      return all ? 1.0f : fraction;
    }
  } cb;
  cb.filter = &filter;
  cb.all = all;
  cb.length = length;
  cb.out = &out;
  // Has to be taken after the start-inside query and before RayCast, because the callback and the
  // sort below both split the list here.
  cb.firstRay = out.size();
  m->world().RayCast(&cb, p1, p2);
  // Nearest first; a ray with one hit or none has nothing to order (and stable_sort would still
  // allocate its buffer).
  if (out.size() - cb.firstRay > 1)
    std::stable_sort(out.begin() + static_cast<long>(cb.firstRay), out.end(),
                     [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
  return static_cast<int>(out.size());
}

// Gives the first overlap in tree order, which need not be the nearest.
Collider2D* First(Physics2DModule* m, const b2Shape& shape, const b2Transform& xf, int mask) {
  Collider2D* found = nullptr;
  QueryShape(m->world(), shape, xf, Filter{static_cast<uint32_t>(mask), m->queriesHitTriggers}, [&](Collider2D* c) {
    found = c;
    return false;
  });
  return found;
}

std::vector<Collider2D*> Every(Physics2DModule* m, const b2Shape& shape, const b2Transform& xf, int mask) {
  std::vector<Collider2D*> out;
  QueryShape(m->world(), shape, xf, Filter{static_cast<uint32_t>(mask), m->queriesHitTriggers}, [&](Collider2D* c) {
    // A linear search keeps each collider once and in the order found.
    if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    return true;
  });
  return out;
}

// A radius of 0 is accepted and makes the circle act as a point.
bool MakeCircle(const Vector2& centre, float radius, b2CircleShape& s) {
  if (!centre.IsFinite() || !std::isfinite(radius) || radius < 0) return false;
  s.m_p.Set(centre.x, centre.y);
  s.m_radius = radius;
  return true;
}

bool MakeBox(const Vector2& centre, const Vector2& size, float angle, b2PolygonShape& s) {
  if (!centre.IsFinite() || !size.IsFinite() || !std::isfinite(angle)) return false;
  // Negative sizes count by their absolute value, and a zero side becomes b2_epsilon so that the
  // polygon does not collapse. A size of (2, 1) gives half extents 1 and 0.5.
  float hx = std::max(0.5f * std::fabs(size.x), b2_epsilon), hy = std::max(0.5f * std::fabs(size.y), b2_epsilon);
  s.SetAsBox(hx, hy, b2Vec2(centre.x, centre.y), angle * Mathf::Deg2Rad);
  // Removes the skin that Box2D gives polygons by default, so the query does not reach past the
  // requested size.
  s.m_radius = 0;
  return true;
}

}  // namespace

Vector2 Physics2D::gravity() {
  Physics2DModule* m = Physics2DModule::Current();
  return m ? m->gravity() : Vector2(0, -9.81f);
}

void Physics2D::SetGravity(const Vector2& g) {
  if (Physics2DModule* m = Physics2DModule::Current()) m->SetGravity(g);
}

// Reads true when there is no module.
bool Physics2D::queriesHitTriggers() {
  Physics2DModule* m = Physics2DModule::Current();
  return !m || m->queriesHitTriggers;
}

void Physics2D::SetQueriesHitTriggers(bool on) {
  if (Physics2DModule* m = Physics2DModule::Current()) m->queriesHitTriggers = on;
}

bool Physics2D::queriesStartInColliders() {
  Physics2DModule* m = Physics2DModule::Current();
  return !m || m->queriesStartInColliders;
}

void Physics2D::SetQueriesStartInColliders(bool on) {
  if (Physics2DModule* m = Physics2DModule::Current()) m->queriesStartInColliders = on;
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  // The module stores whether layers collide, the opposite of this flag, hence the negation here
  // and in the getter.
  if (Physics2DModule* m = Physics2DModule::Current()) m->SetLayersCollide(layerA, layerB, !ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
  Physics2DModule* m = Physics2DModule::Current();
  // Layers run from 0 to 31, one per mask bit; others are answered here as not ignored and do not
  // reach the module.
  if (!m || layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
  return !m->LayersCollide(layerA, layerB);
}

RaycastHit2D Physics2D::Raycast(const Vector2& origin, const Vector2& direction, float distance, int layerMask) {
  Physics2DModule* m = Physics2DModule::Current();
  if (!m) return RaycastHit2D();
  // Uses the module's buffer to avoid allocating a list for each ray. The hit is returned by
  // value, so a later query cannot change it.
  Cast(origin, direction, distance, layerMask, false, m->queryHits);
  return m->queryHits.empty() ? RaycastHit2D() : m->queryHits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(const Vector2& origin, const Vector2& direction, float distance,
                                                int layerMask) {
  std::vector<RaycastHit2D> hits;
  Cast(origin, direction, distance, layerMask, true, hits);
  return hits;
}

int Physics2D::RaycastNonAlloc(const Vector2& origin, const Vector2& direction, RaycastHit2D* results, int capacity,
                               float distance, int layerMask) {
  Physics2DModule* m = Physics2DModule::Current();
  if (!m || !results || capacity <= 0) return 0;
  std::vector<RaycastHit2D>& hits = m->queryHits;
  // Cast returns the full count, and hits are ordered with start-inside ones first, then nearest
  // first. With 5 hits and a capacity of 3, the first 3 are copied and the farthest are lost.
  int n = std::min(Cast(origin, direction, distance, layerMask, true, hits), capacity);
  std::copy(hits.begin(), hits.begin() + n, results);
  return n;
}

// With start equal to end the direction is zero, so Cast returns no hit even when the point lies
// inside a collider.
RaycastHit2D Physics2D::Linecast(const Vector2& start, const Vector2& end, int layerMask) {
  Vector2 d = end - start;
  return Raycast(start, d, d.magnitude(), layerMask);
}

Collider2D* Physics2D::OverlapPoint(const Vector2& point, int layerMask) {
  Physics2DModule* m = Ready();
  if (!m || !point.IsFinite()) return nullptr;
  Collider2D* found = nullptr;
  QueryPoint(m->world(), b2Vec2(point.x, point.y), Filter{static_cast<uint32_t>(layerMask), m->queriesHitTriggers},
             [&](Collider2D* c) {
               found = c;
               return false;
             });
  return found;
}

// Keeps each collider once, although several of its pieces may contain the point.
std::vector<Collider2D*> Physics2D::OverlapPointAll(const Vector2& point, int layerMask) {
  std::vector<Collider2D*> out;
  Physics2DModule* m = Ready();
  if (!m || !point.IsFinite()) return out;
  QueryPoint(m->world(), b2Vec2(point.x, point.y), Filter{static_cast<uint32_t>(layerMask), m->queriesHitTriggers},
             [&](Collider2D* c) {
               if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
               return true;
             });
  return out;
}

Collider2D* Physics2D::OverlapCircle(const Vector2& centre, float radius, int layerMask) {
  Physics2DModule* m = Ready();
  b2CircleShape s;
  if (!m || !MakeCircle(centre, radius, s)) return nullptr;
  // The circle already holds world coordinates, so it is placed with an identity transform; the
  // box queries below do the same.
  return First(m, s, b2Transform(b2Vec2(0, 0), b2Rot(0)), layerMask);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(const Vector2& centre, float radius, int layerMask) {
  Physics2DModule* m = Ready();
  b2CircleShape s;
  if (!m || !MakeCircle(centre, radius, s)) return {};
  return Every(m, s, b2Transform(b2Vec2(0, 0), b2Rot(0)), layerMask);
}

Collider2D* Physics2D::OverlapBox(const Vector2& centre, const Vector2& size, float angle, int layerMask) {
  Physics2DModule* m = Ready();
  b2PolygonShape s;
  if (!m || !MakeBox(centre, size, angle, s)) return nullptr;
  return First(m, s, b2Transform(b2Vec2(0, 0), b2Rot(0)), layerMask);
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(const Vector2& centre, const Vector2& size, float angle,
                                                  int layerMask) {
  Physics2DModule* m = Ready();
  b2PolygonShape s;
  if (!m || !MakeBox(centre, size, angle, s)) return {};
  return Every(m, s, b2Transform(b2Vec2(0, 0), b2Rot(0)), layerMask);
}

// Takes any two opposite corners in either order: (3, 1) and (1, 4) give the centre (2, 2.5) and
// the size (2, 3).
Collider2D* Physics2D::OverlapArea(const Vector2& a, const Vector2& b, int layerMask) {
  return OverlapBox((a + b) * 0.5f, Vector2(std::fabs(b.x - a.x), std::fabs(b.y - a.y)), 0, layerMask);
}

std::vector<Collider2D*> Physics2D::OverlapAreaAll(const Vector2& a, const Vector2& b, int layerMask) {
  return OverlapBoxAll((a + b) * 0.5f, Vector2(std::fabs(b.x - a.x), std::fabs(b.y - a.y)), 0, layerMask);
}

// Makes the same push that Ready does before a query, for callers that need it without one.
void Physics2D::SyncTransforms() {
  if (Physics2DModule* m = Physics2DModule::Current()) m->PushTransforms(false);
}

}  // namespace eng
