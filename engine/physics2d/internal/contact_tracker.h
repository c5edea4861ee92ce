#pragma once
// Contact bookkeeping of the 2D world. Box2D's callbacks only count touching contacts per
// collider pair; what handlers are told is worked out after the step and delivered from here.
//
// Each side of a pair remembers whether it was told of the contact, so every receiver sees
// enter, stay…, exit in that order even when a callback changes the world half-way.
#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/handle.h"
#include "engine/physics2d/physics2d_types.h"

class b2World;

namespace eng {

class Collider2D;
class Component;

class ContactTracker : public b2ContactListener {
 public:
  static constexpr int kMaxPoints = 8;

  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  void SetInStep(bool on) { inStep_ = on; }
  // While deferring (the push before a step), exits wait for that step's dispatch.
  void SetDeferring(bool on) { deferring_ = on; }

  // The collider's Box2D contacts were just destroyed. With `rebuilt` it stays in the world with
  // new shapes and its pairs are judged after the next step; otherwise it left and touching pairs
  // send exit to the other side.
  void ContactsLost(Collider2D* collider, bool rebuilt);

  // Groups world changes made by one engine call: exits they cause are delivered when the
  // outermost group ends, after the world is consistent again.
  void BeginGroup() {
    if (groupDepth_++ == 0) groupStart_ = immediate_.size();
  }
  void EndGroup();

  // After each step: contact points of touching pairs.
  void AfterStep(b2World& world);
  // Builds the events of the last step (exits left by the push first, then stays in the order
  // their pairs began, then enters and exits in the order they arose) and delivers them.
  void Dispatch();

  bool IsTouching(const Collider2D* a, const Collider2D* b) const;
  bool IsTouchingLayers(const Collider2D* c, uint32_t layerMask) const;
  // Forgets everything (the world is going away).
  void Reset();

 private:
  enum class Kind : uint8_t { Enter, Stay, Exit };

  struct Pair {
    Collider2D* a = nullptr;  // lower creation sequence
    Collider2D* b = nullptr;
    Handle<Collider2D> ha, hb;
    uint32_t gen = 1;
    int count = 0;  // touching Box2D contacts
    bool used = false;
    bool linked = false;  // listed by both colliders
    bool toldA = false, toldB = false;
    bool touchedInStep = false;
    bool listed = false;  // in stepList_
    bool exitPending = false;
    bool trigger = false;
    int prev = -1, next = -1;  // live pairs in the order they began
    Vector2 beginRelVel;       // b's velocity minus a's, when the contact began
    int beginCount = 0;
    ContactPoint2D beginPts[kMaxPoints];
    Vector2 relVel;
    int ptCount = 0;
    ContactPoint2D pts[kMaxPoints];  // normals point from a to b
  };
  struct Event {
    Kind kind;
    bool trigger;
    int pair;
    uint32_t gen;
    Handle<Collider2D> a, b;
    Handle<Rigidbody2D> bodyA, bodyB;  // as attached when the event arose
    Vector2 relVel;
    int firstPoint = 0;
    int pointCount = 0;
  };
  struct ListedPair {
    int index;
    uint32_t gen;
  };

  int FindPair(const Collider2D* a, const Collider2D* b) const;
  int FindOrCreatePair(Collider2D* a, Collider2D* b);
  void ListPair(int index);
  void Unlink(int index);
  void FreePair(int index);
  void Capture(b2Contact* contact, Pair& p, ContactPoint2D* out, int& count, Vector2& relVel) const;
  void PushEvent(std::vector<Event>& list, Kind kind, int index, const ContactPoint2D* pts, int count,
                 const Vector2& relVel);
  void Deliver(const Event& e, const ContactPoint2D* pts);
  void DeliverSide(const Event& e, Collider2D* self, Collider2D* other, bool selfIsA, const ContactPoint2D* pts);
  void CallObject(GameObject* target, Kind kind, bool trigger, const Collision2D* col, Collider2D* other);
  static bool Receives(const Collider2D* c);

  std::vector<Pair> pairs_;
  std::vector<int> free_;
  int head_ = -1, tail_ = -1;
  std::vector<ListedPair> stepList_;
  std::vector<Event> events_;  // the step's dispatch list
  std::vector<ContactPoint2D> eventPoints_;
  std::vector<Event> immediate_;  // exits of the current group
  // One buffer per nesting depth; a deque keeps outer buffers in place while inner ones are added.
  std::deque<std::vector<Handle<Component>>> receivers_;
  int receiverDepth_ = 0;
  int groupDepth_ = 0;
  size_t groupStart_ = 0;
  bool inStep_ = false;
  bool deferring_ = false;
};

}  // namespace eng
