#include "engine/render/render_module.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#if defined(__SSE__)
#include <xmmintrin.h>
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

// The six frustum planes of a camera, one array per term, so that a box is tested against four
// planes at once. Points inside have n·p + d >= 0.
struct Frustum {
  alignas(16) float nx[8], ny[8], nz[8], d[8];
  alignas(16) float ax[8], ay[8], az[8];  // |n| per axis, for a box's reach towards the plane
};

// Frustum planes of a GL clip-space matrix; the two spare slots repeat the last plane.
void FrustumPlanes(const Matrix4x4& m, Frustum& f) {
  Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
  Vector4 p[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (int i = 0; i < 8; ++i) {
    const Vector4& q = p[i < 6 ? i : 5];
    f.nx[i] = q.x;
    f.ny[i] = q.y;
    f.nz[i] = q.z;
    f.d[i] = q.w;
    f.ax[i] = std::fabs(q.x);
    f.ay[i] = std::fabs(q.y);
    f.az[i] = std::fabs(q.z);
  }
}

// Whether the box lies wholly behind one of the planes. Every plane's sum is made in the same
// order and with the same single-precision roundings on both paths.
bool Outside(const Frustum& f, const Bounds& b) {
#if defined(__SSE__)
  const __m128 cx = _mm_set1_ps(b.center.x), cy = _mm_set1_ps(b.center.y), cz = _mm_set1_ps(b.center.z);
  const __m128 ex = _mm_set1_ps(b.extents.x), ey = _mm_set1_ps(b.extents.y), ez = _mm_set1_ps(b.extents.z);
  for (int i = 0; i < 8; i += 4) {
    __m128 d = _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_load_ps(f.nx + i), cx), _mm_mul_ps(_mm_load_ps(f.ny + i), cy)),
                          _mm_mul_ps(_mm_load_ps(f.nz + i), cz));
    d = _mm_add_ps(d, _mm_load_ps(f.d + i));
    __m128 r = _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_load_ps(f.ax + i), ex), _mm_mul_ps(_mm_load_ps(f.ay + i), ey)),
                          _mm_mul_ps(_mm_load_ps(f.az + i), ez));
    if (_mm_movemask_ps(_mm_cmplt_ps(_mm_add_ps(d, r), _mm_setzero_ps())) != 0) return true;
  }
  return false;
#else
  for (int i = 0; i < 6; ++i) {
    float d = f.nx[i] * b.center.x + f.ny[i] * b.center.y + f.nz[i] * b.center.z + f.d[i];
    float r = f.ax[i] * b.extents.x + f.ay[i] * b.extents.y + f.az[i] * b.extents.z;
    if (d + r < 0) return true;
  }
  return false;
#endif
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
void RenderModule::AddRenderer(Renderer* r) { AddOnce(renderers_, r); }
void RenderModule::RemoveRenderer(Renderer* r) {
  SettleRecords();
  Erase(renderers_, r);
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
  // Renderers on layers no camera draws are left out, so their boxes are not made at all.
  uint32_t seen = 0;
  for (const Camera* cam : sortedCameras_) seen |= static_cast<uint32_t>(cam->cullingMask);
  culling_.clear();
  for (Renderer* r : renderers_) {
    uint32_t bit = 1u << r->gameObject()->layer();
    if (seen & bit) culling_.push_back({r, bit, r->bounds()});
  }
}

void RenderModule::BuildPass(Camera* cam, CameraPass& pass, std::vector<DrawItem>& items,
                             std::vector<const DrawItem*>& order) {
  pass.camera = cam;
  pass.view = cam->BuildView();
  pass.viewport = cam->pixelRect();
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
  for (const CullEntry& c : culling_) {
    if (!(mask & c.layerBit)) continue;
    if (Outside(planes, c.box)) continue;
    c.renderer->CollectDrawItems(pass.view, items);
  }
  // Sorted as small keys; the pass reads the items through the sorted order, and items that tie
  // keep the order they were collected in.
  sortKeys_.clear();
  for (size_t i = 0; i < items.size(); ++i) {
    const DrawItem& d = items[i];
    sortKeys_.push_back({d.queue, d.sortingOrder, d.distance, static_cast<uint32_t>(i)});
  }
  std::sort(sortKeys_.begin(), sortKeys_.end(), [](const SortKey& a, const SortKey& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.queue <= 2500) {
      if (a.distance != b.distance) return a.distance < b.distance;  // opaque: front to back
    } else {
      if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
      if (a.distance != b.distance) return a.distance > b.distance;  // transparent: back to front
    }
    return a.index < b.index;
  });
  order.clear();
  for (const SortKey& k : sortKeys_) order.push_back(&items[k.index]);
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
    BuildPass(cam, pass, items, passOrder_[i]);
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
