#pragma once
// CPU particle systems drawn as camera-facing billboards. Simulation runs on scaled game time at
// frame step 16. Emission follows the cone (or sphere) shape about the object's +z. Storage is
// sized once to maxParticles, so a warm system allocates nothing per frame.
//
// Scene fields: {"main": {"duration": 2, "loop": false, "startLifetime": 1, ...},
//                "emission": {"rateOverTime": 20}, "shape": {"shapeType": "Cone", "angle": 25}, ...}
#include <cstdint>
#include <vector>

#include "engine/core/color_target.h"
#include "engine/core/enum_names.h"
#include "engine/render/renderer.h"

namespace eng {

enum class ParticleSystemSimulationSpace { Local = 0, World = 1 };
ENG_ENUM_NAMES(ParticleSystemSimulationSpace, Local, World)
enum class ParticleSystemShapeType { Sphere = 0, Cone = 4 };
ENG_ENUM_NAMES(ParticleSystemShapeType, Sphere, Cone)

struct ParticleMainModule {
  float duration = 5;  // seconds of one run
  bool loop = true;
  float startDelay = 0;     // seconds
  float startLifetime = 5;  // seconds
  float startSpeed = 5;     // metres per second
  float startSize = 1;      // metres
  Color startColor = Color::white();
  float gravityModifier = 0;  // times the project's 3D gravity
  ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
  bool playOnAwake = true;
  int maxParticles = 1000;
  ENG_RECORD(ParticleMainModule)
};

struct ParticleEmissionModule {
  bool enabled = true;
  float rateOverTime = 10;  // particles per second
  ENG_RECORD(ParticleEmissionModule)
};

struct ParticleShapeModule {
  bool enabled = true;
  ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
  float angle = 25;  // cone half-angle, degrees
  float radius = 1;  // metres
  ENG_RECORD(ParticleShapeModule)
};

// Colour and size over each particle's life, from start to end (multipliers of the start values).
struct ParticleOverLifetimeModule {
  bool enabled = false;
  Color startColor = Color::white();
  Color endColor = Color(1, 1, 1, 0);
  float startSize = 1;
  float endSize = 1;
  ENG_RECORD(ParticleOverLifetimeModule)
};

struct Particle {
  Vector3 position;  // in the simulation space
  Vector3 velocity;
  Color color;
  float size = 1;
  float lifetime = 1;  // total seconds
  float age = 0;
};

class ParticleSystem : public Renderer, public ColorTarget {
  ENG_COMPONENT(ParticleSystem)
 public:
  ParticleMainModule main;
  ParticleEmissionModule emission;
  ParticleShapeModule shape;
  ParticleOverLifetimeModule overLifetime;

  void Play();
  // Stops emitting; live particles finish their lives.
  void Stop();
  void Clear();
  // Emits n particles now, playing or not.
  void Emit(int count);
  void Pause() { paused_ = true; }
  // True from Play until Stop, or until a non-looping run's duration has passed.
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isStopped() const { return !playing_ && particleCount() == 0; }
  // Playing or still has live particles.
  bool IsAlive() const { return playing_ || particleCount() > 0; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return time_; }  // seconds into the current run
  const std::vector<Particle>& particles() const { return particles_; }

  // Engine use: advances the simulation by dt scaled seconds.
  void Simulate(float dt);

  Bounds bounds() const override;
  void CollectDrawItems(const CameraView& view, std::vector<DrawItem>& out) override;
  void BuildGeometry(const DrawItem& item, const CameraView& view, std::vector<RenderVertex>& vertices,
                     std::vector<uint32_t>& indices) override;
  Color GetTargetColor() const override;
  void SetTargetColor(const Color& c) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  const std::shared_ptr<Material>& DefaultMaterial() const override;

 private:
  void Spawn();
  float Random01();
  std::vector<Particle> particles_;
  float time_ = 0;
  float emitAccumulator_ = 0;
  bool playing_ = false;
  bool paused_ = false;
  uint64_t rng_ = 0x9e3779b97f4a7c15ull;
  Bounds bounds_;
};

}  // namespace eng
