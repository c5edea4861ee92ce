#pragma once
// Draws a sprite as a textured quad in the xy plane of its object, facing -z, sized by the
// sprite's pixels per unit and placed by its pivot. Transparent; ordered by sortingOrder, then by
// distance.
#include <cstdint>
#include <memory>

#include "engine/core/color_target.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace eng {

class SpriteRenderer : public Renderer, public ColorTarget {
  ENG_COMPONENT(SpriteRenderer)
 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::white();  // multiplies the material colour
  bool flipX = false;
  bool flipY = false;

  Bounds bounds() const override;
  void CollectDrawItems(const CameraView& view, std::vector<DrawItem>& out) override;
  // Fades and colour tweens act on this renderer's own material copy.
  Color GetTargetColor() const override;
  void SetTargetColor(const Color& c) override;

 protected:
  const std::shared_ptr<Material>& DefaultMaterial() const override;

 private:
  // The unit quad's matrix to world and the quad's world box, kept while the transform's change
  // stamp, the sprite and every sprite field and flip they are made from stay the same: the
  // frame's culling and each camera's draw item read them.
  struct Quad {
    uint64_t stamp = 0;  // 0: nothing kept
    const Sprite* sprite = nullptr;
    float ppu = 0, width = 0, height = 0, pivotX = 0, pivotY = 0;
    bool flipX = false, flipY = false;
    Matrix4x4 matrix;
    Bounds box;
  };
  const Quad& KeptQuad() const;
  Matrix4x4 QuadMatrix() const;  // unit quad to world
  mutable Quad quad_;
};

}  // namespace eng
