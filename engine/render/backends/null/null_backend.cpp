/*
 * Keeps a frame as records instead of drawing it. A frame starts with BeginFrame, which sets the
 * counts back to zero but leaves the vectors at their size; RenderCamera and Render2D then fill
 * slots from the front. Camera passes are stored in two stages: numbers and colours at once, names
 * and draw records in Settle, which reads them through the stored pass sources. Elements past the
 * current counts are left over from earlier frames, so the counts, not the vector sizes, tell what
 * is valid.
 */
#include "engine/render/backends/null/null_backend.h"

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/draw2d.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace eng {

namespace {
// Room for usual names, so that a record slot taking another object's name keeps its storage.
constexpr size_t kNameRoom = 48;
void Reserve(NullRenderBackend::DrawRecord& r) {
  for (std::string* s : {&r.camera, &r.object, &r.material, &r.text}) s->reserve(kNameRoom);
}
void Reserve(NullRenderBackend::PassRecord& r) { r.camera.reserve(kNameRoom); }
void Reserve(NullRenderBackend::Record2D& r) { r.content.reserve(kNameRoom); }

// A null value empties the string, so a reused slot can't show the name it held in an earlier
// frame.
void Assign(std::string& out, const std::string* value) {
  if (value)
    out = *value;
  else
    out.clear();
}

// The next record of a list whose elements (and their strings) are reused frame after frame.
template <class T>
T& Next(std::vector<T>& list, size_t& count) {
  // Growing the list may move its elements, so a returned reference holds only until the next call
  // on the same list.
  if (count == list.size()) Reserve(list.emplace_back());
  return list[count++];
}
}  // namespace

void NullRenderBackend::BeginFrame(int width, int height) {
  width_ = width;
  height_ = height;
  // Records are overwritten in place, so a warm frame allocates nothing.
  passCount_ = drawCount_ = count2D_ = 0;
  cleared_ = false;
  background_ = Color::black();
  ++frames_;
}

void NullRenderBackend::RenderCamera(const CameraPass& pass) {
  // Taken before Next raises the count, so that the source lands at the same index as its pass
  // record.
  size_t passIndex = passCount_;
  PassRecord& p = Next(passes_, passCount_);
  if (passSources_.size() < passCount_) passSources_.resize(passCount_);
  passSources_[passIndex] = {pass.camera, pass.items};
  p.depth = pass.camera ? pass.camera->depth : 0;
  p.viewport = pass.viewport;
  p.clear = pass.clear;
  p.background = pass.background;
  p.sky = pass.drawSky;
  // Passes share one draw list: after passes of 3 and 2 items, the second has firstDraw 3 and
  // drawCount_ is 5.
  p.firstDraw = drawCount_;
  p.drawCount = pass.items.size();
  drawCount_ += pass.items.size();
  if (!cleared_ && (pass.clear == ClearKind::Skybox || pass.clear == ClearKind::SolidColor)) {
    background_ = pass.drawSky ? pass.skyHorizon : pass.background;
    cleared_ = true;
  }
  // A pass added after a read makes the next read write the records again, this pass included.
  settled_ = false;
}

void NullRenderBackend::Settle() const {
  if (settled_) return;
  settled_ = true;
  while (draws_.size() < drawCount_) Reserve(draws_.emplace_back());
  for (size_t i = 0; i < passCount_; ++i) {
    PassRecord& p = passes_[i];
    const PassSource& source = passSources_[i];
    Assign(p.camera, source.camera ? &source.camera->gameObject()->name : nullptr);
    for (size_t k = 0; k < p.drawCount; ++k) {
      const DrawItem& item = *source.items[k];
      DrawRecord& r = draws_[p.firstDraw + k];
      r.camera = p.camera;
      r.source = item.renderer;
      // Assignments, not `cond ? name : ""`, which would build a temporary string.
      Assign(r.object, r.source ? &r.source->gameObject()->name : nullptr);
      r.renderer = r.source ? std::string_view(r.source->GetClass().name) : std::string_view();
      Assign(r.material, item.material ? &item.material->name : nullptr);
      Assign(r.text, item.text);
      r.color = item.color;
      r.queue = item.queue;
      r.distance = item.distance;
    }
  }
}

// Unlike camera draws, the commands are copied here in full, so their records need no settling.
void NullRenderBackend::Render2D(const std::vector<const Draw2DCommand*>& commands) {
  for (const Draw2DCommand* c : commands) {
    Record2D& r = Next(draws2D_, count2D_);
    r.layer = static_cast<int>(c->layer);
    r.order = c->order;
    r.text = c->kind == Draw2DCommand::Kind::Text;
    if (r.text)
      r.content = c->text;
    else
      r.content.clear();
    r.rect = c->rect;
    r.color = c->color;
  }
}

bool NullRenderBackend::ReadPixels(int x, int y, int width, int height, std::vector<uint8_t>& rgba) {
  // A refused rectangle leaves `rgba` untouched. In a frame 100 wide, x 90 with width 10 passes
  // and width 11 fails.
  if (width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > width_ || y + height > height_) return false;
  uint32_t c = PackColor(Color(background_.r, background_.g, background_.b, 1));
  rgba.resize(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = c & 0xff;
    rgba[i + 1] = (c >> 8) & 0xff;
    rgba[i + 2] = (c >> 16) & 0xff;
    rgba[i + 3] = 255;
  }
  return true;
}

// The pointers lead into the reused records, so they are good only until the next frame is
// recorded. Cameras that share a name have their draws returned together.
std::vector<const NullRenderBackend::DrawRecord*> NullRenderBackend::DrawsOf(const std::string& camera) const {
  std::vector<const DrawRecord*> out;
  for (auto& d : draws())
    if (d.camera == camera) out.push_back(&d);
  return out;
}

}  // namespace eng
