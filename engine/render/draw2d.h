#pragma once
// Screen-space 2D drawing, filled each frame by the UI layers (canvas, legacy GUI, immediate-mode
// GUI, platform overlays) and drawn by the render backend after the cameras. Coordinates are
// pixels from the bottom-left corner of the screen.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/core/matrix4x4.h"

namespace eng {

class Texture2D;
class Font;

enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// Draw groups, drawn in this order; within a group, by `order`, then by submission.
enum class DrawLayer { LegacyGui = 0, Canvas = 1, ImmediateGui = 2, Overlay = 3 };

// How a partial `fill` is shown: from the left edge, from the bottom edge, or clockwise from the
// top around the centre.
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

struct Draw2DCommand {
  enum class Kind { Quad, Text } kind = Kind::Quad;
  DrawLayer layer = DrawLayer::Canvas;
  float order = 0;
  Rect rect;  // screen pixels, bottom-left origin
  Color color = Color::white();
  std::shared_ptr<Texture2D> texture;  // null: a flat colour
  Rect uv{0, 0, 1, 1};
  // Text only.
  std::string text;
  std::shared_ptr<Font> font;
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = false;
  // Optional 2D transform applied to the rect corners (the immediate-mode GUI matrix), in
  // screen pixels.
  bool hasMatrix = false;
  Matrix4x4 matrix = Matrix4x4::identity();
  // Clip rectangle (scroll views); empty means none.
  Rect clip;
  bool hasClip = false;
  // Filled radial or horizontal images: the fraction shown (1 = all).
  float fill = 1;
  FillMethod fillMethod = FillMethod::Horizontal;
};

// The frame's list. Cleared by the render module at the start of the GUI pass (step 17); canvas
// and legacy GUI fill it at that point, OnGUI draws during it.
class Draw2D {
 public:
  static void Add(const Draw2DCommand& c);
  static void Quad(DrawLayer layer, float order, const Rect& rect, const Color& color,
                   std::shared_ptr<Texture2D> texture = nullptr, const Rect& uv = Rect(0, 0, 1, 1));
  static void Text(DrawLayer layer, float order, const Rect& rect, const std::string& text, std::shared_ptr<Font> font,
                   int fontSize, const Color& color, TextAnchor alignment, bool wrap = false);
  static const std::vector<Draw2DCommand>& Commands();
  // Sorted by layer, then order, then submission (stable).
  static std::vector<const Draw2DCommand*> Sorted();
  // The same into a caller's vector (kept between frames so that drawing allocates nothing).
  static void SortedInto(std::vector<const Draw2DCommand*>& out);
  static void Clear();
};

}  // namespace eng
