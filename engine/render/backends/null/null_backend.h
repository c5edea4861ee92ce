#pragma once
// The null render backend: draws nothing and records, per frame, what each camera would have
// drawn and the 2D list, for tests. Its pixels are the frame's background colour.
//
// A frame's draw records are written from the pass's draw items, which stay as they were drawn
// until the next frame's Render step, and name what the items point at. Both happen at the
// records' first read, or earlier when something they name may go away (`Settle`, called by the
// render module when a renderer or camera leaves its lists or a renderer's material slot is
// replaced): most frames' records are never read, so they are not written every frame.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/render/render_backend.h"

namespace eng {

class NullRenderBackend : public RenderBackend {
 public:
  struct DrawRecord {
    std::string camera;         // camera object's name
    std::string object;         // renderer object's name
    std::string_view renderer;  // class name: "MeshRenderer", "TextMesh", ... (class names live on)
    std::string material;       // material name
    std::string text;           // TextMesh text
    Color color;                // final tint (material colour × renderer colour)
    int queue = 0;
    float distance = 0;
    const Renderer* source = nullptr;
  };
  struct PassRecord {
    std::string camera;
    float depth = 0;
    Rect viewport;
    ClearKind clear = ClearKind::Skybox;
    Color background;
    bool sky = false;
    size_t firstDraw = 0, drawCount = 0;  // into draws()
  };
  struct Record2D {
    int layer = 0;
    float order = 0;
    bool text = false;
    std::string content;  // the text of text commands
    Rect rect;
    Color color;
  };

  const char* name() const override { return "null"; }
  bool hasPixels() const override { return false; }
  void BeginFrame(int width, int height) override;
  void RenderCamera(const CameraPass& pass) override;
  void Render2D(const std::vector<const Draw2DCommand*>& commands) override;
  void EndFrame() override {}
  bool ReadPixels(int x, int y, int width, int height, std::vector<uint8_t>& rgba) override;

  // The last frame's records.
  std::span<const PassRecord> passes() const {
    Settle();
    return {passes_.data(), passCount_};
  }
  std::span<const DrawRecord> draws() const {
    Settle();
    return {draws_.data(), drawCount_};
  }
  std::span<const Record2D> draws2D() const { return {draws2D_.data(), count2D_}; }
  // Draws of one camera (by its object's name), in draw order.
  std::vector<const DrawRecord*> DrawsOf(const std::string& camera) const;
  // Background: the first camera pass that cleared colour (its sky horizon for a sky).
  Color background() const { return background_; }
  int frames() const { return frames_; }
  // Writes out the names of the last frame's records now, from the objects they point at.
  void Settle() const;

 private:
  // What a pass's records are written from.
  struct PassSource {
    const Camera* camera = nullptr;
    std::span<const DrawItem* const> items;  // the pass's, valid until the next frame's Render step
  };

  mutable std::vector<PassRecord> passes_;
  mutable std::vector<DrawRecord> draws_;
  std::vector<PassSource> passSources_;  // parallel to passes_
  mutable bool settled_ = true;
  std::vector<Record2D> draws2D_;
  size_t passCount_ = 0, drawCount_ = 0, count2D_ = 0;
  int width_ = 0, height_ = 0;
  Color background_ = Color::black();
  bool cleared_ = false;
  int frames_ = 0;
};

}  // namespace eng
