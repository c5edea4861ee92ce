#pragma once
// A rectangle of a texture with a pivot, for canvas images and sprite renderers.
#include <memory>

#include "engine/core/field_traits.h"
#include "engine/core/geometry.h"
#include "engine/render/texture.h"

namespace eng {

class Sprite : public Asset {
 public:
  std::shared_ptr<Texture2D> texture;
  Rect rect;                  // pixels within the texture
  Vector2 pivot{0.5f, 0.5f};  // normalised within rect
  float pixelsPerUnit = 100;

  // As an asset, a sprite is the full, centred sprite of a texture file.
  static std::vector<std::string> Extensions() { return Texture2D::Extensions(); }
  static std::string Folder() { return Texture2D::Folder(); }
  static std::shared_ptr<Sprite> LoadFromFile(const std::string& fullPath);

  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                        const Vector2& pivot = Vector2(0.5f, 0.5f), float pixelsPerUnit = 100);
  // A full, centred sprite of a texture asset (how scene files give a texture for a sprite).
  static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture2D> texture);
  // UV rectangle (0..1) of `rect` within the texture.
  Rect uvRect() const;
};

// {"asset": "textures/seat.png"} (full, centred sprite) or
// {"sprite": "textures/atlas.png", "rect": [x, y, w, h], "pivot": [px, py]}, or null.
template <>
struct FieldTraits<std::shared_ptr<Sprite>> : DefaultCopy<std::shared_ptr<Sprite>> {
  static bool Read(const nlohmann::json& j, std::shared_ptr<Sprite>& out, FieldContext& ctx);
};

}  // namespace eng
