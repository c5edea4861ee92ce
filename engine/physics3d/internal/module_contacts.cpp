// Contacts: collecting the touching points after a step, diffing them against the pairs
// of the last step, and dispatching enter, stay and exit messages.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/internal/physics3d_module.h"
#include "engine/physics3d/rigidbody.h"

namespace eng {

using namespace phys3d;

namespace {

// Points nearer than this count as touching (metres).
constexpr float kContactOffset = 0.01f;

// Indexed by the trigger flag, then by the integer value of EventType, so the columns must keep
// that enum's order.
const char* kEnterNames[2][3] = {{"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"},
                                 {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"}};

}  // namespace

// Merges the current touches into pairs_ and queues the resulting events for Dispatch. Events
// refer to points by position in pointsA_ and pointsB_, which are emptied here, so queued events
// must be delivered before the next call.
void Physics3DModule::CollectContacts() {
  touches_.clear();
  pointsA_.clear();
  pointsB_.clear();
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const int n = m->getNumContacts();
    // Keeps the first point of this manifold from joining a touch of the previous one, and guards
    // back() against an empty list.
    size_t firstTouch = touches_.size();
    for (int k = 0; k < n; ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      if (pt.getDistance() > kContactOffset) continue;
      // The collider is resolved per point, because one manifold between two bodies can involve
      // several collider pairs.
      ColliderState* c0 = StateOf(m->getBody0(), pt.m_index0);
      ColliderState* c1 = StateOf(m->getBody1(), pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      // The lower id becomes side A whichever body Bullet lists first. Ids 9 and 4 give a = 4 and
      // b = 9, so a pair has the same key in each step.
      bool swap = c1->id < c0->id;
      ColliderState* a = swap ? c1 : c0;
      ColliderState* b = swap ? c0 : c1;
      // Bullet's normal points from body 1 toward body 0; each side sees it pointing at itself.
      btVector3 nA = swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
      // Consecutive points of one collider pair share a touch, so first and count describe one
      // unbroken slice. A pair that turns up again after another gets a second touch, flagged as a
      // duplicate below.
      if (touches_.size() == firstTouch || touches_.back().a != a || touches_.back().b != b)
        touches_.push_back(
            Touch{a, b, a->id, b->id, static_cast<int>(pointsA_.size()), 0, Vector3(), Vector3(), false});
      Touch& t = touches_.back();
      if (a->trigger || b->trigger) continue;  // a trigger's events carry no points or impulses
      ++t.count;
      Vector3 p = Eng((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
      float d = pt.getDistance();
      // Both pools grow together, so one first and count pair is valid for either side's view.
      pointsA_.push_back(ContactPoint{p, Eng(nA), a->collider, b->collider, d});
      pointsB_.push_back(ContactPoint{p, Eng(-nA), b->collider, a->collider, d});
      Vector3 j = Eng(nA * pt.getAppliedImpulse());
      t.impulseA += j;
      t.impulseB -= j;
    }
  }

  // Classify against last step's pairs (both sorted by key).
  touchOrder_.clear();
  // Indices are sorted instead of the touches, because enters and stays are later sent in report
  // order.
  for (uint32_t i = 0; i < touches_.size(); ++i) touchOrder_.push_back(i);
  std::sort(touchOrder_.begin(), touchOrder_.end(), [this](uint32_t x, uint32_t y) {
    const Touch& a = touches_[x];
    const Touch& b = touches_[y];
    if (a.keyA != b.keyA) return a.keyA < b.keyA;
    if (a.keyB != b.keyB) return a.keyB < b.keyB;
    // The index breaks ties because std::sort is not stable. The earliest touch of a key comes
    // first and is the one not flagged as a duplicate.
    return x < y;
  });
  for (size_t i = 1; i < touchOrder_.size(); ++i) {
    const Touch& prev = touches_[touchOrder_[i - 1]];
    Touch& cur = touches_[touchOrder_[i]];
    if (prev.keyA == cur.keyA && prev.keyB == cur.keyB) cur.duplicate = true;
  }

  // The solver has already changed velocities by now, so an enter uses the speed saved before the
  // step. Kinematic bodies use their current velocity, and a collider without a body counts as
  // still.
  auto velocityOf = [](const ColliderState* cs, bool beforeStep) {
    const BodyState* o = cs->owner;
    if (!o) return Vector3();
    if (beforeStep && !o->kinematic) return Eng(o->preStepVelocity);
    return Eng(o->body->getLinearVelocity());
  };
  // Handles and generations are stored so that delivery can tell whether a collider is still the
  // one that touched.
  auto makeEvent = [&](EventType type, const PairRecord& p) {
    ContactEvent e;
    e.type = type;
    e.trigger = p.trigger;
    e.keyA = p.keyA;
    e.keyB = p.keyB;
    e.a = Handle<Collider>(p.a->collider);
    e.b = Handle<Collider>(p.b->collider);
    e.genA = p.a->collider->generation_;
    e.genB = p.b->collider->generation_;
    e.bodyA = Handle<Rigidbody>(p.a->owner ? p.a->owner->rb : nullptr);
    e.bodyB = Handle<Rigidbody>(p.b->owner ? p.b->owner->rb : nullptr);
    return e;
  };

  // Walks two key-sorted lists side by side. With pairs (1,2), (3,4) and touches (1,2), (5,6), the
  // first is a stay, (3,4) is missing and (5,6) is an enter. Output is appended in key order,
  // which FindPair depends on.
  newPairs_.clear();
  size_t pi = 0, ti = 0;
  auto pairKeyLess = [](uint64_t a1, uint64_t b1, uint64_t a2, uint64_t b2) { return a1 != a2 ? a1 < a2 : b1 < b2; };
  // Which touches start a pair and which carry one on (1 enter, 2 stay, 0 duplicate).
  std::vector<uint8_t>& status = statusScratch_;
  status.assign(touches_.size(), 0);
  while (pi < pairs_.size() || ti < touchOrder_.size()) {
    // PurgePairs has already dealt with the exit of a removed pair. If the same key touches again,
    // it falls through to a fresh enter.
    if (pi < pairs_.size() && pairs_[pi].removed) {
      ++pi;
      continue;
    }
    if (ti < touchOrder_.size() && touches_[touchOrder_[ti]].duplicate) {
      ++ti;
      continue;
    }
    bool havePair = pi < pairs_.size(), haveTouch = ti < touchOrder_.size();
    const Touch* t = haveTouch ? &touches_[touchOrder_[ti]] : nullptr;
    // The old pair sorts before the next touch, so nothing touched it in this step.
    if (havePair && (!haveTouch || pairKeyLess(pairs_[pi].keyA, pairs_[pi].keyB, t->keyA, t->keyB))) {
      PairRecord p = pairs_[pi++];
      // With a grace of 2, the first and second missed steps keep the pair silently and the third
      // ends it. A touch in between resets the count.
      if (++p.missing > contactExitGraceSteps) {
        if (p.enteredA || p.enteredB) {
          ContactEvent e = makeEvent(EventType::Exit, p);
          // Bit 1 addresses side A and bit 2 side B. A side that was not given the enter is left
          // out.
          e.sides = static_cast<uint8_t>((p.enteredA ? 1 : 0) | (p.enteredB ? 2 : 0));
          e.relativeVelocityA = velocityOf(p.b, false) - velocityOf(p.a, false);
          events_.push_back(e);
        }
      } else {
        newPairs_.push_back(p);
      }
      continue;
    }
    // The branch above ruled out a smaller pair key, so "not less" here means equal keys. The
    // copied record keeps its entered flags while the states and trigger flag are refreshed.
    if (havePair && !pairKeyLess(t->keyA, t->keyB, pairs_[pi].keyA, pairs_[pi].keyB)) {
      PairRecord p = pairs_[pi++];
      p.a = t->a;
      p.b = t->b;
      p.trigger = t->a->trigger || t->b->trigger;
      p.missing = 0;
      newPairs_.push_back(p);
      status[touchOrder_[ti++]] = 2;
      continue;
    }
    PairRecord p;
    p.keyA = t->keyA;
    p.keyB = t->keyB;
    p.a = t->a;
    p.b = t->b;
    p.trigger = t->a->trigger || t->b->trigger;
    newPairs_.push_back(p);
    status[touchOrder_[ti++]] = 1;
  }
  // Has to happen before the loop below, because FindPair searches pairs_.
  pairs_.swap(newPairs_);

  // Enters and stays in the order the world reported the contacts.
  for (uint32_t i = 0; i < touches_.size(); ++i) {
    if (status[i] == 0) continue;
    const Touch& t = touches_[i];
    bool enter = status[i] == 1;
    if (!enter) {
      // Resting pairs with nothing awake say nothing.
      auto awake = [](const ColliderState* cs) { return cs->owner && cs->owner->body->isActive(); };
      // Only the message is dropped. The pair stays in pairs_, so sleeping does not cause an exit.
      if (!awake(t.a) && !awake(t.b)) continue;
    }
    PairRecord* p = FindPair(t.keyA, t.keyB);
    if (!p) continue;
    ContactEvent e = makeEvent(enter ? EventType::Enter : EventType::Stay, *p);
    e.first = t.first;
    e.count = t.count;
    // Velocity of B as seen from A. DeliverSide negates it for the other side.
    e.relativeVelocityA = velocityOf(t.b, enter) - velocityOf(t.a, enter);
    e.impulseA = t.impulseA;
    e.impulseB = t.impulseB;
    events_.push_back(e);
  }
}

// Binary search, valid only while pairs_ is sorted by keyA and then keyB. It can return a record
// marked removed, and the pointer lasts only until pairs_ is changed.
PairRecord* Physics3DModule::FindPair(uint64_t a, uint64_t b) {
  auto it = std::lower_bound(pairs_.begin(), pairs_.end(), std::make_pair(a, b),
                             [](const PairRecord& p, const std::pair<uint64_t, uint64_t>& k) {
                               return p.keyA != k.first ? p.keyA < k.first : p.keyB < k.second;
                             });
  if (it == pairs_.end() || it->keyA != a || it->keyB != b) return nullptr;
  return &*it;
}

void Physics3DModule::WakePartners(const ColliderState* cs) {
  for (const PairRecord& p : pairs_) {
    if (p.removed || (p.a != cs && p.b != cs)) continue;
    const ColliderState* other = p.a == cs ? p.b : p.a;
    if (other->owner && !other->owner->kinematic) other->owner->body->activate(true);
  }
}

void Physics3DModule::PurgePairs(ColliderState* cs) {
  // Bodies resting on a collider that goes must not hang asleep in the air.
  WakePartners(cs);
  for (PairRecord& p : pairs_) {
    if (p.removed || (p.a != cs && p.b != cs)) continue;
    // Marked, not erased, so the sort order and pointers from FindPair hold. The mark also stops a
    // second purge from queuing another exit; CollectContacts drops the record later.
    p.removed = true;
    bool departedA = p.a == cs;
    // Only the side that heard the enter hears the exit.
    if (departedA ? !p.enteredB : !p.enteredA) continue;
    ContactEvent e;
    e.type = EventType::Exit;
    e.trigger = p.trigger;
    // The message goes to the side that remains: B when A departs, otherwise A.
    e.sides = departedA ? 2 : 1;
    e.departed = true;
    e.keyA = p.keyA;
    e.keyB = p.keyB;
    e.a = Handle<Collider>(p.a->collider);
    e.b = Handle<Collider>(p.b->collider);
    e.genA = p.a->collider->generation_;
    e.genB = p.b->collider->generation_;
    e.bodyA = Handle<Rigidbody>(p.a->owner ? p.a->owner->rb : nullptr);
    e.bodyB = Handle<Rigidbody>(p.b->owner ? p.b->owner->rb : nullptr);
    events_.push_back(e);
  }
}

bool Physics3DModule::Live(const Collider* c, uint32_t generation) const {
  return c && c->state_ && c->generation_ == generation && !c->IsPendingDestroy() && c->enabled() &&
         c->gameObject()->activeInHierarchy() && !c->gameObject()->IsPendingDestroy();
}

void Physics3DModule::Dispatch() {
  // A nested call returns at once; the outer loop picks up whatever was queued meanwhile.
  if (dispatching_) return;
  dispatching_ = true;
  // Callbacks may queue more exits (a collider they disable), and what they destroy leaves the
  // simulation before the pass ends; those exits go out in this pass too, naming the departed
  // collider while it still exists.
  for (size_t i = 0;; ++i) {
    if (i == events_.size()) {
      // Sweeping can queue more exits, so the size is tested again before the pass ends.
      SweepPending();
      if (i == events_.size()) break;
    }
    // Copied because a callback may append to events_ and move its storage.
    ContactEvent e = events_[i];
    if (e.sides & 1) DeliverSide(e, true);
    if (e.sides & 2) DeliverSide(e, false);
  }
  events_.clear();
  dispatching_ = false;
}

void Physics3DModule::DeliverSide(const ContactEvent& e, bool sideA) {
  const Handle<Collider>& selfHandle = sideA ? e.a : e.b;
  const Handle<Collider>& otherHandle = sideA ? e.b : e.a;
  const uint32_t selfGen = sideA ? e.genA : e.genB, otherGen = sideA ? e.genB : e.genA;
  // A collider that was disabled, deactivated or destroyed earlier in this dispatch ends the
  // event, except for the exit its own departure sent.
  auto stillOn = [&] { return Live(selfHandle.Get(), selfGen) && (e.departed || Live(otherHandle.Get(), otherGen)); };
  if (!stillOn()) return;
  Collider* self = selfHandle.Get();
  // Recorded before any callback runs, so a receiver that disables a collider during its enter
  // still leads to a matching exit.
  if (e.type == EventType::Enter)
    if (PairRecord* p = FindPair(e.keyA, e.keyB)) (sideA ? p->enteredA : p->enteredB) = true;
  Rigidbody* selfBody = (sideA ? e.bodyA : e.bodyB).Get();
  // Both the collider's object and its body's object are told, but just once when they are the
  // same.
  GameObject* targets[2] = {self->gameObject(), selfBody ? selfBody->gameObject() : nullptr};
  if (targets[1] == targets[0]) targets[1] = nullptr;

  Collision record;
  if (!e.trigger && e.count > 0) {
    const std::vector<ContactPoint>& pool = sideA ? pointsA_ : pointsB_;
    // A view into the shared pool, not a copy; the next CollectContacts invalidates it.
    record.contacts = std::span<const ContactPoint>(pool.data() + e.first, static_cast<size_t>(e.count));
  }
  record.relativeVelocity = sideA ? e.relativeVelocityA : -e.relativeVelocityA;
  record.impulse = sideA ? e.impulseA : e.impulseB;
  const int kind = static_cast<int>(e.type);
  const char* name = kEnterNames[e.trigger ? 1 : 0][kind];
  Runtime& rt = Runtime::Get();
  for (GameObject* g : targets) {
    if (!g || !g->activeInHierarchy() || g->IsPendingDestroy()) continue;
    receiverScratch_.clear();
    // Components whose class leaves all six callbacks to the base would only run empty calls.
    for (auto& c : g->components())
      if (!c->IsPendingDestroy() && (c->GetClass().callbacks & kCbContact3D)) receiverScratch_.push_back(c.get());
    // Creation order settles equal execution orders, so the call order is repeatable.
    std::sort(receiverScratch_.begin(), receiverScratch_.end(), [](const Component* a, const Component* b) {
      return a->executionOrder() != b->executionOrder() ? a->executionOrder() < b->executionOrder()
                                                        : a->creationSequence() < b->creationSequence();
    });
    receivers_.clear();
    // Held as handles because one callback may destroy a component further down the list.
    for (Component* c : receiverScratch_) receivers_.emplace_back(c);
    for (size_t i = 0; i < receivers_.size(); ++i) {
      Component* c = receivers_[i].Get();
      if (!c || c->IsPendingDestroy() || !stillOn()) continue;
      // Earlier receivers may have destroyed the other side; read it afresh.
      Collider* other = otherHandle.Get();
      if (e.trigger) {
        switch (e.type) {
          case EventType::Enter:
            rt.SafeCall(c, name, [c, other] { c->OnTriggerEnter(other); });
            break;
          case EventType::Stay:
            rt.SafeCall(c, name, [c, other] { c->OnTriggerStay(other); });
            break;
          case EventType::Exit:
            rt.SafeCall(c, name, [c, other] { c->OnTriggerExit(other); });
            break;
        }
        continue;
      }
      Rigidbody* otherBody = (sideA ? e.bodyB : e.bodyA).Get();
      record.collider = other;
      record.rigidbody = otherBody;
      // A collider on a child object is reported as the object that holds the rigidbody, with the
      // collider's own object as the fallback.
      record.gameObject = otherBody ? otherBody->gameObject() : (other ? other->gameObject() : nullptr);
      record.transform = record.gameObject ? record.gameObject->transform() : nullptr;
      const Collision* r = &record;
      switch (e.type) {
        case EventType::Enter:
          rt.SafeCall(c, name, [c, r] { c->OnCollisionEnter(*r); });
          break;
        case EventType::Stay:
          rt.SafeCall(c, name, [c, r] { c->OnCollisionStay(*r); });
          break;
        case EventType::Exit:
          rt.SafeCall(c, name, [c, r] { c->OnCollisionExit(*r); });
          break;
      }
    }
  }
}

}  // namespace eng
