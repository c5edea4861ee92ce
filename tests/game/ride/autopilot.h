#pragma once
// A test rider for whole levels. It works the on-screen controls the way a player's thumbs do:
// simulated touches held on the controls' screen positions (found once through the input layer's
// control locators, as key bindings find them), which the bike reads by ray from its control
// camera. The throttle stays down, and the lean buttons keep the bike's pitch near the slope of
// the ground under it, or, in the air, of the ground where it is going to land.
//
// What it has to live with, as a player does: a lean button moves the lean by 0.1 per physics
// step while held (and once more in the step that sees its finger lift); the lean then keeps its
// value while any finger stays down, and drops to 0 only when every finger is off the screen.
// So to straighten up it lifts both thumbs for two steps and puts the throttle back.
//
// At a pendulum it reads the swing from game time, as a player watches it: when the log would be
// low over the road while the bike passes under it, it lets go of the throttle and brakes (no
// further than a standstill) until the crossing it can make is clear.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/core/vector.h"
#include "engine/input/input.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "game/props/Pend.h"
#include "game/ride/RBike.h"

namespace ridetest {

class Autopilot {
 public:
  struct Tuning {
    float gain = 3.0f;            // in the air: wanted turn rate (°/s) per degree of pitch error
    float noseUpLanding = 4.0f;   // land a little rear wheel first (degrees)
    float wheelieLimit = 14.0f;   // on the ground: pitch above the slope that calls for leaning forward
    float noseDownLimit = 18.0f;  // on the ground: pitch below the slope that calls for leaning back
    float lookAhead = 2.5f;       // seconds of flight searched for the landing
    bool lean = true;             // false: a rider who only ever holds the throttle
    bool waitAtPendulums = true;  // false: a rider who rides on whatever the pendulums do
  };

  Autopilot() = default;
  explicit Autopilot(Tuning t) : tuning_(t) {}

  // Decides which controls are held during the next frame; call once before every frame. With
  // `holdBack` (a carrier has the bike) it brakes to a stop and then keeps its thumbs off.
  void Drive(const RBike* bike, bool holdBack = false) {
    if (!bike || !bike->body || !Locate()) return;
    const eng::Rigidbody2D* frame = bike->body.Get();
    float h = bike->_horizontal;
    if (holdBack) {
      // First every thumb off for two steps (the throttle drops to 0 at once instead of ramping
      // down through the brake), then the brake until the bike stands.
      if (!holdingBack_) {
        holdingBack_ = true;
        Stop();
        releasing_ = 2;
        return;
      }
      if (releasing_ > 0) {
        --releasing_;
        return;
      }
      bool brake = frame->velocity().x > 0.3f;
      if (held_[kBrake] != brake) Hold(kBrake, brake);
      return;
    }
    holdingBack_ = false;

    if (tuning_.waitAtPendulums && HoldBack(frame)) {
      ++heldBackFrames_;
      return;
    }
    if (held_[kBrake]) Hold(kBrake, false);
    if (releasing_ > 0) {
      // Both thumbs off: the first step still sees the lifted fingers, the second sees none.
      if (--releasing_ == 0) Hold(kThrottle, true);
      return;
    }
    if (!held_[kThrottle]) Hold(kThrottle, true);

    float pitch = Wrap(frame->rotation());
    float wanted = WantedLean(bike, pitch);
    lastWanted_ = wanted;

    // A lean finger that was down in the last frame moves the lean once more whatever is done
    // now; lift it when that step reaches the wanted value.
    for (int c : {kLeanBack, kLeanForward}) {
      if (!held_[c]) continue;
      float after = std::clamp(h + (c == kLeanForward ? 0.1f : -0.1f), -1.0f, 1.0f);
      float remaining = wanted - after;
      bool more = c == kLeanForward ? remaining > 0.05f : remaining < -0.05f;
      if (!more) Hold(c, false);
      return;
    }
    if (wanted == 0.0f && h != 0.0f && std::fabs(h) < 0.15f) {
      ReleaseAll();
      return;
    }
    float diff = wanted - h;
    if (diff >= 0.15f)
      Hold(kLeanForward, true);
    else if (diff <= -0.15f)
      Hold(kLeanBack, true);
  }

  // Lifts every finger (the end of a ride).
  void Stop() {
    for (int c = 0; c < kControls; ++c)
      if (held_[c]) Hold(c, false);
  }

  float lastWanted() const { return lastWanted_; }
  // Whether control c (throttle, lean back, lean forward, brake) is held.
  bool holding(int c) const { return c >= 0 && c < kControls && held_[c]; }
  int fullReleases() const { return fullReleases_; }
  // Frames spent waiting for a pendulum to clear the road, and the pendulums seen.
  int heldBackFrames() const { return heldBackFrames_; }
  int pendulums() const { return static_cast<int>(swings_.size()); }

  // The ground (layers other than the bike, the rider and the triggers) along a segment.
  static eng::RaycastHit2D GroundHit(eng::Vector2 a, eng::Vector2 b) {
    return eng::Physics2D::Linecast(a, b, kGroundMask);
  }

  static float Wrap(float degrees) {
    float d = std::fmod(degrees + 180.0f, 360.0f);
    if (d < 0) d += 360.0f;
    return d - 180.0f;
  }

 private:
  enum { kThrottle = 0, kLeanBack = 1, kLeanForward = 2, kBrake = 3, kControls = 4 };
  static constexpr int kGroundMask =
      eng::Physics2D::DefaultRaycastLayers & ~((1 << 8) | (1 << 9) | (1 << 12));  // bike, rider, controls
  static constexpr const char* kNames[kControls] = {"ForwardInput", "LeftLean", "RightLean", "BackwardInput"};

  // A pendulum across the road: its swing and where its log hangs from the pivot.
  struct Swing {
    const Pend* pend;
    eng::Vector3 pivot;
    eng::Vector3 hang;  // the log's centre from the pivot, unrotated
    float radius;
  };
  static constexpr float kHeadroom = 2.5f;  // the rider's head above the axles, with a margin
  static constexpr float kReach = 2.2f;     // from the frame's origin to the log, either way

  // The pendulums of the level, once they have started (their swing is set up at start).
  void FindSwings() {
    if (swingsFound_) return;
    std::vector<Pend*> all = eng::FindObjectsOfType<Pend>();
    for (Pend* p : all)
      if (!p->started()) return;
    for (Pend* p : all) {
      auto* log = p->GetComponentInChildren<eng::CircleCollider2D>();
      if (!log) continue;
      eng::Transform* t = p->transform();
      eng::Vector3 off = eng::Quaternion::Inverse(t->rotation()) * (log->transform()->position() - t->position());
      swings_.push_back({p, t->position(), off, log->radius()});
    }
    swingsFound_ = true;
  }
  // Whether the log is low enough to meet the rider at game time `t` (axles at height `axleY`).
  static bool Low(const Swing& s, float t, float axleY) {
    float y = s.pivot.y + (s.pend->RotationAt(t) * s.hang).y;
    return y - s.radius < axleY + kHeadroom;
  }
  // Seconds to ride `d` metres from speed `v` at acceleration `a` (capped at the bike's 17 m/s).
  static float TimeToCover(float d, float v, float a) {
    if (d <= 0) return 0;
    v = std::max(v, 0.0f);
    if (a <= 0) return d / std::max(v, 0.5f);
    float t = (-v + std::sqrt(v * v + 2 * a * d)) / a;
    float tCap = (17 - v) / a;
    if (v < 17 && t > tCap) t = tCap + (d - (v * tCap + 0.5f * a * tCap * tCap)) / 17;
    return t;
  }
  // Holds back (throttle off, brake down to a standstill) while the crossing of a pendulum ahead
  // would meet its log; a bike already at the log rides on.
  bool HoldBack(const eng::Rigidbody2D* frame) {
    FindSwings();
    eng::Vector2 pos = frame->position();
    float v = frame->velocity().x;
    float now = eng::Time::time();
    for (const Swing& s : swings_) {
      if (!s.pend->Swinging()) continue;
      float enter = s.pivot.x - pos.x - kReach, leave = s.pivot.x - pos.x + kReach;
      if (leave < 0 || enter > 40) continue;
      if (enter < 0.5f) continue;  // committed
      float from = now + TimeToCover(enter, v, 5.0f) - 0.2f;
      float to = now + TimeToCover(leave, v, v < 1 ? 1.5f : 0.0f) + 0.2f;
      bool blocked = false;
      for (float t = from; t <= to && !blocked; t += 0.02f) blocked = Low(s, t, pos.y);
      if (!blocked) continue;
      if (held_[kThrottle]) Hold(kThrottle, false);
      for (int c : {kLeanBack, kLeanForward})
        if (held_[c]) Hold(c, false);
      Hold(kBrake, v > 0.3f);
      releasing_ = 0;
      return true;
    }
    return false;
  }

  // The controls stay put on the screen (their camera is far from the level and never moves),
  // so they are placed once, as soon as the bike has made its control camera.
  bool Locate() {
    if (located_) return true;
    for (int c = 0; c < kControls; ++c) {
      auto at = eng::Input::LocateControl(kNames[c], "UICamera(Controls)");
      if (!at) return false;
      screen_[c] = *at;
    }
    located_ = true;
    return true;
  }
  void Hold(int c, bool on) {
    held_[c] = on;
    eng::Input::SimulateTouch(c, screen_[c], on ? eng::TouchPhase::Began : eng::TouchPhase::Ended);
  }
  void ReleaseAll() {
    Stop();
    releasing_ = 2;
    ++fullReleases_;
  }

  // Slope (degrees) of the ground below `x`, searched from `top` downward; NaN over nothing.
  static float SlopeBelow(float x, float top, float depth = 40.0f) {
    eng::RaycastHit2D hit = GroundHit(eng::Vector2(x, top), eng::Vector2(x, top - depth));
    if (!hit) return NAN;
    return std::atan2(-hit.normal.x, hit.normal.y) * eng::Mathf::Rad2Deg;
  }

  // Lean wanted for the coming step, in steps of 0.1 (lean forward positive).
  float WantedLean(const RBike* bike, float pitch) const {
    if (!tuning_.lean) return 0;
    const eng::Rigidbody2D* frame = bike->body.Get();
    bool front = bike->rayHit_front.collider != nullptr;
    bool rear = bike->rayHit_back.collider != nullptr;
    eng::Vector2 pos = frame->position();
    eng::Vector2 vel = frame->velocity();
    float wanted = 0;
    if (front || rear) {
      // Riding: follow the ground; only a rising or dropping nose calls for a lean.
      float ground = SlopeBelow(pos.x, pos.y + 1.0f, 4.0f);
      if (std::isnan(ground)) ground = pitch;
      float rel = Wrap(pitch - ground);
      if (rel > tuning_.wheelieLimit && !front)
        wanted = std::clamp((rel - tuning_.wheelieLimit) / 10.0f + 0.3f, 0.0f, 1.0f);
      else if (rel < -tuning_.noseDownLimit && !rear)
        wanted = -std::clamp((-rel - tuning_.noseDownLimit) / 10.0f + 0.3f, 0.0f, 1.0f);
    } else {
      // Flying: turn toward the slope where the ballistic path meets the ground.
      float target = LandingSlope(pos, vel, pitch) + tuning_.noseUpLanding;
      float err = Wrap(pitch - target);
      float rate = std::clamp(-tuning_.gain * err, -80.0f, 80.0f);  // wanted turn, °/s
      wanted = -rate / 80.0f;                                       // lean forward turns nose down
    }
    return std::round(std::clamp(wanted, -1.0f, 1.0f) * 10.0f) / 10.0f;
  }

  float LandingSlope(eng::Vector2 pos, eng::Vector2 vel, float fallback) const {
    const float dt = 0.05f;
    eng::Vector2 g = eng::Physics2D::gravity();
    eng::Vector2 p = pos, v = vel;
    for (float t = 0; t < tuning_.lookAhead; t += dt) {
      eng::Vector2 q = p + v * dt + g * (0.5f * dt * dt);
      // The frame's origin is at the axles; the tyres reach about 0.35 m below it.
      eng::RaycastHit2D hit = GroundHit(p - eng::Vector2(0, 0.4f), q - eng::Vector2(0, 0.4f));
      // A bank's wall is no landing: the path goes on over it (or into the water below).
      if (hit && hit.normal.y > 0.5f) return std::atan2(-hit.normal.x, hit.normal.y) * eng::Mathf::Rad2Deg;
      p = q;
      v = v + g * dt;
    }
    float below = SlopeBelow(pos.x + vel.x * 0.3f, pos.y, 60.0f);
    return std::isnan(below) ? fallback : below;
  }

  Tuning tuning_;
  bool located_ = false;
  eng::Vector2 screen_[kControls];
  bool held_[kControls] = {false, false, false, false};
  std::vector<Swing> swings_;
  bool swingsFound_ = false;
  int heldBackFrames_ = 0;
  int releasing_ = 0;
  bool holdingBack_ = false;
  int fullReleases_ = 0;
  float lastWanted_ = 0;
};

}  // namespace ridetest
