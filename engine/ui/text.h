#pragma once
// Canvas text, drawn with the project's TrueType fonts.
#include <memory>
#include <string>

#include "engine/core/enum_names.h"
#include "engine/render/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace eng {

class Text : public Graphic {
  ENG_COMPONENT(Text)

 public:
  enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
  enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

  Text();

  std::string text;
  // {"asset": "fonts/x"} or a font name (assets/fonts/aliases.json); null: the default font.
  std::shared_ptr<Font> font;
  int fontSize = 14;  // canvas units
  TextAnchor alignment = TextAnchor::UpperLeft;
  // Picks the largest size in [resizeTextMinSize, resizeTextMaxSize] that fits the rect.
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
  float lineSpacing = 1;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

  // The font drawn with: `font`, else the default font (null when no font file is present).
  std::shared_ptr<Font> activeFont();
  // Size in canvas units that best fit (or fontSize) gives for the current rect.
  int EffectiveFontSize();
  // Size the text needs on one line per paragraph, canvas units.
  float preferredWidth();
  float preferredHeight();

  void Draw(const GraphicDrawContext& ctx) override;

 private:
  // The last drawn layout and what it was made from: a text that stays as it is is not laid out
  // again every frame.
  struct LayoutCache {
    bool valid = false;
    std::shared_ptr<Font> font;
    std::string text;
    int pixelSize = 0;
    float maxWidth = 0, lineSpacing = 0;
    TextLayoutResult layout;
  };
  LayoutCache drawn_;
  const TextLayoutResult& DrawLayout(const std::shared_ptr<Font>& f, int pixelSize, float maxWidth);
};

ENG_ENUM_NAMES(Text::HorizontalWrapMode, Wrap, Overflow)
ENG_ENUM_NAMES(Text::VerticalWrapMode, Truncate, Overflow)

}  // namespace eng
