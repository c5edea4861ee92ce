#pragma once
// The card layer: full-screen cards (video splashes, ad cards) drawn above every canvas and GUI,
// last of the frame's 2D list. While a card shows it takes all input: after the input poll (frame
// step 3) the card reads the pointer and keys, and the game's input state reads empty (no keys,
// buttons, touches, scroll, and the pointer off-screen), so no canvas, collider or Update sees
// it. A press that started on a card is swallowed until every button, touch and key is released,
// even once the card has gone. A card that holds the game sets Runtime::holdGame while it shows.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/geometry.h"

namespace eng {

class Texture2D;

// What a card shows this frame. The layer lays it out over the whole screen: the backdrop, the
// title in the top band, the image fitted in the middle, the lines below it, and the buttons in a
// row near the bottom.
struct CardView {
  Color background = Color(0.07f, 0.08f, 0.11f, 1);
  std::shared_ptr<Texture2D> image;
  std::string title;
  std::vector<std::string> lines;
  std::vector<std::string> buttons;
};

class Card {
 public:
  virtual ~Card() = default;
  // Called whenever the layer polls input for the card or draws it, with the runtime clock's time
  // in seconds.
  virtual CardView View(double now) = 0;
  // A button was clicked: pressed and released on it (mouse or touch), or pressed by a test.
  virtual void OnButton(const std::string& label) { (void)label; }
  // A mouse button or touch went down outside every button, or a key went down.
  virtual void OnPress() {}
  virtual void OnKey() {}
  // True once the card should go; the layer takes it off at its next input poll or drawing.
  virtual bool Done(double now) {
    (void)now;
    return false;
  }
  // Game time and callbacks stand still while this card shows (Runtime::holdGame).
  bool holdsGame = false;
};

class Cards {
 public:
  // Puts the card on top of any others (a card already shown stays where it is). Without a
  // runtime it logs and shows nothing.
  static bool Show(std::shared_ptr<Card> card);
  // Takes the card off the screen; nothing when it is not shown.
  static void Close(const Card* card);
  static bool IsShown(const Card* card);
  static bool AnyShown();
  // The card on top, null when none.
  static Card* Top();
  // Where a button of the top card lies on the screen (pixels from the bottom-left), as laid out
  // for the current screen size and the card's latest view.
  static std::optional<Rect> ButtonRect(std::string_view label);
  // Clicks a button of the top card at once, as a click would; false when no card shows or the top
  // card has no such button.
  static bool PressButton(std::string_view label);
  // Draw order of the cards inside DrawLayer::Overlay; toasts draw above.
  static constexpr float kDrawOrder = 1000;
};

}  // namespace eng
