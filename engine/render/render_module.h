#pragma once
// The render layer of a runtime: keeps the live cameras, renderers, lights and particle systems,
// steps particles (frame step 16), clears the 2D list (17), builds and submits each camera's
// draw list and then the 2D list (19), takes screen captures (20) and shows the frame (21).
// Without a GL context the null backend records what would have been drawn.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/render/render_backend.h"

namespace eng {

class Camera;
class Font;
class Light;
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
class GameObject;
class Transform;
class NullRenderBackend;
class ParticleSystem;
class Renderer;
class Texture2D;

class RenderModule : public EngineModule {
 public:
  RenderModule();
  ~RenderModule() override;

  // The module of the current runtime, or null when none exists.
  static RenderModule* Current();

  void OnStep(FrameStep step) override;
  void OnSceneSwitched() override;
  void OnShutdown() override;

  // Backends. The window host installs a GL backend once its context exists; headless runs that
  // were asked for a screenshot try a hidden GL context of their own.
  RenderBackend& backend() { return *backend_; }
  bool hasPixels() const { return backend_->hasPixels(); }
  void SetBackend(std::unique_ptr<RenderBackend> backend);
  // The window is going away: writes a pending --screenshot from the last frame and falls back
  // to the null backend while the GL context is still current.
  void ReleaseGpuBackend();
  // The null backend while no GL context draws (tests inspect its record), else null.
  NullRenderBackend* nullBackend() const { return nullBackend_; }
  // Something the last frame's draw records point at may go away: they take their names now.
  void SettleRecords();

  // Screen size in pixels.
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  void SetScreenSize(int width, int height);
  bool fullScreen = false;

  // Live components (active and enabled), kept by their OnEnable and OnDisable.
  void AddCamera(Camera* c);
  void RemoveCamera(Camera* c);
  const std::vector<Camera*>& cameras() const { return cameras_; }
  void AddRenderer(Renderer* r);
  void RemoveRenderer(Renderer* r);
  const std::vector<Renderer*>& renderers() const { return renderers_; }
  void AddLight(Light* l);
  void RemoveLight(Light* l);
  void AddParticleSystem(ParticleSystem* p);
  void RemoveParticleSystem(ParticleSystem* p);

  // Built-in materials shared by renderers that have none: "Default-Material" (lit white),
  // "Sprites-Default", "Font Material" and "Default-Particle" (all unlit, transparent).
  const std::shared_ptr<Material>& defaultMaterial() const { return defaultMaterial_; }
  const std::shared_ptr<Material>& spriteMaterial() const { return spriteMaterial_; }
  const std::shared_ptr<Material>& fontMaterial() const { return fontMaterial_; }
  const std::shared_ptr<Material>& particleMaterial() const { return particleMaterial_; }
  // A soft round spot used by particles whose material has no texture.
  const std::shared_ptr<Texture2D>& particleTexture() const { return particleTexture_; }
  // The project font (DejaVu Sans), loaded once: texts without a font draw with it.
  const std::shared_ptr<Font>& defaultFont();
  // A 1 x 1 quad centred on the origin in the xy plane, facing -z (sprites draw with it).
  const std::shared_ptr<Mesh>& unitQuad() const { return unitQuad_; }

  // Screen captures requested during the frame are written at step 20.
  void RequestCapture(const std::string& path);
  // Writes the last drawn frame (or, on the null backend, the background colour) as a PNG.
  bool WriteCapture(const std::string& path);
  // The program ends: writes the --screenshot now if it is still due.
  void FinishScreenshot();
  // The --screenshot could not be written (the program then exits with code 1).
  bool screenshotFailed() const { return screenshotFailed_; }
  // The last frame's pixels, bottom row first.
  bool ReadLastFrame(int x, int y, int width, int height, std::vector<uint8_t>& rgba);
  // Background colour of the last frame's first clearing camera (black without one).
  Color lastBackground() const { return lastBackground_; }

  // Figures of the last Render step, for benchmarks and tests.
  struct FrameStats {
    int cameras = 0;
    int drawItems = 0;
    int commands2D = 0;
    double submitSeconds = 0;   // building and sorting the lists
    double backendSeconds = 0;  // inside the backend (driver calls)
  };
  const FrameStats& stats() const { return stats_; }

  uint64_t NextEnableSequence() { return ++enableSequence_; }

 private:
  void StepParticles();
  void Render();
  // The culling boxes and layers of the live renderers, once per frame for every camera.
  void GatherCulling();
  void BuildPass(Camera* cam, CameraPass& pass, std::vector<DrawItem>& items, std::vector<const DrawItem*>& order,
                 std::vector<uint32_t>& last);
  void HandleEndOfFrame();
  void TryHiddenGl();
  void WriteScreenshot();

  std::unique_ptr<RenderBackend> backend_;
  NullRenderBackend* nullBackend_ = nullptr;  // backend_ when it is the null one
  int screenWidth_ = 1280, screenHeight_ = 720;
  std::vector<Camera*> cameras_;
  std::vector<Renderer*> renderers_;
  std::vector<Light*> lights_;
  std::vector<ParticleSystem*> particles_;
  std::vector<ParticleSystem*> particleScratch_;
  std::shared_ptr<Material> defaultMaterial_, spriteMaterial_, fontMaterial_, particleMaterial_;
  std::shared_ptr<Texture2D> particleTexture_;
  std::shared_ptr<Mesh> unitQuad_;
  std::shared_ptr<Font> defaultFont_;
  bool fontLoaded_ = false;

  // Reused each frame so that submission allocates nothing once warm.
  std::vector<Camera*> sortedCameras_;
  std::vector<std::vector<DrawItem>> passItems_;         // per camera, in collection order
  std::vector<std::vector<const DrawItem*>> passOrder_;  // per camera, into passItems_, in draw order
  std::vector<std::vector<uint32_t>> passLast_;          // per camera, the draw order of the frame before
  std::vector<const Draw2DCommand*> sorted2D_;
  // A draw item's place as two words compared high first: queue, then (transparent items only)
  // sorting order, then distance (opaque nearest first, transparent farthest first), then the
  // item's index in collection order, so that ties keep it.
  struct SortKey {
    uint64_t high, low;
  };
  std::vector<SortKey> sortKeys_;
  // One entry per live renderer, made at the start of each Render step: a box kept longer would
  // miss moves made by the frame's scripts, physics and animation.
  // Boxes as one list per term, so that a camera tests four at once; padded to a multiple of
  // four with boxes of no layer.
  // The list holds every live renderer in the order of renderers_ and is made again only when
  // that changes; layers and boxes are read again each frame (mesh renderers whose kept box
  // still stands are read without a virtual call).
  // A mesh renderer's box in the list stands while its object's components, its filter's mesh,
  // that mesh's box stamp and its transform's stamp are those it was made from. After the
  // frame's GatherCulling, a drawn renderer's source with a stamp names the filter and transform
  // its CollectDrawItems would read, and its box in the list is the one it would read.
  struct CullSource {
    const GameObject* object = nullptr;
    const Transform* transform = nullptr;
    MeshRenderer* mesh = nullptr;  // the renderer when it is a MeshRenderer itself
    const MeshFilter* filter = nullptr;
    const Mesh* shape = nullptr;
    uint64_t stamp = 0;  // 0: the box must be read again
    uint64_t shapeStamp = 0;
    uint32_t components = 0;
  };
  struct CullList {
    std::vector<Renderer*> renderers;
    std::vector<CullSource> sources;
    std::vector<uint32_t> layerBits;
    std::vector<float> cx, cy, cz, ex, ey, ez;  // centre and half size
    size_t groups = 0;                          // of four
  };
  CullList culling_;
  bool cullingStale_ = true;  // renderers_ changed since the list was made

  std::vector<std::string> captures_;
  std::string screenshotPath_;
  int screenshotFrame_ = -1;
  bool screenshotWritten_ = false;
  bool screenshotFailed_ = false;
  Color lastBackground_ = Color::black();
  FrameStats stats_;
  uint64_t enableSequence_ = 0;
  bool triedHiddenGl_ = false;
  bool frameDrawn_ = false;
  bool warnedNoCamera_ = false;
};

}  // namespace eng
