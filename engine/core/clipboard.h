#pragma once
// The system clipboard. The windowing layer plugs itself in when its window opens; without one
// (headless runs, tests without a window) nothing is copied and the text reads empty.
#include <functional>
#include <string>
#include <string_view>

namespace eng {

class Clipboard {
 public:
  using Setter = std::function<bool(const std::string& text)>;
  using Getter = std::function<std::string()>;
  // The windowing layer's clipboard; empty functions unplug it.
  static void SetBackend(Setter set, Getter get);
  // Puts `text` on the clipboard; false (with a log line) when there is no clipboard or it refused.
  static bool SetText(std::string_view text);
  // The clipboard's text, "" when empty or when there is no clipboard.
  static std::string GetText();
};

}  // namespace eng
