#pragma once
// 3D text in the xy plane of its object, facing -z. One font pixel is characterSize × 0.1 metres,
// so fontSize 10 with characterSize 1 gives an em of 1 m. The anchor places the text block
// relative to the object's origin; alignment lines up the lines within the block.
#include <memory>
#include <string>

#include "engine/core/color_target.h"
#include "engine/core/enum_names.h"
#include "engine/render/draw2d.h"
#include "engine/render/font.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace eng {

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };
ENG_ENUM_NAMES(TextAlignment, Left, Center, Right)
ENG_ENUM_NAMES(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
               LowerCenter, LowerRight)

// {"asset": "fonts/DejaVuSans"} or a font name resolved through assets/fonts/aliases.json.
template <>
struct FieldTraits<std::shared_ptr<Font>> : DefaultCopy<std::shared_ptr<Font>> {
  static bool Read(const nlohmann::json& j, std::shared_ptr<Font>& out, FieldContext& ctx);
};

class TextMesh : public Renderer, public ColorTarget {
  ENG_COMPONENT(TextMesh)
 public:
  std::string text;
  std::shared_ptr<Font> font;  // null: the project font
  int fontSize = 0;            // pixels of the rasterised glyphs; 0 means 13
  float characterSize = 1;
  float lineSpacing = 1;
  TextAnchor anchor = TextAnchor::UpperLeft;
  TextAlignment alignment = TextAlignment::Left;
  Color color = Color::white();  // multiplies the material colour

  Bounds bounds() const override;
  void CollectDrawItems(const CameraView& view, std::vector<DrawItem>& out) override;
  Color GetTargetColor() const override;
  void SetTargetColor(const Color& c) override;
  // The text's mesh in local space, rebuilt when the text or its settings changed.
  const std::shared_ptr<Mesh>& GetMesh();

 protected:
  const std::shared_ptr<Material>& DefaultMaterial() const override;

 private:
  void Rebuild();
  int PixelSize() const { return fontSize > 0 ? fontSize : 13; }
  std::shared_ptr<Mesh> mesh_;
  std::shared_ptr<Texture2D> atlas_;
  std::shared_ptr<Font> builtFont_;
  std::string builtText_;
  int builtSize_ = -1;
  float builtCharSize_ = 0, builtSpacing_ = 0;
  TextAnchor builtAnchor_ = TextAnchor::UpperLeft;
  TextAlignment builtAlignment_ = TextAlignment::Left;
  uint64_t builtGeneration_ = 0;
  // The mesh's world box, kept while the transform's change stamp and the mesh's bounds stamp
  // stay the same.
  struct KeptBox {
    uint64_t stamp = 0, meshStamp = 0;  // 0: nothing kept
    Bounds box;
  };
  mutable KeptBox box_;
};

}  // namespace eng
