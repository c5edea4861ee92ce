#include "engine/render/render_module.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <typeinfo>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/backends/null/null_backend.h"
#include "engine/render/camera.h"
#include "engine/render/draw2d.h"
#include "engine/render/font.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/offscreen_backend.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace eng {

ENG_MODULE(RenderModule, 300)

namespace {
using WallClock = std::chrono::steady_clock;

double Seconds(WallClock::time_point a, WallClock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

template <class T>
void Erase(std::vector<T*>& list, T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) list.erase(it);
}

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

std::shared_ptr<Material> MakeMaterial(const char* name, const char* shader, bool transparent) {
  auto m = std::make_shared<Material>(name);
  m->shader = shader;
  m->transparent = transparent;
  return m;
}

// Soft round spot: full in the middle, fading to nothing at the edge.
std::shared_ptr<Texture2D> MakeSpot() {
  const int n = 32;
  auto t = std::make_shared<Texture2D>(n, n);
  t->name = "Default-Particle";
  t->wrapMode = TextureWrapMode::Clamp;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
      float a = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      t->SetPixel(x, y, Color(1, 1, 1, a * a * (3 - 2 * a)));
    }
  t->Apply();
  return t;
}

// The six frustum planes of a camera, each term repeated four times so that four boxes are
// tested against a plane at once. Points inside have n·p + d >= 0.
struct Frustum {
  struct Plane {
    alignas(16) float nx[4], ny[4], nz[4], d[4];
    alignas(16) float ax[4], ay[4], az[4];  // |n| per axis, for a box's reach towards the plane
  };
  Plane planes[6];
};

// Frustum planes of a GL clip-space matrix.
void FrustumPlanes(const Matrix4x4& m, Frustum& f) {
  // Row i of the column-major matrix, read in place.
  auto row = [&m](int i) { return Vector4(m.m[i], m.m[i + 4], m.m[i + 8], m.m[i + 12]); };
  Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  Vector4 p[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (int i = 0; i < 6; ++i) {
    const Vector4& q = p[i];
    Frustum::Plane& o = f.planes[i];
    for (int k = 0; k < 4; ++k) {
      o.nx[k] = q.x;
      o.ny[k] = q.y;
      o.nz[k] = q.z;
      o.d[k] = q.w;
      o.ax[k] = std::fabs(q.x);
      o.ay[k] = std::fabs(q.y);
      o.az[k] = std::fabs(q.z);
    }
  }
}

// Bit k set: box k of the four lies wholly behind one of the planes. Every plane's sum is made
// in the same order and with the same single-precision roundings on both paths.
unsigned Outside4(const Frustum& f, const float* cx, const float* cy, const float* cz, const float* ex, const float* ey,
                  const float* ez) {
#if defined(__SSE__)
  const __m128 vcx = _mm_loadu_ps(cx), vcy = _mm_loadu_ps(cy), vcz = _mm_loadu_ps(cz);
  const __m128 vex = _mm_loadu_ps(ex), vey = _mm_loadu_ps(ey), vez = _mm_loadu_ps(ez);
  __m128 out = _mm_setzero_ps();
#pragma GCC unroll 6
  for (const Frustum::Plane& p : f.planes) {
    __m128 d = _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_load_ps(p.nx), vcx), _mm_mul_ps(_mm_load_ps(p.ny), vcy)),
                          _mm_mul_ps(_mm_load_ps(p.nz), vcz));
    d = _mm_add_ps(d, _mm_load_ps(p.d));
    __m128 r = _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_load_ps(p.ax), vex), _mm_mul_ps(_mm_load_ps(p.ay), vey)),
                          _mm_mul_ps(_mm_load_ps(p.az), vez));
    out = _mm_or_ps(out, _mm_cmplt_ps(_mm_add_ps(d, r), _mm_setzero_ps()));
  }
  return static_cast<unsigned>(_mm_movemask_ps(out));
#else
  unsigned out = 0;
  for (int k = 0; k < 4; ++k)
    for (const Frustum::Plane& p : f.planes) {
      float d = p.nx[k] * cx[k] + p.ny[k] * cy[k] + p.nz[k] * cz[k] + p.d[k];
      float r = p.ax[k] * ex[k] + p.ay[k] * ey[k] + p.az[k] * ez[k];
      if (d + r < 0) out |= 1u << k;
    }
  return out;
#endif
}

// Bit k set: layer bit k of the four is in the mask.
unsigned InMask4(const uint32_t* bits, uint32_t mask) {
#if defined(__SSE2__)
  __m128i b =
      _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bits)), _mm_set1_epi32(static_cast<int>(mask)));
  unsigned none = static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(b, _mm_setzero_si128()))));
  return ~none & 0xfu;
#else
  unsigned out = 0;
  for (int k = 0; k < 4; ++k)
    if (mask & bits[k]) out |= 1u << k;
  return out;
#endif
}

// An int's bits turned so that unsigned order is the int order.
uint32_t Biased(int v) { return static_cast<uint32_t>(v) ^ 0x80000000u; }

// A float's bits turned so that unsigned order is the float order; -0 is taken as +0, which
// compares equal to it.
uint32_t OrderedBits(float f) {
  uint32_t u = std::bit_cast<uint32_t>(f + 0.0f);
  return (u & 0x80000000u) ? ~u : (u | 0x80000000u);
}

bool DisplayReachable() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}
}  // namespace

RenderModule::RenderModule() {
  const RuntimeOptions& o = Runtime::Get().options();
  screenWidth_ = o.screenWidth > 0 ? o.screenWidth : 1280;
  screenHeight_ = o.screenHeight > 0 ? o.screenHeight : 720;
  defaultMaterial_ = MakeMaterial("Default-Material", "Standard", false);
  spriteMaterial_ = MakeMaterial("Sprites-Default", "Sprites", true);
  fontMaterial_ = MakeMaterial("Font Material", "Unlit", true);
  particleMaterial_ = MakeMaterial("Default-Particle", "Particles", true);
  particleTexture_ = MakeSpot();
  unitQuad_ = Mesh::Quad(Vector2(1, 1));
  SetBackend(std::make_unique<NullRenderBackend>());
  if (auto it = o.options.find("screenshot"); it != o.options.end()) screenshotPath_ = it->second;
  if (auto it = o.options.find("frames"); it != o.options.end()) screenshotFrame_ = std::atoi(it->second.c_str());
  auto render = o.options.find("render");
  bool wantGl = !screenshotPath_.empty() || (render != o.options.end() && render->second == "gl");
  if (o.headless && wantGl) TryHiddenGl();
}

RenderModule::~RenderModule() = default;

RenderModule* RenderModule::Current() { return Runtime::Exists() ? Runtime::Get().GetModule<RenderModule>() : nullptr; }

void RenderModule::TryHiddenGl() {
  if (triedHiddenGl_) return;
  triedHiddenGl_ = true;
  if (!DisplayReachable()) {
    Log::Info("render: no display for an off-screen GL context; the null backend draws");
    return;
  }
  const OffscreenBackendFactory& factory = GetOffscreenBackendFactory();
  if (!factory) {
    Log::Info("render: this build has no off-screen GL backend; the null backend draws");
    return;
  }
  std::string why;
  auto gl = factory(screenWidth_, screenHeight_, why);
  if (!gl) {
    Log::Info("render: no off-screen GL context (" + why + "); the null backend draws");
    return;
  }
  Log::Info("render: drawing off-screen through OpenGL");
  SetBackend(std::move(gl));
}

const std::shared_ptr<Font>& RenderModule::defaultFont() {
  if (!fontLoaded_) {
    fontLoaded_ = true;
    defaultFont_ = Font::Default();
    if (!defaultFont_) Log::Warning("render: the project font fonts/DejaVuSans is missing; texts are not drawn");
  }
  return defaultFont_;
}

void RenderModule::SetBackend(std::unique_ptr<RenderBackend> backend) {
  if (!backend) backend = std::make_unique<NullRenderBackend>();
  backend_ = std::move(backend);
  nullBackend_ = dynamic_cast<NullRenderBackend*>(backend_.get());
  frameDrawn_ = false;
}

void RenderModule::ReleaseGpuBackend() {
  if (!backend_->hasPixels()) return;
  FinishScreenshot();
  SetBackend(nullptr);
}

void RenderModule::SetScreenSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::Warning("render: ignoring a screen size of " + std::to_string(width) + " x " + std::to_string(height));
    return;
  }
  screenWidth_ = width;
  screenHeight_ = height;
}

void RenderModule::SettleRecords() {
  if (nullBackend_) nullBackend_->Settle();
}

void RenderModule::AddCamera(Camera* c) { AddOnce(cameras_, c); }
void RenderModule::RemoveCamera(Camera* c) {
  SettleRecords();
  Erase(cameras_, c);
}
void RenderModule::AddRenderer(Renderer* r) {
  AddOnce(renderers_, r);
  cullingStale_ = true;
}
void RenderModule::RemoveRenderer(Renderer* r) {
  SettleRecords();
  Erase(renderers_, r);
  cullingStale_ = true;
}
void RenderModule::AddLight(Light* l) { AddOnce(lights_, l); }
void RenderModule::RemoveLight(Light* l) { Erase(lights_, l); }
void RenderModule::AddParticleSystem(ParticleSystem* p) { AddOnce(particles_, p); }
void RenderModule::RemoveParticleSystem(ParticleSystem* p) { Erase(particles_, p); }

void RenderModule::OnStep(FrameStep step) {
  switch (step) {
    case FrameStep::Particles:
      StepParticles();
      break;
    case FrameStep::GuiBegin:
      Draw2D::Clear();
      break;
    case FrameStep::Render:
      Render();
      break;
    case FrameStep::EndOfFrame:
      HandleEndOfFrame();
      break;
    default:
      break;
  }
}

void RenderModule::OnSceneSwitched() {}

void RenderModule::OnShutdown() {
  FinishScreenshot();
  Draw2D::Clear();
  backend_.reset();
  nullBackend_ = nullptr;
  SetBackend(nullptr);
}

void RenderModule::StepParticles() {
  float dt = Time::deltaTime();
  // A copy, in case a system's object is switched off from somewhere during the step.
  particleScratch_.assign(particles_.begin(), particles_.end());
  for (ParticleSystem* p : particleScratch_) p->Simulate(dt);
}

void RenderModule::GatherCulling() {
  // Renderers on layers no camera draws get no layer bit, so their boxes are not made at all.
  uint32_t seen = 0;
  for (const Camera* cam : sortedCameras_) seen |= static_cast<uint32_t>(cam->cullingMask);
  CullList& c = culling_;
  size_t n = renderers_.size();
  if (cullingStale_) {
    cullingStale_ = false;
    // Room for every renderer and the padding of the last group of four (no renderer, no layer).
    size_t room = (n + 3) / 4 * 4;
    c.renderers.assign(room, nullptr);
    c.sources.assign(n, CullSource{});
    c.layerBits.assign(room, 0);
    for (auto* v : {&c.cx, &c.cy, &c.cz, &c.ex, &c.ey, &c.ez}) v->assign(room, 0.0f);
    for (size_t i = 0; i < n; ++i) {
      Renderer* r = renderers_[i];
      CullSource& s = c.sources[i];
      c.renderers[i] = r;
      s.object = r->gameObject();
      s.transform = r->transform();
      // Only MeshRenderer itself: a class derived from it might draw or box itself otherwise.
      s.mesh = typeid(*r) == typeid(MeshRenderer) ? static_cast<MeshRenderer*>(r) : nullptr;
    }
    c.groups = room / 4;
  }
  // The lists keep their size through the loop (boxes are only read), so their storage is
  // looked up once rather than after every call that might, as far as the compiler knows,
  // change them.
  uint32_t* layerBits = c.layerBits.data();
  float *cx = c.cx.data(), *cy = c.cy.data(), *cz = c.cz.data();
  float *ex = c.ex.data(), *ey = c.ey.data(), *ez = c.ez.data();
  for (size_t i = 0; i < c.sources.size(); ++i) {
    CullSource& s = c.sources[i];
    uint32_t bit = 1u << s.object->layer();
    if (!(seen & bit)) {
      layerBits[i] = 0;
      continue;
    }
    layerBits[i] = bit;
    // Checked in this order so that nothing is read through a pointer that may have gone.
    Bounds b;
    if (s.stamp != 0 && s.object->componentsVersion() == s.components && s.filter->mesh.get() == s.shape) {
      if (!s.transform->changedSince(s.stamp) && s.shape->boundsStamp() == s.shapeStamp) continue;
      // The same filter and mesh: only the pose or the mesh's box changed.
      b = s.mesh->BoundsOf(*s.shape, *s.transform);
      s.stamp = s.mesh->keptBounds().stamp();
      s.shapeStamp = s.mesh->keptBounds().meshStamp();
    } else if (s.mesh) {
      s.stamp = 0;
      b = s.mesh->MeshRenderer::bounds();
      const MeshFilter* f = s.mesh->boundsFilter();
      if (f && f->mesh) {
        s.filter = f;
        s.shape = f->mesh.get();
        s.components = s.object->componentsVersion();
        s.stamp = s.mesh->keptBounds().stamp();
        s.shapeStamp = s.mesh->keptBounds().meshStamp();
      }
    } else {
      b = c.renderers[i]->bounds();
    }
    cx[i] = b.center.x;
    cy[i] = b.center.y;
    cz[i] = b.center.z;
    ex[i] = b.extents.x;
    ey[i] = b.extents.y;
    ez[i] = b.extents.z;
  }
}

void RenderModule::BuildPass(Camera* cam, CameraPass& pass, std::vector<DrawItem>& items,
                             std::vector<const DrawItem*>& order, std::vector<uint32_t>& last) {
  pass.camera = cam;
  pass.view = cam->BuildView(screenWidth_, screenHeight_);
  pass.viewport = cam->PixelRectOn(screenWidth_, screenHeight_);
  pass.clear = static_cast<ClearKind>(cam->clearFlags);
  pass.background = cam->backgroundColor;
  pass.drawSky = false;
  if (pass.clear == ClearKind::Skybox) {
    const auto& sky = RenderSettings::skybox;
    if (sky) {
      pass.drawSky = true;
      pass.skyTop = sky->skyTop;
      pass.skyHorizon = sky->skyHorizon;
    }
  }

  LightingData& l = pass.lighting;
  l.ambient = RenderSettings::ambientSkyColor;
  l.fog = RenderSettings::fog;
  l.fogMode = static_cast<int>(RenderSettings::fogMode);
  l.fogColor = RenderSettings::fogColor;
  l.fogDensity = RenderSettings::fogDensity;
  l.fogStart = RenderSettings::fogStartDistance;
  l.fogEnd = RenderSettings::fogEndDistance;
  l.hasDirectional = false;
  l.pointCount = 0;
  float brightest = -1;
  for (Light* light : lights_) {
    if (light->type == LightType::Directional) {
      float b = light->intensity * light->color.maxColorComponent();
      if (b > brightest) {
        brightest = b;
        l.hasDirectional = true;
        l.directionalDirection = light->transform()->forward();
        l.directionalColor = light->color * light->intensity;
      }
    }
  }
  // The four point lights nearest to the camera.
  float nearest[4] = {0, 0, 0, 0};
  for (Light* light : lights_) {
    if (light->type == LightType::Directional) continue;
    Vector3 p = light->transform()->position();
    float d = (p - pass.view.position).sqrMagnitude();
    int slot = l.pointCount < 4 ? l.pointCount++ : -1;
    if (slot < 0) {
      int far = 0;
      for (int i = 1; i < 4; ++i)
        if (nearest[i] > nearest[far]) far = i;
      if (d >= nearest[far]) continue;
      slot = far;
    }
    nearest[slot] = d;
    l.points[slot] = {p, light->range, light->color * light->intensity};
  }

  Frustum planes;
  FrustumPlanes(pass.view.viewProjection, planes);
  uint32_t mask = static_cast<uint32_t>(cam->cullingMask);
  const CullList& c = culling_;
  for (size_t g = 0; g < c.groups * 4; g += 4) {
    unsigned drawn = InMask4(&c.layerBits[g], mask);
    if (!drawn) continue;
    drawn &= ~Outside4(planes, &c.cx[g], &c.cy[g], &c.cz[g], &c.ex[g], &c.ey[g], &c.ez[g]);
    for (; drawn; drawn &= drawn - 1) {
      size_t i = g + std::countr_zero(drawn);
      // A mesh renderer whose box this frame's culling read from its filter and transform
      // collects from them without a virtual call or a second look-up.
      const CullSource& s = c.sources[i];
      if (s.stamp != 0)
        s.mesh->CollectItemsOf(pass.view, *s.filter, *s.transform, Vector3(c.cx[i], c.cy[i], c.cz[i]), items);
      else
        c.renderers[i]->CollectDrawItems(pass.view, items);
    }
  }
  // Sorted as small keys; the pass reads the items through the sorted order, and items that tie
  // keep the order they were collected in. Keys are unique (they end in the item's index), so the
  // order does not depend on where the sort starts: it starts from this camera's order of the
  // frame before, which is mostly the order again, and gives up the insertion sort for a full
  // one when that would move too much.
  size_t n = items.size();
  auto keyOf = [&items](uint32_t i) {
    const DrawItem& d = items[i];
    bool transparent = d.queue > 2500;
    uint32_t layered = transparent ? Biased(d.sortingOrder) : 0;
    uint32_t distance = transparent ? ~OrderedBits(d.distance) : OrderedBits(d.distance);
    return SortKey{uint64_t{Biased(d.queue)} << 32 | layered, uint64_t{distance} << 32 | i};
  };
  sortKeys_.clear();
  for (uint32_t i : last)
    if (i < n) sortKeys_.push_back(keyOf(i));
  for (size_t i = last.size(); i < n; ++i) sortKeys_.push_back(keyOf(static_cast<uint32_t>(i)));
  auto less = [](const SortKey& a, const SortKey& b) { return a.high != b.high ? a.high < b.high : a.low < b.low; };
  size_t budget = 4 * n + 16, moves = 0;
  for (size_t i = 1; i < n && moves <= budget; ++i) {
    SortKey k = sortKeys_[i];
    size_t j = i;
    for (; j > 0 && less(k, sortKeys_[j - 1]) && ++moves <= budget; --j) sortKeys_[j] = sortKeys_[j - 1];
    sortKeys_[j] = k;
  }
  if (moves > budget) std::sort(sortKeys_.begin(), sortKeys_.end(), less);
  last.resize(n);
  order.resize(n);
  for (size_t i = 0; i < n; ++i) {
    last[i] = static_cast<uint32_t>(sortKeys_[i].low);
    order[i] = &items[last[i]];
  }
  pass.items = order;
}

void RenderModule::Render() {
  auto start = WallClock::now();
  double inBackend = 0;
  int width = screenWidth_, height = screenHeight_;
  auto t = WallClock::now();
  backend_->BeginFrame(width, height);
  inBackend += Seconds(t, WallClock::now());

  sortedCameras_.assign(cameras_.begin(), cameras_.end());
  std::sort(sortedCameras_.begin(), sortedCameras_.end(), [](const Camera* a, const Camera* b) {
    if (a->depth != b->depth) return a->depth < b->depth;
    return a->enableSequence < b->enableSequence;
  });
  if (sortedCameras_.empty() && !warnedNoCamera_) {
    Log::Info("render: no enabled camera on an active object; the frame stays black");
    warnedNoCamera_ = true;
  }
  if (passItems_.size() < sortedCameras_.size()) {
    passItems_.resize(sortedCameras_.size());
    passOrder_.resize(sortedCameras_.size());
    passLast_.resize(sortedCameras_.size());
  }
  if (!sortedCameras_.empty()) GatherCulling();
  lastBackground_ = Color::black();
  bool cleared = false;
  int itemCount = 0;
  for (size_t i = 0; i < sortedCameras_.size(); ++i) {
    Camera* cam = sortedCameras_[i];
    std::vector<DrawItem>& items = passItems_[i];
    items.clear();
    CameraPass pass;
    BuildPass(cam, pass, items, passOrder_[i], passLast_[i]);
    itemCount += static_cast<int>(pass.items.size());
    if (!cleared && (pass.clear == ClearKind::Skybox || pass.clear == ClearKind::SolidColor)) {
      lastBackground_ = pass.drawSky ? pass.skyHorizon : pass.background;
      cleared = true;
    }
    t = WallClock::now();
    backend_->RenderCamera(pass);
    inBackend += Seconds(t, WallClock::now());
  }
  Draw2D::SortedInto(sorted2D_);
  t = WallClock::now();
  backend_->Render2D(sorted2D_);
  backend_->EndFrame();
  auto end = WallClock::now();
  inBackend += Seconds(t, end);
  frameDrawn_ = true;
  stats_.cameras = static_cast<int>(sortedCameras_.size());
  stats_.drawItems = itemCount;
  stats_.commands2D = static_cast<int>(sorted2D_.size());
  stats_.backendSeconds = inBackend;
  stats_.submitSeconds = Seconds(start, end) - inBackend;
}

void RenderModule::RequestCapture(const std::string& path) { captures_.push_back(path); }

void RenderModule::HandleEndOfFrame() {
  for (const std::string& path : captures_) WriteCapture(path);
  captures_.clear();
  if (!screenshotPath_.empty() && !screenshotWritten_ && screenshotFrame_ > 0 && Time::frameCount() >= screenshotFrame_)
    WriteScreenshot();
}

void RenderModule::FinishScreenshot() {
  if (!screenshotPath_.empty() && !screenshotWritten_ && frameDrawn_) WriteScreenshot();
}

void RenderModule::WriteScreenshot() {
  screenshotWritten_ = true;
  if (!WriteCapture(screenshotPath_)) screenshotFailed_ = true;
}

bool RenderModule::ReadLastFrame(int x, int y, int width, int height, std::vector<uint8_t>& rgba) {
  if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > screenWidth_ || y + height > screenHeight_) {
    Log::Warning("render: pixel rectangle outside the screen");
    return false;
  }
  if (backend_->ReadPixels(x, y, width, height, rgba)) return true;
  // Before the first frame (or after a resize) there is nothing drawn yet: the background.
  uint32_t c = PackColor(Color(lastBackground_.r, lastBackground_.g, lastBackground_.b, 1));
  rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  for (size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = c & 0xff;
    rgba[i + 1] = (c >> 8) & 0xff;
    rgba[i + 2] = (c >> 16) & 0xff;
    rgba[i + 3] = 255;
  }
  return true;
}

bool RenderModule::WriteCapture(const std::string& path) {
  Texture2D image(screenWidth_, screenHeight_);
  std::vector<uint8_t> rgba;
  if (!ReadLastFrame(0, 0, screenWidth_, screenHeight_, rgba)) return false;
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // a photo of the screen is opaque
  image.rawData() = std::move(rgba);
  std::vector<uint8_t> png = image.EncodeToPNG();
  std::ofstream out(path, std::ios::binary);
  if (out) out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  if (out) out.close();
  if (!out) {
    Log::Error("cannot write the screen capture " + path);
    return false;
  }
  if (backend_->hasPixels())
    Log::Info("screen capture written to " + path);
  else
    Log::Info("screen capture written to " + path + " (null render backend: a frame of the background colour)");
  return true;
}

}  // namespace eng
