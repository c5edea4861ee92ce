#pragma once
// What the render module hands a backend each frame: per camera, a sorted list of draw items in
// the engine's left-handed world space; then the frame's 2D list. The GL backend draws them; the
// null backend records them for tests.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/core/matrix4x4.h"
#include "engine/core/vector.h"

namespace eng {

class Camera;
class Material;
class Mesh;
class Renderer;
class Texture2D;
struct Draw2DCommand;

// One vertex of a GPU mesh or of geometry built on the CPU each frame (particles, text, lines,
// skinned meshes). Colour is RGBA8, r in the lowest byte.
struct RenderVertex {
  Vector3 position;
  Vector3 normal{0, 0, -1};
  Vector2 uv;
  uint32_t color = 0xffffffffu;
};
uint32_t PackColor(const Color& c);

enum class ShadingKind : uint8_t { Lit = 0, Unlit = 1 };
enum class BlendKind : uint8_t { Opaque = 0, Alpha = 1, Additive = 2 };

// The eye of one camera for the frame, in world space.
struct CameraView {
  const Camera* camera = nullptr;
  Vector3 position;
  Vector3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
  Matrix4x4 view = Matrix4x4::identity();
  Matrix4x4 projection = Matrix4x4::identity();
  Matrix4x4 viewProjection = Matrix4x4::identity();
  bool orthographic = false;
};

struct DrawItem {
  DrawItem() = default;
  // Every field a mesh item sets, written once (the rest keep their defaults).
  DrawItem(Renderer* r, const std::shared_ptr<Mesh>* m, int sub, const Material* mat,
           const std::shared_ptr<Texture2D>* tex, const Matrix4x4* mod, const Color& c, const Vector4& st,
           ShadingKind sh, BlendKind bl, int q, int order, float dist)
      : renderer(r),
        mesh(m),
        subMesh(sub),
        material(mat),
        texture(tex),
        model(mod),
        color(c),
        texST(st),
        shading(sh),
        blend(bl),
        queue(q),
        sortingOrder(order),
        distance(dist) {}

  Renderer* renderer = nullptr;
  // Geometry kept on the GPU between frames; null when the renderer builds it each frame.
  const std::shared_ptr<Mesh>* mesh = nullptr;
  int subMesh = 0;
  int dynamicPart = 0;  // passed back to Renderer::BuildGeometry
  const Material* material = nullptr;
  const std::shared_ptr<Texture2D>* texture = nullptr;  // null: plain white
  // Model to world, kept by the renderer or its transform (read while the pass is drawn, not
  // copied into the item); null: the identity (geometry built in world space).
  const Matrix4x4* model = nullptr;
  Color color = Color::white();
  Vector4 texST{1, 1, 0, 0};  // uv * (x, y) + (z, w)
  ShadingKind shading = ShadingKind::Lit;
  BlendKind blend = BlendKind::Opaque;
  bool cullBack = true;
  int queue = 2000;
  int sortingOrder = 0;
  float distance = 0;                 // along the camera's forward, metres
  const std::string* text = nullptr;  // a text renderer's text, for backends that record it
};

struct PointLightData {
  Vector3 position;
  float range = 10;
  Color color = Color::white();  // premultiplied by intensity
};

struct LightingData {
  Color ambient;
  bool hasDirectional = false;
  Vector3 directionalDirection{0, 0, 1};    // the way the light travels
  Color directionalColor = Color::black();  // premultiplied by intensity
  int pointCount = 0;
  PointLightData points[4];
  bool fog = false;
  int fogMode = 3;  // FogMode values
  Color fogColor;
  float fogDensity = 0.01f, fogStart = 0, fogEnd = 300;
};

enum class ClearKind : uint8_t { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

struct CameraPass {
  const Camera* camera = nullptr;
  CameraView view;
  Rect viewport;  // pixels, bottom-left origin
  ClearKind clear = ClearKind::Skybox;
  Color background;
  bool drawSky = false;
  Color skyTop, skyHorizon;
  LightingData lighting;
  // In draw order; they stay valid until the next frame's Render step.
  std::span<const DrawItem* const> items;
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual const char* name() const = 0;
  // True when frames are real pixels (a GL context).
  virtual bool hasPixels() const = 0;
  virtual void BeginFrame(int width, int height) = 0;
  virtual void RenderCamera(const CameraPass& pass) = 0;
  virtual void Render2D(const std::vector<const Draw2DCommand*>& commands) = 0;
  virtual void EndFrame() = 0;
  // RGBA8 of the last finished frame, bottom row first; false when out of range.
  virtual bool ReadPixels(int x, int y, int width, int height, std::vector<uint8_t>& rgba) = 0;
  // Copies the last frame to the window's own framebuffer (GL only).
  virtual void Blit(int /*windowWidth*/, int /*windowHeight*/) {}
};

}  // namespace eng
