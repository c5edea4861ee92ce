// A bike-like 2D scene (frame, two wheels on wheel joints, eight rider parts on hinges, a
// 1,000-point chain track) stepped 10,000 times through the physics module's fixed-step work
// alone and 10,000 times through whole runtime frames (one fixed step each), each against as many
// raw Box2D steps of the same scene, in one run. Counters give µs per step, the ratios to raw
// Box2D (overall and the median of 100-step chunks), heap allocations per step of the layer, and
// whether the layer's final poses equal raw Box2D's bit for bit.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/project.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics2d/internal/physics2d_module.h"
#include "engine/physics2d/physics2d.h"

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

// Counts every allocation made through operator new; the memory comes from malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using namespace eng;
using SteadyClock = std::chrono::steady_clock;

constexpr int kSteps = 10000;
constexpr float kDt = 0.02f;
constexpr int kTrackPoints = 1000;
constexpr int kBikeLayer = 8, kRiderLayer = 9, kTrackLayer = 10;

// The scene, shared by both builds so they cannot drift apart.
struct Part {
  const char* name;
  float x, y, w, h;  // box (w, h) or circle (w = radius, h = 0)
  float density, friction;
  int layer;
};
const Part kFrame = {"Frame", 0, 1.16f, 1.6f, 0.3f, 4, 0.4f, kBikeLayer};
const Part kWheels[2] = {{"RearWheel", -0.6f, 0.66f, 0.35f, 0, 2, 1, kBikeLayer},
                         {"FrontWheel", 0.6f, 0.66f, 0.35f, 0, 2, 1, kBikeLayer}};
const Part kRider[8] = {
    {"Hips", -0.15f, 1.45f, 0.3f, 0.2f, 1, 0.4f, kRiderLayer},
    {"Torso", -0.1f, 1.8f, 0.25f, 0.45f, 1, 0.4f, kRiderLayer},
    {"Head", -0.05f, 2.2f, 0.2f, 0.2f, 1, 0.4f, kRiderLayer},
    {"UpperArm", 0.15f, 1.85f, 0.3f, 0.1f, 1, 0.4f, kRiderLayer},
    {"LowerArm", 0.4f, 1.75f, 0.3f, 0.1f, 1, 0.4f, kRiderLayer},
    {"Thigh", 0.05f, 1.4f, 0.35f, 0.12f, 1, 0.4f, kRiderLayer},
    {"Shin", 0.25f, 1.2f, 0.12f, 0.3f, 1, 0.4f, kRiderLayer},
    {"Foot", 0.3f, 1.0f, 0.2f, 0.08f, 1, 0.4f, kRiderLayer},
};
const float kMotorSpeed = -720;  // degrees per second
const float kMotorTorque = 40;

// Track points from right to left, so the chain is solid from above; 2 m apart, long enough for
// both runs of the bike.
std::vector<Vector2> TrackPoints() {
  std::vector<Vector2> pts;
  for (int i = kTrackPoints - 1; i >= 0; --i) {
    float x = -20.0f + 2.0f * i;
    pts.emplace_back(x, 0.4f * std::sin(x / 9.0f));
  }
  return pts;
}

// ---- raw Box2D, created in the order the layer creates things ------------------------------

uint16 Category(int layer) { return layer == kBikeLayer ? 1 : layer == kRiderLayer ? 2 : 4; }
uint16 Mask(int layer) { return layer == kBikeLayer ? (1 | 4) : layer == kRiderLayer ? 4 : (1 | 2); }

struct RawScene {
  b2World world{b2Vec2(0, -9.81f)};
  std::vector<b2Body*> bodies;  // frame, wheels, rider parts

  RawScene() {
    b2BodyDef unused;  // the layer keeps a static body for joints to the world
    world.CreateBody(&unused);
    b2BodyDef trackDef;
    b2Body* track = world.CreateBody(&trackDef);
    std::vector<b2Vec2> pts;
    for (Vector2 p : TrackPoints()) pts.emplace_back(p.x, p.y);
    b2ChainShape chain;
    chain.CreateChain(pts.data(), static_cast<int>(pts.size()), 2.0f * pts[0] - pts[1],
                      2.0f * pts.back() - pts[pts.size() - 2]);
    b2FixtureDef fd;
    fd.shape = &chain;
    fd.friction = 0.9f;
    fd.filter.categoryBits = Category(kTrackLayer);
    fd.filter.maskBits = Mask(kTrackLayer);
    track->CreateFixture(&fd);

    std::vector<const Part*> parts = {&kFrame, &kWheels[0], &kWheels[1]};
    for (const Part& p : kRider) parts.push_back(&p);
    for (const Part* p : parts) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position.Set(p->x, p->y);
      def.angularDamping = 0.05f;
      bodies.push_back(world.CreateBody(&def));
    }
    for (size_t i = 0; i < parts.size(); ++i) {
      const Part* p = parts[i];
      b2CircleShape circle;
      b2PolygonShape box;
      b2FixtureDef f;
      if (p->h == 0) {
        circle.m_radius = p->w;
        f.shape = &circle;
      } else {
        b2Vec2 c[4] = {{-0.5f * p->w, -0.5f * p->h},
                       {0.5f * p->w, -0.5f * p->h},
                       {0.5f * p->w, 0.5f * p->h},
                       {-0.5f * p->w, 0.5f * p->h}};
        box.Set(c, 4);
        f.shape = &box;
      }
      f.density = p->density;
      f.friction = p->friction;
      f.filter.categoryBits = Category(p->layer);
      f.filter.maskBits = Mask(p->layer);
      bodies[i]->CreateFixture(&f);
    }
    b2Body* frame = bodies[0];
    for (int w = 0; w < 2; ++w) {
      b2Body* wheel = bodies[1 + w];
      b2Vec2 anchor(kFrame.x + (kWheels[w].x - kFrame.x), kFrame.y + (kWheels[w].y - kFrame.y));
      b2WheelJointDef def;
      def.bodyA = frame;
      def.bodyB = wheel;
      def.localAnchorA = frame->GetLocalPoint(anchor);
      def.localAnchorB = wheel->GetLocalPoint(anchor);
      float a = 90.0f * Mathf::Deg2Rad;
      def.localAxisA = frame->GetLocalVector(b2Vec2(std::cos(a), std::sin(a)));
      def.enableMotor = w == 0;
      def.motorSpeed = w == 0 ? kMotorSpeed * Mathf::Deg2Rad : 0.0f;
      def.maxMotorTorque = w == 0 ? kMotorTorque : 10000.0f;
      b2LinearStiffness(def.stiffness, def.damping, 5, 0.8f, frame, wheel);
      world.CreateJoint(&def);
    }
    for (int i = 0; i < 8; ++i) {
      b2Body* part = bodies[3 + i];
      b2Vec2 anchor(kRider[i].x, kRider[i].y);
      b2RevoluteJointDef def;
      def.bodyA = part;
      def.bodyB = frame;
      def.localAnchorA = part->GetLocalPoint(anchor);
      def.localAnchorB = frame->GetLocalPoint(anchor);
      def.referenceAngle = frame->GetAngle() - part->GetAngle();
      def.enableLimit = true;
      def.lowerAngle = -20 * Mathf::Deg2Rad;
      def.upperAngle = 20 * Mathf::Deg2Rad;
      def.maxMotorTorque = 10000;
      world.CreateJoint(&def);
    }
  }
  void Step() { world.Step(kDt, 8, 3); }
  std::vector<float> Poses() const {
    std::vector<float> out;
    for (b2Body* b : bodies) {
      out.push_back(b->GetPosition().x);
      out.push_back(b->GetPosition().y);
      out.push_back(b->GetAngle() * Mathf::Rad2Deg);
    }
    return out;
  }
};

// ---- the same scene through the layer -------------------------------------------------------

struct LayerScene {
  std::vector<Rigidbody2D*> bodies;

  LayerScene() {
    Project::ResetDefaults();
    Runtime::Create(RuntimeOptions{});
    Runtime::Get().testClock()->SetDelta(0.02);  // the fixed step exactly, as a double
    Physics2D::IgnoreLayerCollision(kBikeLayer, kRiderLayer);
    Physics2D::IgnoreLayerCollision(kRiderLayer, kRiderLayer);

    GameObject* track = GameObject::Create("Track");
    track->SetActive(false);
    track->SetLayer(kTrackLayer);
    auto* chain = track->AddComponent<ChainCollider2D>();
    chain->SetPoints(TrackPoints());
    chain->SetFriction(0.9f);
    track->SetActive(true);

    // Everything below one inactive root, then one activation: bodies, then colliders, then
    // joints, each in creation order.
    GameObject* set = GameObject::Create("BikeSet");
    set->SetActive(false);
    std::vector<const Part*> parts = {&kFrame, &kWheels[0], &kWheels[1]};
    for (const Part& p : kRider) parts.push_back(&p);
    std::vector<GameObject*> objects;
    for (const Part* p : parts) {
      GameObject* g = GameObject::Create(p->name);
      g->transform()->SetParent(set->transform(), false);
      g->transform()->SetLocalPosition(Vector3(p->x, p->y, 0));
      g->SetLayer(p->layer);
      auto* rb = g->AddComponent<Rigidbody2D>();
      rb->SetUseAutoMass(true);
      bodies.push_back(rb);
      objects.push_back(g);
    }
    for (size_t i = 0; i < parts.size(); ++i) {
      const Part* p = parts[i];
      Collider2D* c;
      if (p->h == 0) {
        auto* circle = objects[i]->AddComponent<CircleCollider2D>();
        circle->SetRadius(p->w);
        c = circle;
      } else {
        auto* box = objects[i]->AddComponent<BoxCollider2D>();
        box->SetSize(Vector2(p->w, p->h));
        c = box;
      }
      c->SetDensity(p->density);
      c->SetFriction(p->friction);
    }
    for (int w = 0; w < 2; ++w) {
      auto* joint = objects[0]->AddComponent<WheelJoint2D>();
      joint->SetAnchor(Vector2(kWheels[w].x - kFrame.x, kWheels[w].y - kFrame.y));
      joint->SetConnectedBody(bodies[1 + w]);
      JointSuspension2D s;
      s.frequency = 5;
      s.dampingRatio = 0.8f;
      joint->SetSuspension(s);
      if (w == 0) {
        joint->SetUseMotor(true);
        joint->SetMotor(JointMotor2D{kMotorSpeed, kMotorTorque});
      }
    }
    for (int i = 0; i < 8; ++i) {
      auto* hinge = objects[3 + i]->AddComponent<HingeJoint2D>();
      hinge->SetConnectedBody(bodies[0]);
      hinge->SetUseLimits(true);
      hinge->SetLimits(JointAngleLimits2D{-20, 20});
    }
    set->SetActive(true);
  }
  ~LayerScene() { Runtime::Destroy(); }

  static void FixedStep(Physics2DModule& m) {
    m.OnStep(FrameStep::FixedPushTransforms);
    m.OnStep(FrameStep::FixedStep2D);
    m.OnStep(FrameStep::FixedWriteBack);
    m.OnStep(FrameStep::FixedDispatch2D);
  }
  std::vector<float> Poses() const {
    std::vector<float> out;
    for (Rigidbody2D* rb : bodies) {
      out.push_back(rb->position().x);
      out.push_back(rb->position().y);
      out.push_back(rb->rotation());
    }
    return out;
  }
};

double Seconds(SteadyClock::duration d) { return std::chrono::duration<double>(d).count(); }

bool Same(const std::vector<float>& a, const std::vector<float>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

template <class F>
double Time(F&& f) {
  auto t0 = SteadyClock::now();
  f();
  return Seconds(SteadyClock::now() - t0);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Both worlds advance together in chunks, raw Box2D and the layer taking turns, so the load of
// the machine falls on both alike. Each layer step is matched by one raw step, so the final poses
// must agree bit for bit.
void BM_Bike2D(benchmark::State& state) {
  constexpr int kChunk = 100;
  for (auto _ : state) {
    RawScene raw;
    LayerScene layer;
    Runtime& rt = Runtime::Get();
    Physics2DModule& m = *rt.GetModule<Physics2DModule>();
    raw.Step();  // the first step of each is its warm-up
    LayerScene::FixedStep(m);
    double rawForSteps = 0, steps = 0, rawForFrames = 0, frames = 0;
    std::vector<double> stepRatios, frameRatios;
    long allocations = 0;
    for (int c = 0; c < kSteps / kChunk; ++c) {
      double r = Time([&] {
        for (int i = 0; i < kChunk; ++i) raw.Step();
      });
      long before = g_allocations.load();
      double l = Time([&] {
        for (int i = 0; i < kChunk; ++i) LayerScene::FixedStep(m);
      });
      allocations += g_allocations.load() - before;
      rawForSteps += r;
      steps += l;
      stepRatios.push_back(l / r);
      r = Time([&] {
        for (int i = 0; i < kChunk; ++i) raw.Step();
      });
      l = Time([&] {
        for (int i = 0; i < kChunk; ++i) rt.Frame();
      });
      rawForFrames += r;
      frames += l;
      frameRatios.push_back(l / r);
    }
    state.SetIterationTime(steps);
    state.counters["raw_us_per_step"] = rawForSteps / kSteps * 1e6;
    state.counters["layer_us_per_step"] = steps / kSteps * 1e6;
    state.counters["frame_us_per_step"] = frames / kSteps * 1e6;
    state.counters["step_ratio"] = steps / rawForSteps;
    state.counters["step_ratio_median"] = Median(stepRatios);
    state.counters["frame_ratio"] = frames / rawForFrames;
    state.counters["frame_ratio_median"] = Median(frameRatios);
    state.counters["allocs_per_step"] = double(allocations) / kSteps;
    state.counters["allocs_total"] = double(allocations);
    state.counters["same_poses_as_raw"] = Same(raw.Poses(), layer.Poses()) ? 1 : 0;
    state.counters["frame_x"] = layer.Poses()[0];
  }
}

BENCHMARK(BM_Bike2D)->UseManualTime()->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
