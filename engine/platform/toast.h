#pragma once
// Toasts: a short text in a box at the bottom centre of the window for 2 s (3.5 s when long),
// timed on the runtime clock (real seconds, the test clock in tests), so time scale 0 and held
// frames do not stretch them. A new toast replaces the one on screen (chosen). Toasts draw above
// every card. Each one shown is logged and kept in a list for tests.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Toast {
 public:
  static constexpr double kShortSeconds = 2.0;
  static constexpr double kLongSeconds = 3.5;
  static constexpr float kDrawOrder = 5000;  // inside DrawLayer::Overlay, above the cards

  // Shows `text`; an empty text logs and shows nothing.
  static void Show(std::string_view text, bool longDuration = false);
  // The text on screen now, "" when none.
  static std::string Current();

  struct Record {
    std::string text;
    bool longDuration = false;
    double shownAt = 0;  // runtime clock, seconds
  };
  // Every toast shown in this runtime, oldest first.
  static std::vector<Record> History();
};

}  // namespace eng
