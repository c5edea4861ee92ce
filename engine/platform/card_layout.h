#pragma once
// Where the parts of a card go on a screen of a given size, and the 2D commands that draw them.
#include <vector>

#include "engine/core/geometry.h"
#include "engine/platform/cards.h"

namespace eng {

struct CardLayout {
  Rect backdrop;  // the whole screen
  Rect title;     // empty without a title
  Rect image;     // the image fitted to the middle band, keeping its proportions; empty without one
  std::vector<Rect> lines;
  std::vector<Rect> buttons;                        // one per label, in a row centred near the bottom
  int titleSize = 0, lineSize = 0, buttonSize = 0;  // font sizes, pixels
};

CardLayout LayOutCard(const CardView& view, int width, int height);

// Draws the card into the frame's 2D list (DrawLayer::Overlay, from `order` up).
void EmitCard(const CardView& view, const CardLayout& layout, float order);

}  // namespace eng
