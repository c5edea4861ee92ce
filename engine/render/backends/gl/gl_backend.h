#pragma once
// The OpenGL 3.3 core backend. Frames are drawn into an off-screen framebuffer of the screen's
// size (so the last frame can be read back at any time), then copied to the window on Present.
// Engine space is left-handed like GL's clip space, so matrices pass through unchanged and front
// faces wind clockwise. Needs a current context for its whole life.
#include <epoxy/gl.h>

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

  const char* name() const override { return "gl"; }
  bool hasPixels() const override { return true; }
  void BeginFrame(int width, int height) override;
  void RenderCamera(const CameraPass& pass) override;
  void Render2D(const std::vector<const Draw2DCommand*>& commands) override;
  void EndFrame() override;
  bool ReadPixels(int x, int y, int width, int height, std::vector<uint8_t>& rgba) override;
  void Blit(int windowWidth, int windowHeight) override;

  int drawCalls() const { return drawCalls_; }

 private:
  struct MeshProgram {
    GLuint id = 0;
    GLint model, viewProj, normalMatrix, texST, texture, color, lit, ambient, lightDir, lightColor, pointCount,
        pointPosRange, pointColor, fogMode, fogColor, fogParams, cameraPos;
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
  void DrawItemGl(const DrawItem& item, const CameraView& view);
  void EnsureFramebuffer(int width, int height);
  void Sweep();
  void Quad2D(const Draw2DCommand& c);
  void Text2D(const Draw2DCommand& c);
  void AddBatchVertices(const std::shared_ptr<Texture2D>& texture, const Draw2DCommand& c, uint32_t firstIndex);

  MeshProgram mesh_;
  SkyProgram sky_;
  ScreenProgram screen_;
  GLuint emptyVao_ = 0;
  GLuint streamVao_ = 0, streamVbo_ = 0, streamIbo_ = 0;
  GLuint white_ = 0;
  GLuint fbo_ = 0, colorRb_ = 0, depthRb_ = 0;
  int fbWidth_ = 0, fbHeight_ = 0;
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
