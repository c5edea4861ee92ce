/*
 * Turns Box2D's begin and end callbacks into ordered enter, stay and exit calls on components.
 * During a step the callbacks only count touching contacts per collider pair and list the pairs
 * whose state may have changed. AfterStep then gathers contact points, and Dispatch builds events
 * from the counts and told flags before running handlers. Handlers may destroy colliders or
 * bodies, so events hold handles and pair generations, not pointers. Contacts lost outside a step
 * take another route: their exits wait for the outermost group to end, or for the next dispatch
 * while deferring.
 */
#include "engine/physics2d/internal/contact_tracker.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/joint2d.h"
#include "engine/physics2d/rigidbody2d.h"

namespace eng {
namespace {

// Expects the fixture's user data to hold a Collider2D pointer or zero. Zero comes back as null,
// and the contact callbacks skip such fixtures.
Collider2D* ColliderOf(const b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// Engine classes that never handle contacts; calling their empty callbacks is pure cost.
bool Silent(const Component* c) {
  // Compared by exact class below, so a class derived from one of these is not silent and still
  // gets its callbacks. A class that starts to handle contacts has to leave this list.
  static const ClassInfo* const silent[] = {
      &Transform::StaticClass(),      &Rigidbody2D::StaticClass(),       &CircleCollider2D::StaticClass(),
      &BoxCollider2D::StaticClass(),  &CapsuleCollider2D::StaticClass(), &PolygonCollider2D::StaticClass(),
      &EdgeCollider2D::StaticClass(), &ChainCollider2D::StaticClass(),   &WheelJoint2D::StaticClass(),
      &HingeJoint2D::StaticClass(),   &FixedJoint2D::StaticClass(),      &DistanceJoint2D::StaticClass(),
  };
  const ClassInfo* k = &c->GetClass();
  for (const ClassInfo* s : silent)
    if (k == s) return true;
  return false;
}

// Whether an object has a component that may handle a contact.
bool Listens(const GameObject* g) {
  // The component test must match the one in CallObject: were it stricter here, DeliverSide would
  // drop events that a component should get.
  if (!g || !g->activeInHierarchy() || g->IsPendingDestroy()) return false;
  for (auto& c : g->components())
    if (!c->IsPendingDestroy() && !Silent(c.get())) return true;
  return false;
}

// Lower execution order goes first, then the older component. Example: orders 0, -5, 0 with
// sequences 7, 9, 3 run as 9, 3, 7.
bool OrderLess(const Component* x, const Component* y) {
  if (x->executionOrder() != y->executionOrder()) return x->executionOrder() < y->executionOrder();
  return x->creationSequence() < y->creationSequence();
}

}  // namespace

// Asked again before each side's delivery, since an earlier handler may have disabled, removed or
// marked the collider.
bool ContactTracker::Receives(const Collider2D* c) {
  return c && c->inWorld_ && c->IsActiveAndEnabled() && !c->gameObject()->IsPendingDestroy();
}

// Walks the shorter of the two pair lists: a ball with 1 pair against a floor with 200 costs one
// comparison. The arguments may come in either order. Unlinked pairs are in neither list, so they
// are not found even while their exit is still waiting.
int ContactTracker::FindPair(const Collider2D* a, const Collider2D* b) const {
  const Collider2D* shorter = a->pairs_.size() <= b->pairs_.size() ? a : b;
  const Collider2D* other = shorter == a ? b : a;
  for (int idx : shorter->pairs_) {
    const Pair& p = pairs_[idx];
    if ((p.a == shorter && p.b == other) || (p.b == shorter && p.a == other)) return idx;
  }
  return -1;
}

// May grow pairs_, which invalidates references to Pair, so take them after this call as
// BeginContact does.
int ContactTracker::FindOrCreatePair(Collider2D* x, Collider2D* y) {
  int found = FindPair(x, y);
  if (found >= 0) return found;
  int idx;
  if (!free_.empty()) {
    idx = free_.back();
    free_.pop_back();
  } else {
    idx = static_cast<int>(pairs_.size());
    pairs_.emplace_back();
  }
  Pair& p = pairs_[idx];
  // The generation outlives the reset of a reused slot, so events and list entries made for the
  // former pair no longer match.
  uint32_t gen = p.gen;
  p = Pair();
  p.gen = gen;
  // Ordering by age makes side a the same collider however Box2D orders its fixtures; Capture
  // flips its results to fit.
  bool xFirst = x->creationSequence() < y->creationSequence();
  p.a = xFirst ? x : y;
  p.b = xFirst ? y : x;
  p.ha = Handle<Collider2D>(p.a);
  p.hb = Handle<Collider2D>(p.b);
  p.used = true;
  p.linked = true;
  p.trigger = x->isTrigger_ || y->isTrigger_;
  p.a->pairs_.push_back(idx);
  p.b->pairs_.push_back(idx);
  // Appending at the tail keeps the chain in the order pairs began, which is the order Dispatch
  // queues stays.
  p.prev = tail_;
  if (tail_ >= 0)
    pairs_[tail_].next = idx;
  else
    head_ = idx;
  tail_ = idx;
  return idx;
}

// The flag holds a pair to one entry per dispatch, however often it begins and ends in the step.
void ContactTracker::ListPair(int index) {
  Pair& p = pairs_[index];
  if (p.listed) return;
  p.listed = true;
  stepList_.push_back({index, p.gen});
}

// Takes the pair from both colliders but leaves its slot in use and in the chain, with handles and
// told flags, so that a waiting exit can still be delivered. The raw pointers are cleared because
// the colliders may be deleted before then.
void ContactTracker::Unlink(int index) {
  Pair& p = pairs_[index];
  if (!p.linked) return;
  for (Collider2D* c : {p.a, p.b}) {
    auto it = std::find(c->pairs_.begin(), c->pairs_.end(), index);
    if (it != c->pairs_.end()) c->pairs_.erase(it);
  }
  p.linked = false;
  p.a = p.b = nullptr;
}

void ContactTracker::FreePair(int index) {
  Pair& p = pairs_[index];
  if (!p.used) return;
  Unlink(index);
  if (p.prev >= 0)
    pairs_[p.prev].next = p.next;
  else
    head_ = p.next;
  if (p.next >= 0)
    pairs_[p.next].prev = p.prev;
  else
    tail_ = p.prev;
  p.used = false;
  p.listed = false;
  p.exitPending = false;
  // Events and list entries that still name this slot stop matching from here on, even once it is
  // reused.
  ++p.gen;
  free_.push_back(index);
}

void ContactTracker::Capture(b2Contact* contact, Pair& p, ContactPoint2D* out, int& count, Vector2& relVel) const {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  // Box2D chooses fixture A and B itself, so they may be the reverse of the pair's a and b. Its
  // normal runs from fixture A to B; the sign below turns it to run from a to b.
  bool flip = ColliderOf(fa) != p.a;
  const b2Body* bodyA = (flip ? fb : fa)->GetBody();
  const b2Body* bodyB = (flip ? fa : fb)->GetBody();
  b2Vec2 dv = bodyB->GetLinearVelocity() - bodyA->GetLinearVelocity();
  relVel = Vector2(dv.x, dv.y);
  // Sensors have no contact points to report, but the relative velocity above is still recorded.
  if (fa->IsSensor() || fb->IsSensor()) return;
  const b2Manifold* m = contact->GetManifold();
  if (m->pointCount == 0) return;
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  float sign = flip ? -1.0f : 1.0f;
  // Appends after the points of the pair's earlier contacts, so the caller zeroes count first. At
  // two points per manifold, four contacts fill kMaxPoints and further points are dropped.
  for (int i = 0; i < m->pointCount && count < kMaxPoints; ++i) {
    ContactPoint2D& cp = out[count++];
    cp.point = Vector2(wm.points[i].x, wm.points[i].y);
    cp.normal = Vector2(sign * wm.normal.x, sign * wm.normal.y);
    cp.separation = wm.separations[i];
    cp.normalImpulse = m->points[i].normalImpulse;
    cp.tangentImpulse = m->points[i].tangentImpulse;
  }
}

void ContactTracker::BeginContact(b2Contact* contact) {
  Collider2D* ca = ColliderOf(contact->GetFixtureA());
  Collider2D* cb = ColliderOf(contact->GetFixtureB());
  if (!ca || !cb || ca == cb) return;
  int idx = FindOrCreatePair(ca, cb);
  Pair& p = pairs_[idx];
  // Only the first Box2D contact starts the pair: colliders made of several fixtures can raise the
  // count to 2 or 3 without another enter.
  if (++p.count != 1) return;
  p.touchedInStep = true;
  // Keeps the points and velocity of the beginning for an enter whose contact may be gone by the
  // end of the step. A pair already told is resuming, for example after a rebuild, and gets no new
  // enter.
  if (!p.toldA && !p.toldB) {
    p.beginCount = 0;
    Capture(contact, p, p.beginPts, p.beginCount, p.beginRelVel);
  }
  ListPair(idx);
}

void ContactTracker::EndContact(b2Contact* contact) {
  Collider2D* ca = ColliderOf(contact->GetFixtureA());
  Collider2D* cb = ColliderOf(contact->GetFixtureB());
  if (!ca || !cb || ca == cb) return;
  int idx = FindPair(ca, cb);
  if (idx < 0) return;
  Pair& p = pairs_[idx];
  // Going from 2 to 1 leaves the pair touching; only the end of its last contact matters below.
  if (p.count > 0) --p.count;
  // Outside a step the caller of the destroying operation reports through ContactsLost.
  if (p.count == 0 && inStep_) ListPair(idx);
}

void ContactTracker::AfterStep(b2World& world) {
  if (head_ < 0) return;
  // Capture appends, so each pair starts from zero; one that no longer touches ends up with no
  // points.
  for (int idx = head_; idx >= 0; idx = pairs_[idx].next) pairs_[idx].ptCount = 0;
  for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching()) continue;
    Collider2D* ca = ColliderOf(c->GetFixtureA());
    Collider2D* cb = ColliderOf(c->GetFixtureB());
    if (!ca || !cb) continue;
    int idx = FindPair(ca, cb);
    if (idx < 0) continue;
    Pair& p = pairs_[idx];
    Capture(c, p, p.pts, p.ptCount, p.relVel);
  }
}

// Must run before Unlink, which clears the pointers the bodies are read through. The event keeps
// those bodies as handles, so a later detach does not change what it reports.
void ContactTracker::PushEvent(std::vector<Event>& list, Kind kind, int index, const ContactPoint2D* pts, int count,
                               const Vector2& relVel) {
  const Pair& p = pairs_[index];
  Event e{kind,
          p.trigger,
          index,
          p.gen,
          p.ha,
          p.hb,
          Handle<Rigidbody2D>(p.a ? p.a->rigidbody_ : nullptr),
          Handle<Rigidbody2D>(p.b ? p.b->rigidbody_ : nullptr),
          relVel,
          0,
          0};
  // Only step events carry points. They are referred to by index because eventPoints_ may move as
  // it grows.
  if (&list == &events_ && count > 0) {
    e.firstPoint = static_cast<int>(eventPoints_.size());
    e.pointCount = count;
    eventPoints_.insert(eventPoints_.end(), pts, pts + count);
  }
  list.push_back(e);
}

// The destroyed contacts have already lowered the counts through EndContact, so this only decides
// what to tell. A rebuilt collider keeps its pairs and told flags: if it touches again in the next
// step, Dispatch finds a told pair with a count above zero and sends neither exit nor enter.
void ContactTracker::ContactsLost(Collider2D* collider, bool rebuilt) {
  BeginGroup();
  for (size_t i = 0; i < collider->pairs_.size();) {
    int idx = collider->pairs_[i];
    Pair& p = pairs_[idx];
    if (rebuilt) {
      if (p.count == 0) ListPair(idx);
      ++i;
      continue;
    }
    // A pair nobody was told of ends silently, and one with an exit waiting gets no second.
    if ((p.toldA || p.toldB) && !p.exitPending) {
      p.exitPending = true;
      PushEvent(deferring_ ? events_ : immediate_, Kind::Exit, idx, nullptr, 0, p.relVel);
    }
    Unlink(idx);  // takes it out of collider->pairs_ at i
    // A waiting exit still needs the slot's told flags; Deliver frees the slot afterwards.
    if (!p.exitPending) FreePair(idx);
  }
  EndGroup();
}

void ContactTracker::EndGroup() {
  if (--groupDepth_ > 0) return;
  // With the depth back at 0, a handler that changes the world opens a new outermost group at the
  // end of immediate_. Example: this range is [0, 2); the handler's exit lands at 2, is delivered
  // and erased there, and the range stays intact. The start is copied because that group
  // overwrites groupStart_.
  groupDepth_ = 0;
  // Callbacks may start groups of their own; those deliver and remove their part themselves,
  // after this group's range.
  size_t start = groupStart_;
  size_t end = immediate_.size();
  for (size_t i = start; i < end; ++i) {
    // A copy, because exits added by a handler can reallocate immediate_ during delivery.
    Event e = immediate_[i];
    Deliver(e, nullptr);
  }
  immediate_.erase(immediate_.begin() + static_cast<long>(start), immediate_.begin() + static_cast<long>(end));
}

// The events are built before the first handler runs. A new pair is not yet told at that point, so
// it gets its enter now and its first stay in a later dispatch.
void ContactTracker::Dispatch() {
  for (int idx = head_; idx >= 0; idx = pairs_[idx].next) {
    const Pair& p = pairs_[idx];
    if (p.linked && (p.toldA || p.toldB) && p.count > 0 && !p.exitPending)
      PushEvent(events_, Kind::Stay, idx, p.pts, p.ptCount, p.relVel);
  }
  for (const ListedPair& lp : stepList_) {
    Pair& p = pairs_[lp.index];
    // The slot may have been freed, or freed and reused, since it was listed.
    if (!p.used || p.gen != lp.gen || !p.listed) continue;
    p.listed = false;
    bool touched = p.touchedInStep;
    p.touchedInStep = false;
    if (!p.linked) continue;
    bool told = p.toldA || p.toldB;
    if (!told && p.count > 0) {
      // Points from after the step carry the solver's impulses and are preferred; the begin points
      // serve when there are none. The velocity is from the beginning, before the collision
      // response changed it.
      bool fresh = p.ptCount > 0;
      PushEvent(events_, Kind::Enter, lp.index, fresh ? p.pts : p.beginPts, fresh ? p.ptCount : p.beginCount,
                p.beginRelVel);
    } else if (told && p.count == 0 && !p.exitPending) {
      // Stays set until delivery, so a handler that removes the collider first does not queue a
      // second exit.
      p.exitPending = true;
      PushEvent(events_, Kind::Exit, lp.index, nullptr, 0, p.relVel);
    } else if (!told && p.count == 0 && touched) {
      // Began and ended within one step: the count is back to 0 but touchedInStep was set, so both
      // events are sent.
      PushEvent(events_, Kind::Enter, lp.index, p.beginPts, p.beginCount, p.beginRelVel);
      p.exitPending = true;
      PushEvent(events_, Kind::Exit, lp.index, nullptr, 0, p.beginRelVel);
    }
  }
  stepList_.clear();

  for (size_t i = 0; i < events_.size(); ++i) {
    Event e = events_[i];
    Deliver(e, e.pointCount > 0 ? eventPoints_.data() + e.firstPoint : nullptr);
  }
  events_.clear();
  eventPoints_.clear();

  // Finished pairs are freed only after delivery. The next index is read first because FreePair
  // takes the slot out of the chain.
  for (int idx = head_; idx >= 0;) {
    int next = pairs_[idx].next;
    const Pair& p = pairs_[idx];
    if (p.count == 0 && !p.toldA && !p.toldB && !p.exitPending && !p.listed) FreePair(idx);
    idx = next;
  }
}

// Looks up the pair by slot and generation, and the colliders by handle, again after each handler,
// since user code may have destroyed them.
void ContactTracker::Deliver(const Event& e, const ContactPoint2D* pts) {
  auto pairOf = [&]() -> Pair* {
    Pair& p = pairs_[e.pair];
    return p.used && p.gen == e.gen ? &p : nullptr;
  };
  Collider2D* a = e.a.Get();
  Collider2D* b = e.b.Get();
  if (e.kind == Kind::Exit) {
    Pair* p = pairOf();
    if (!p) return;
    // Copied and cleared before any handler runs. If side a's handler removes a collider,
    // ContactsLost finds nobody told and queues no second exit, while side b's turn still goes by
    // the copy.
    bool toldA = p->toldA, toldB = p->toldB;
    p->toldA = p->toldB = false;
    p->exitPending = false;
    bool linked = p->linked;
    if (a && b) {
      if (toldA && Receives(a)) DeliverSide(e, a, b, true, pts);
      b = e.b.Get();
      a = e.a.Get();
      if (toldB && a && b && Receives(b)) DeliverSide(e, b, a, false, pts);
    }
    if (!linked && (p = pairOf())) FreePair(e.pair);
    return;
  }
  for (int side = 0; side < 2; ++side) {
    Pair* p = pairOf();
    a = e.a.Get();
    b = e.b.Get();
    if (!p || !p->linked || !a || !b) return;
    bool& told = side == 0 ? p->toldA : p->toldB;
    // Enter goes to a side not yet told, stay to a told one. The flag is set before the handler:
    // if a's enter handler removes its own collider, the pair still owes a an exit, whereas b was
    // never told and gets nothing.
    if (e.kind == Kind::Enter ? told : !told) continue;
    if (!Receives(a) || !Receives(b)) return;
    if (e.kind == Kind::Enter) told = true;
    if (side == 0)
      DeliverSide(e, a, b, true, pts);
    else
      DeliverSide(e, b, a, false, pts);
  }
}

void ContactTracker::DeliverSide(const Event& e, Collider2D* self, Collider2D* other, bool selfIsA,
                                 const ContactPoint2D* pts) {
  Rigidbody2D* selfBody = (selfIsA ? e.bodyA : e.bodyB).Get();
  Rigidbody2D* otherBody = (selfIsA ? e.bodyB : e.bodyA).Get();
  GameObject* own = self->gameObject();
  GameObject* bodyObject = selfBody ? selfBody->gameObject() : nullptr;
  // A collider on a child object reports to the child and to the body's object; on the body's own
  // object it reports once.
  if (bodyObject == own) bodyObject = nullptr;
  // Most objects in a level have nobody listening; skip building the record for them.
  if (!Listens(own) && !Listens(bodyObject)) return;
  ContactPoint2D local[kMaxPoints];
  Collision2D col;
  if (!e.trigger) {
    int n = pts ? e.pointCount : 0;
    for (int i = 0; i < n; ++i) {
      local[i] = pts[i];
      // Stored normals run from a to b. Negated for a and kept for b, they point from the other
      // collider towards the receiver: with a below b, b gets (0, 1) and a gets (0, -1). The
      // velocity is likewise other minus self.
      if (selfIsA) local[i].normal = Vector2(-pts[i].normal.x, -pts[i].normal.y);
    }
    col.collider = other;
    col.otherCollider = self;
    col.rigidbody = otherBody;
    col.otherRigidbody = selfBody;
    col.gameObject = otherBody ? otherBody->gameObject() : other->gameObject();
    col.transform = col.gameObject->transform();
    col.relativeVelocity = selfIsA ? e.relVel : Vector2(-e.relVel.x, -e.relVel.y);
    col.contactCount = n;
    // The span points into this stack frame, so a handler that wants the points later has to copy
    // them.
    col.contacts = std::span<const ContactPoint2D>(local, static_cast<size_t>(n));
  }
  Handle<Collider2D> otherHandle(other);
  Handle<GameObject> bodyHandle(bodyObject);
  CallObject(own, e.kind, e.trigger, &col, other);
  if (!bodyObject || !bodyHandle || !otherHandle) return;
  if (!e.trigger) {
    // The first object's callbacks may have destroyed a body named in the record.
    col.rigidbody = (selfIsA ? e.bodyB : e.bodyA).Get();
    col.otherRigidbody = (selfIsA ? e.bodyA : e.bodyB).Get();
    col.gameObject = col.rigidbody ? col.rigidbody->gameObject() : other->gameObject();
    col.transform = col.gameObject->transform();
  }
  CallObject(bodyObject, e.kind, e.trigger, &col, other);
}

void ContactTracker::CallObject(GameObject* target, Kind kind, bool trigger, const Collision2D* col,
                                Collider2D* other) {
  if (!target->activeInHierarchy() || target->IsPendingDestroy()) return;
  // Each nesting level has its own buffer, since a handler can destroy a collider and so start
  // another delivery inside this one.
  if (static_cast<int>(receivers_.size()) <= receiverDepth_) receivers_.emplace_back();
  std::vector<Handle<Component>>& list = receivers_[receiverDepth_++];
  list.clear();
  // Gathered before the first call, so components added by a handler are not called for this
  // event.
  for (auto& c : target->components())
    if (!c->IsPendingDestroy() && !Silent(c.get())) list.emplace_back(c.get());
  if (list.empty()) {
    --receiverDepth_;
    return;
  }
  // Insertion sort: the list is short and usually already in order.
  for (size_t i = 1; i < list.size(); ++i)
    for (size_t j = i; j > 0 && OrderLess(list[j].Get(), list[j - 1].Get()); --j) std::swap(list[j], list[j - 1]);

  Runtime& rt = Runtime::Get();
  Handle<GameObject> targetHandle(target);
  Handle<Collider2D> otherHandle(other);
  for (size_t i = 0; i < list.size(); ++i) {
    // Leaves by break, not return, so that the depth is given back below.
    if (!targetHandle || !target->activeInHierarchy() || target->IsPendingDestroy() || !otherHandle) break;
    Component* c = list[i].Get();
    if (!c || c->IsPendingDestroy()) continue;
    if (trigger) {
      switch (kind) {
        case Kind::Enter:
          rt.SafeCall(c, "OnTriggerEnter2D", [&] { c->OnTriggerEnter2D(other); });
          break;
        case Kind::Stay:
          rt.SafeCall(c, "OnTriggerStay2D", [&] { c->OnTriggerStay2D(other); });
          break;
        case Kind::Exit:
          rt.SafeCall(c, "OnTriggerExit2D", [&] { c->OnTriggerExit2D(other); });
          break;
      }
    } else {
      switch (kind) {
        case Kind::Enter:
          rt.SafeCall(c, "OnCollisionEnter2D", [&] { c->OnCollisionEnter2D(*col); });
          break;
        case Kind::Stay:
          rt.SafeCall(c, "OnCollisionStay2D", [&] { c->OnCollisionStay2D(*col); });
          break;
        case Kind::Exit:
          rt.SafeCall(c, "OnCollisionExit2D", [&] { c->OnCollisionExit2D(*col); });
          break;
      }
    }
  }
  --receiverDepth_;
}

bool ContactTracker::IsTouching(const Collider2D* a, const Collider2D* b) const {
  if (!a || !b) return false;
  int idx = FindPair(a, b);
  return idx >= 0 && pairs_[idx].count > 0;
}

// Tests the cached layer_ as a bit number: mask 5 matches layers 0 and 2. The collider must not be
// null here.
bool ContactTracker::IsTouchingLayers(const Collider2D* c, uint32_t layerMask) const {
  for (int idx : c->pairs_) {
    const Pair& p = pairs_[idx];
    if (p.count == 0) continue;
    const Collider2D* other = p.a == c ? p.b : p.a;
    if ((layerMask >> other->layer_) & 1u) return true;
  }
  return false;
}

// The colliders' own pairs_ lists still hold indices afterwards; the caller has to clear them, as
// the module's destructor does.
void ContactTracker::Reset() {
  pairs_.clear();
  free_.clear();
  head_ = tail_ = -1;
  stepList_.clear();
  events_.clear();
  eventPoints_.clear();
  immediate_.clear();
}

}  // namespace eng
