// Cost of the 3D physics layer: an 11-body ragdoll on 10 joints falling onto a triangle-mesh
// track, per fixed step through the layer (push, step, write-back, dispatch) and per headless
// frame of the whole runtime; and one ray query against the same scene.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/project.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/internal/physics3d_module.h"
#include "engine/physics3d/joint.h"
#include "engine/physics3d/physics.h"
#include "engine/physics3d/rigidbody.h"

using namespace eng;

namespace {

constexpr int kEpisodeSteps = 150;  // three seconds: the fall, the landing and some settling

// A bumpy 40 m × 8 m strip of 2 × 80 × 16 triangles.
void BuildTrack() {
  // The grid runs from x = -20 to 20 and z = -4 to 4. It shares its vertices, (80 + 1) × (16 + 1)
  // = 1,377 of them, with 17 to each step of i.
  GameObject* g = GameObject::Create("Track");
  std::vector<Vector3> v;
  std::vector<uint32_t> t;
  const int nx = 80, nz = 16;
  for (int i = 0; i <= nx; ++i)
    for (int k = 0; k <= nz; ++k)
      v.push_back(Vector3(-20 + 0.5f * i, 0.4f * std::sin(0.35f * i) + 0.1f * std::cos(0.9f * k), -4 + 0.5f * k));
  for (int i = 0; i < nx; ++i)
    for (int k = 0; k < nz; ++k) {
      // Corners of one cell as indices into v, where vertex (i, k) sits at i * 17 + k. For i = 1,
      // k = 2 they are a = 19, b = 20, c = 36, d = 37. In both triangles the cross product of the
      // first two edges points to +y, the side the ragdoll lands on; swapping two indices would
      // turn that face over.
      uint32_t a = i * (nz + 1) + k, b = a + 1, c = a + nz + 1, d = c + 1;
      t.insert(t.end(), {a, b, d, a, d, c});
    }
  g->AddComponent<MeshCollider>()->SetMesh(std::move(v), std::move(t));
}

// The meaning of size depends on shape: 0 is a box with its full size, 1 a sphere with radius
// size.x, and any other value a capsule with radius size.x and height size.y. Shape 2 lays the
// capsule along y, as the legs need, and 3 along x, for the arms.
Rigidbody* Part(const char* name, const Vector3& pos, float mass, int shape, const Vector3& size) {
  GameObject* g = GameObject::Create(name);
  g->transform()->SetPosition(pos);
  if (shape == 0) {
    g->AddComponent<BoxCollider>()->SetSize(size);
  } else if (shape == 1) {
    g->AddComponent<SphereCollider>()->SetRadius(size.x);
  } else {
    auto* c = g->AddComponent<CapsuleCollider>();
    c->SetRadius(size.x);
    c->SetHeight(size.y);
    c->SetDirection(shape == 2 ? 1 : 0);
  }
  auto* rb = g->AddComponent<Rigidbody>();
  rb->SetMass(mass);
  return rb;
}

// Holds the child at one point of its parent and limits all three rotations, in degrees. The joint
// sits on the child, so the anchor is an offset from the child's centre: the chest, 0.4 above the
// pelvis with anchor -0.2, pivots 0.2 above it.
void Swing(Rigidbody* child, Rigidbody* parent, const Vector3& anchor, float twist, float swing) {
  auto* j = child->gameObject()->AddComponent<ConfigurableJoint>();
  j->SetConnectedBody(parent);
  j->SetAnchor(anchor);
  j->SetXMotion(ConfigurableJointMotion::Locked);
  j->SetYMotion(ConfigurableJointMotion::Locked);
  j->SetZMotion(ConfigurableJointMotion::Locked);
  j->SetAngularXMotion(ConfigurableJointMotion::Limited);
  j->SetAngularYMotion(ConfigurableJointMotion::Limited);
  j->SetAngularZMotion(ConfigurableJointMotion::Limited);
  j->SetLowAngularXLimit(SoftJointLimit{-twist, 0});
  j->SetHighAngularXLimit(SoftJointLimit{twist, 0});
  j->SetAngularYLimit(SoftJointLimit{swing, 0});
  j->SetAngularZLimit(SoftJointLimit{swing, 0});
}

// An elbow or knee: a single axis with uneven limits, so it folds far one way and hardly the
// other.
void Bend(Rigidbody* child, Rigidbody* parent, const Vector3& anchor, const Vector3& axis) {
  auto* h = child->gameObject()->AddComponent<HingeJoint>();
  h->SetConnectedBody(parent);
  h->SetAnchor(anchor);
  h->SetAxis(axis);
  h->SetUseLimits(true);
  h->SetLimits(JointLimits{-5, 120, 0});
}

void BuildRagdoll(const Vector3& o) {
  Rigidbody* pelvis = Part("Hips", o, 10, 0, Vector3(0.35f, 0.2f, 0.2f));
  Rigidbody* chest = Part("Chest", o + Vector3(0, 0.4f, 0), 12, 0, Vector3(0.4f, 0.45f, 0.22f));
  Rigidbody* head = Part("Head", o + Vector3(0, 0.85f, 0), 5, 1, Vector3(0.12f, 0, 0));
  Swing(chest, pelvis, Vector3(0, -0.2f, 0), 20, 30);
  Swing(head, chest, Vector3(0, -0.15f, 0), 30, 40);
  // Side mirrors the x offsets. At side = 1 the upper arm is centred at 0.38 and pivots at 0.38 -
  // 0.15 = 0.23; at side = -1 both change sign. The leg anchors have no x part to mirror.
  for (float side : {-1.0f, 1.0f}) {
    Rigidbody* upper = Part("UpperArm", o + Vector3(0.38f * side, 0.55f, 0), 2, 3, Vector3(0.06f, 0.3f, 0));
    Rigidbody* fore = Part("ForeArm", o + Vector3(0.68f * side, 0.55f, 0), 1.5f, 3, Vector3(0.05f, 0.28f, 0));
    Swing(upper, chest, Vector3(-0.15f * side, 0, 0), 40, 70);
    Bend(fore, upper, Vector3(-0.14f * side, 0, 0), Vector3(0, 1, 0));
    Rigidbody* thigh = Part("Thigh", o + Vector3(0.12f * side, -0.35f, 0), 7, 2, Vector3(0.08f, 0.45f, 0));
    Rigidbody* shin = Part("Shin", o + Vector3(0.12f * side, -0.8f, 0), 4, 2, Vector3(0.06f, 0.42f, 0));
    Swing(thigh, pelvis, Vector3(0, 0.22f, 0), 20, 60);
    Bend(shin, thigh, Vector3(0, 0.21f, 0), Vector3(1, 0, 0));
  }
  // A sideways throw, as at a crash.
  for (Rigidbody* rb : FindObjectsOfType<Rigidbody>()) rb->SetVelocity(Vector3(6, 2, 0));
}

// Leaves a live runtime that the caller has to destroy. The closing frame keeps first-frame work
// out of the measured loops.
void StartScene() {
  Project::ResetDefaults();
  Runtime::Create(RuntimeOptions{});
  Runtime::Get().testClock()->SetDelta(0.02);
  BuildTrack();
  BuildRagdoll(Vector3(-10, 3, 0));
  Runtime::Get().Frame();
}

void BM_RagdollFixedStep(benchmark::State& state) {
  long steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    StartScene();
    // Fetched again in each iteration, because the runtime that owns it is destroyed at the end of
    // the last one.
    auto* module = Runtime::Get().GetModule<Physics3DModule>();
    state.ResumeTiming();
    for (int i = 0; i < kEpisodeSteps; ++i) {
      module->OnStep(FrameStep::FixedPushTransforms);
      module->OnStep(FrameStep::FixedStep3D);
      module->OnStep(FrameStep::FixedWriteBack);
      module->OnStep(FrameStep::FixedDispatch3D);
    }
    steps += kEpisodeSteps;
    state.PauseTiming();
    Runtime::Destroy();
    state.ResumeTiming();
  }
  // Rate and invert together give time divided by steps, in seconds: 3,000 steps in 0.6 s would
  // show as 0.0002.
  state.counters["per_step"] =
      benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_RagdollHeadlessFrame(benchmark::State& state) {
  long frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    StartScene();
    state.ResumeTiming();
    for (int i = 0; i < kEpisodeSteps; ++i) Runtime::Get().Frame();
    frames += kEpisodeSteps;
    state.PauseTiming();
    Runtime::Destroy();
    state.ResumeTiming();
  }
  state.counters["per_frame"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_RaycastAgainstRagdollScene(benchmark::State& state) {
  StartScene();
  // Lets the ragdoll fall for 1.2 s; the scene then stands still while the rays are timed.
  for (int i = 0; i < 60; ++i) Runtime::Get().Frame();
  RaycastHit hit;
  float x = -15;
  for (auto _ : state) {
    // Sweeps the ray along the track in 0.37 m steps, from -15 to the first value past 15 (about
    // 15.34), then starts over, so queries vary between ground and body parts yet stay above the
    // strip.
    x = x > 15 ? -15 : x + 0.37f;
    benchmark::DoNotOptimize(Physics::Raycast(Vector3(x, 5, 0), Vector3(0, -1, 0), hit, 20));
  }
  Runtime::Destroy();
}

BENCHMARK(BM_RagdollFixedStep)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RagdollHeadlessFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RaycastAgainstRagdollScene)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
