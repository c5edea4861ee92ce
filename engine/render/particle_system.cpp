/*
 * Spawns, ages and moves particles in one vector, then turns each survivor into a quad facing the
 * camera. RenderModule calls Simulate for registered systems; there the run clock decides how many
 * particles to spawn, expired ones are dropped and the world box is rebuilt. When drawing,
 * CollectDrawItems queues one item for the whole system, using that box for its distance, and
 * BuildGeometry makes the vertices from the same particles. Play and Stop change flags and the
 * clock but leave live particles alone.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/project.h"
#include "engine/core/transform.h"
#include "engine/render/render_module.h"

namespace eng {

ENG_RECORD_DEF(ParticleMainModule)
ENG_FIELD(duration)
ENG_FIELD(loop)
ENG_FIELD(startDelay)
ENG_FIELD(startLifetime)
ENG_FIELD(startSpeed)
ENG_FIELD(startSize)
ENG_FIELD(startColor)
ENG_FIELD(gravityModifier)
ENG_FIELD(simulationSpace)
ENG_FIELD(playOnAwake)
ENG_FIELD(maxParticles)
ENG_END()

ENG_RECORD_DEF(ParticleEmissionModule)
ENG_FIELD(enabled)
ENG_FIELD(rateOverTime)
ENG_END()

ENG_RECORD_DEF(ParticleShapeModule)
ENG_FIELD(enabled)
ENG_FIELD(shapeType)
ENG_FIELD(angle)
ENG_FIELD(radius)
ENG_END()

ENG_RECORD_DEF(ParticleOverLifetimeModule)
ENG_FIELD(enabled)
ENG_FIELD(startColor)
ENG_FIELD(endColor)
ENG_FIELD(startSize)
ENG_FIELD(endSize)
ENG_END()

ENG_CLASS_NAMED(ParticleSystem, "ParticleSystem", Renderer)
ENG_FIELD(main)
ENG_FIELD(emission)
ENG_FIELD(shape)
ENG_FIELD(overLifetime)
ENG_METHOD(Play)
ENG_METHOD(Stop)
ENG_METHOD(Clear)
ENG_METHOD(Emit)
ENG_END()

namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr int kParticleCap = 100000;
}  // namespace

const std::shared_ptr<Material>& ParticleSystem::DefaultMaterial() const {
  // The return type is a reference, so the empty result needs storage that outlives the call.
  static const std::shared_ptr<Material> kNone;
  auto* m = RenderModule::Current();
  return m ? m->particleMaterial() : kNone;
}

float ParticleSystem::Random01() {
  // xorshift64*: each system has its own stream so effects never disturb the game's random.
  rng_ ^= rng_ >> 12;
  rng_ ^= rng_ << 25;
  rng_ ^= rng_ >> 27;
  // The shift keeps the top 24 bits, which a float holds exactly, so the result is at least 0 and
  // stays below 1.
  return static_cast<float>((rng_ * 2685821657736338717ull) >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSystem::Awake() {
  // Mixing in the instance id gives systems different streams although they share the same
  // starting state.
  rng_ ^= GetInstanceID() * 0x2545f4914f6cdd1dull;
  main.maxParticles = std::clamp(main.maxParticles, 0, kParticleCap);
  particles_.reserve(static_cast<size_t>(main.maxParticles));
}

void ParticleSystem::OnEnable() {
  if (auto* m = RenderModule::Current()) {
    m->AddRenderer(this);
    m->AddParticleSystem(this);
  }
  // A system disabled in mid-run still has playing_ set, so it carries on from its old time_
  // instead of restarting.
  if (main.playOnAwake && !playing_) Play();
}

void ParticleSystem::OnDisable() {
  if (auto* m = RenderModule::Current()) {
    m->RemoveRenderer(this);
    m->RemoveParticleSystem(this);
  }
}

void ParticleSystem::Play() {
  // Resuming keeps the clock and the emission remainder; only a fresh run resets them.
  if (paused_) {
    paused_ = false;
    return;
  }
  if (playing_) return;
  playing_ = true;
  time_ = 0;
  emitAccumulator_ = 0;
}

void ParticleSystem::Stop() {
  playing_ = false;
  paused_ = false;
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
  // Clamped again here because main is public and maxParticles may have changed since Awake. At
  // the cap a spawn is dropped, not postponed.
  size_t cap = static_cast<size_t>(std::clamp(main.maxParticles, 0, kParticleCap));
  if (particles_.size() >= cap) return;
  Vector3 dir(0, 0, 1), pos;
  float phi = 2 * kPi * Random01();
  if (shape.enabled && shape.shapeType == ParticleSystemShapeType::Sphere) {
    // A uniform z with a uniform angle spreads directions evenly over the sphere, without crowding
    // at the poles.
    float z = Random01() * 2 - 1, r = std::sqrt(std::max(0.0f, 1 - z * z));
    dir = Vector3(r * std::cos(phi), r * std::sin(phi), z);
    // The cube root fills the volume evenly: a plain random radius would crowd the centre.
    pos = dir * (shape.radius * std::cbrt(Random01()));
  } else if (shape.enabled) {
    float spread = std::clamp(shape.angle, 0.0f, 90.0f) * kPi / 180.0f;
    // The square root spreads starts evenly over the base disc. The same r sets the tilt, so with
    // angle 25 and r 0.5 a particle starts halfway out and leans 12.5 degrees.
    float r = std::sqrt(Random01());
    float theta = spread * r;
    dir = Vector3(std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta));
    pos = Vector3(std::cos(phi), std::sin(phi), 0) * (shape.radius * r);
  }
  Particle p;
  p.velocity = dir * main.startSpeed;
  p.position = pos;
  // World particles take the object's pose once, at birth, and no longer follow it; local ones are
  // transformed whenever they are boxed or drawn.
  if (main.simulationSpace == ParticleSystemSimulationSpace::World) {
    p.position = transform()->TransformPoint(pos);
    p.velocity = transform()->TransformDirection(p.velocity);
  }
  p.color = main.startColor;
  p.size = main.startSize;
  // The lifetime must stay above zero because BuildGeometry divides by it.
  p.lifetime = main.startLifetime > 0 ? main.startLifetime : 0.001f;
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (paused_ || dt <= 0) return;
  if (playing_) {
    time_ += dt;
    if (time_ >= main.startDelay && emission.enabled && emission.rateOverTime > 0) {
      emitAccumulator_ += emission.rateOverTime * dt;
      int n = static_cast<int>(emitAccumulator_);
      // The fraction carries over, so the rate holds at any frame length: 10 per second at dt 0.25
      // gives 2.5, which emits 2 and keeps 0.5.
      emitAccumulator_ -= static_cast<float>(n);
      Emit(n);
    }
    float end = main.startDelay + std::max(main.duration, 0.001f);
    if (time_ >= end) {
      // Only the duration is subtracted, so the start delay is not repeated: with delay 1 and
      // duration 5, a time of 6.02 wraps to 1.02.
      if (main.loop)
        time_ -= std::max(main.duration, 0.001f);
      else
        playing_ = false;
    }
  }
  Vector3 g = Project::gravity3D() * main.gravityModifier;
  // Gravity is a world direction, while local particles keep their velocity in the object's space.
  if (main.simulationSpace == ParticleSystemSimulationSpace::Local) g = transform()->InverseTransformDirection(g);
  const Matrix4x4& toWorld = transform()->localToWorldMatrix();
  bool local = main.simulationSpace == ParticleSystemSimulationSpace::Local;
  // The box starts at the object's position, so it is valid even with no particles.
  Vector3 mn = transform()->position(), mx = mn;
  float maxSize = 0;
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap, which avoids shifting the rest but changes their order. i
      // stays put so that the moved particle is stepped too.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity += g * dt;
    p.position += p.velocity * dt;
    Vector3 w = local ? toWorld.MultiplyPoint3x4(p.position) : p.position;
    mn = Vector3::Min(mn, w);
    mx = Vector3::Max(mx, w);
    maxSize = std::max(maxSize, p.size);
    ++i;
  }
  bounds_.SetMinMax(mn, mx);
  // Size runs linearly between the two multipliers, so the larger one covers the whole life.
  bounds_.Expand(maxSize * (overLifetime.enabled ? std::max(overLifetime.startSize, overLifetime.endSize) : 1));
}

Bounds ParticleSystem::bounds() const { return bounds_; }

void ParticleSystem::CollectDrawItems(const CameraView& view, std::vector<DrawItem>& out) {
  auto* rm = RenderModule::Current();
  if (particles_.empty() || !rm) return;
  const Material* m = DrawMaterial(0);
  if (!m) return;
  DrawItem item;
  item.renderer = this;
  ApplyMaterial(*m, item);
  if (!item.texture) item.texture = &rm->particleTexture();
  // The quads overlap and fade at their edges, so an opaque material is drawn with alpha blending
  // instead.
  if (item.blend == BlendKind::Opaque) item.blend = BlendKind::Alpha;
  item.cullBack = false;
  item.sortingOrder = sortingOrder;
  item.distance = Vector3::Dot(bounds_.center - view.position, view.forward);
  out.push_back(item);
}

void ParticleSystem::BuildGeometry(const DrawItem&, const CameraView& view, std::vector<RenderVertex>& vertices,
                                   std::vector<uint32_t>& indices) {
  bool local = main.simulationSpace == ParticleSystemSimulationSpace::Local;
  const Matrix4x4& toWorld = transform()->localToWorldMatrix();
  Vector3 normal = -view.forward;
  for (const Particle& p : particles_) {
    // Simulate removes particles once age reaches lifetime, so t stays below 1.
    float t = p.age / p.lifetime;
    Color c = p.color;
    float size = p.size;
    if (overLifetime.enabled) {
      c = c * Color::Lerp(overLifetime.startColor, overLifetime.endColor, t);
      size *= overLifetime.startSize + (overLifetime.endSize - overLifetime.startSize) * t;
    }
    Vector3 w = local ? toWorld.MultiplyPoint3x4(p.position) : p.position;
    Vector3 r = view.right * (size * 0.5f), u = view.up * (size * 0.5f);
    uint32_t col = PackColor(c);
    // Indices count from the vertices already in the buffer: with 4 there, this quad uses 4, 5, 6
    // and 4, 6, 7.
    uint32_t base = static_cast<uint32_t>(vertices.size());
    vertices.push_back({w - r - u, normal, {0, 0}, col});
    vertices.push_back({w - r + u, normal, {0, 1}, col});
    vertices.push_back({w + r + u, normal, {1, 1}, col});
    vertices.push_back({w + r - u, normal, {1, 0}, col});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
}

Color ParticleSystem::GetTargetColor() const {
  const Material* m = DrawMaterial(0);
  return m ? m->color : Color::white();
}

// Changes the material's colour, not main.startColor or the colours stored in live particles.
void ParticleSystem::SetTargetColor(const Color& c) { material()->color = c; }

}  // namespace eng
