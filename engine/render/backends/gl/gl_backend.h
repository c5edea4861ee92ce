#pragma once
// The OpenGL 3.3 core backend. By default frames are drawn into an off-screen framebuffer of the
// screen's size, so the last frame can be read back at any time (headless screenshots). A window
// has it draw straight into the window's back buffer instead (DrawToWindow): the last frame is
// then read from the back buffer until it is shown (the end-of-frame captures), and afterwards
// from a copy taken as it was shown, when the window asked for one (a --screenshot run) or once
// a shown frame was asked for (that read finds nothing).
// Engine space is left-handed like GL's clip space, so matrices pass through unchanged and front
// faces wind clockwise. Needs a current context for its whole life.
#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/render_backend.h"
#include "engine/render/text_layout.h"

namespace eng {

class Texture2D;

class GlBackend : public RenderBackend {
 public:
  GlBackend();
  ~GlBackend() override;
  // Compiles the shaders and makes the buffers; false (with `why`) when the driver refuses.
  bool Init(std::string& why);
  // Deletes every GL object; the context must still be current. Safe to call twice.
  void Release();
  // Frames go to the current context's own (window) framebuffer. With `keepShownFrame`, Blit
  // keeps a copy of each frame as it is shown, so that it can be read after the swap.
  void DrawToWindow(bool keepShownFrame);

  const char* name() const override { return "gl"; }
  bool hasPixels() const override { return true; }
  void BeginFrame(int width, int height) override;
  void RenderCamera(const CameraPass& pass) override;
  void Render2D(const std::vector<const Draw2DCommand*>& commands) override;
  void EndFrame() override;
  bool ReadPixels(int x, int y, int width, int height, std::vector<uint8_t>& rgba) override;
  // Drawing to a window: the frame is about to be shown (keeps the copy DrawToWindow asked for).
  // Off-screen: copies the frame to the window's framebuffer.
  void Blit(int windowWidth, int windowHeight) override;

  int drawCalls() const { return drawCalls_; }
  // Mesh shader variants compiled so far (each is compiled on first use).
  int meshVariantsCompiled() const;

 private:
  // One compiled variant of the mesh shader (see gl_shaders.h).
  struct MeshVariant {
    bool lit = false;
    int pointLights = 0;  // lit only
    int fogMode = 0;
    bool textured = false;
  };
  static constexpr int kMeshVariants = 6 * 4 * 2;  // unlit or lit with 0..4 point lights; fog; texture
  static int VariantIndex(const MeshVariant& v);
  struct MeshProgram {
    GLuint id = 0;
    bool failed = false;
    uint64_t passUploaded = 0;  // the pass whose uniforms it holds
    GLint model, viewProj, normalMatrix, texST, color, ambient, lightDir, lightColor, pointPosRange, pointColor,
        fogColor, fogParams, cameraPos;
  };
  struct SkyProgram {
    GLuint id = 0;
    GLint viewport, top, horizon;
  };
  struct ScreenProgram {
    GLuint id = 0;
    GLint screen, texture;
  };
  struct GpuTexture {
    std::weak_ptr<Texture2D> owner;
    GLuint id = 0;
    uint64_t revision = 0;
    int width = 0, height = 0;
    GLint filter = 0, wrap = 0;  // as last set on the GL texture
  };
  struct GpuMesh {
    std::weak_ptr<const void> owner;
    GLuint vao = 0, vbo = 0, ibo = 0;
    uint64_t revision = 0;
    std::vector<std::pair<uint32_t, uint32_t>> subMeshes;  // first index, count
  };
  struct Batch2D {
    std::shared_ptr<Texture2D> texture;
    uint32_t first = 0, count = 0;
    bool clip = false;
    int clipX = 0, clipY = 0, clipW = 0, clipH = 0;
  };

  GLuint BindTexture(const std::shared_ptr<Texture2D>* texture);
  GpuMesh* MeshFor(const std::shared_ptr<Mesh>& mesh);
  // The variant's program, compiled on first use; null (logged, or told in `whyNot`) when it fails.
  MeshProgram* ProgramFor(const MeshVariant& v, std::string* whyNot = nullptr);
  bool UseMeshProgram(const DrawItem& item);
  void UploadPassUniforms(MeshProgram& p);
  void DrawItemGl(const DrawItem& item, const CameraView& view);
  void DrawSky(const CameraPass& pass, int vx, int vy, int vw, int vh);
  void ClearFrame();
  GLuint drawTarget() const { return toWindow_ ? 0 : fbo_; }
  void EnsureFramebuffer(int width, int height, bool withDepth);
  void Sweep();
  void Quad2D(const Draw2DCommand& c);
  void Text2D(const Draw2DCommand& c);
  void AddBatchVertices(const std::shared_ptr<Texture2D>& texture, const Draw2DCommand& c, uint32_t firstIndex);

  GLuint meshVertexShader_ = 0;  // shared by every variant
  std::array<MeshProgram, kMeshVariants> meshPrograms_;
  MeshProgram* currentMesh_ = nullptr;
  // The camera pass being drawn, for the variants' pass uniforms.
  const CameraPass* pass_ = nullptr;
  uint64_t passSerial_ = 0;
  SkyProgram sky_;
  ScreenProgram screen_;
  GLuint emptyVao_ = 0;
  GLuint streamVao_ = 0, streamVbo_ = 0, streamIbo_ = 0;
  GLuint white_ = 0;
  // The off-screen framebuffer: every frame when not drawing to a window, else the kept copy
  // of the shown frame (colour only).
  GLuint fbo_ = 0, colorRb_ = 0, depthRb_ = 0;
  int fbWidth_ = 0, fbHeight_ = 0;
  bool fbHasDepth_ = false;
  int frameWidth_ = 0, frameHeight_ = 0;
  bool toWindow_ = false, keepShown_ = false;
  bool drawn_ = false;         // a frame was begun
  bool shown_ = false;         // ... and shown since (window only)
  bool kept_ = false;          // ... and copied into fbo_ as it was shown
  bool clearPending_ = false;  // the frame's black clear, left to the first camera that clears it all
  bool released_ = false;
  int frame_ = 0;
  int drawCalls_ = 0;
  std::unordered_map<const void*, GpuTexture> textures_;
  std::unordered_map<const void*, GpuMesh> meshes_;
  // Scratch kept between frames.
  std::vector<RenderVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<Batch2D> batches_;
  std::vector<GlyphQuad> glyphs_;
};

}  // namespace eng
