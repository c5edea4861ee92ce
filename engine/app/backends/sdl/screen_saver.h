#pragma once
// Keep-screen-on on the desktop: the screen saver is off while Application::keepScreenOn is set
// and on otherwise. SDL turns it off whenever its video starts, so the first sync always applies.
#include <optional>

namespace eng {

class ScreenSaverSwitch {
 public:
  // Applies `keepScreenOn` when it differs from what was applied last.
  void Sync(bool keepScreenOn);

 private:
  std::optional<bool> applied_;
};

}  // namespace eng
