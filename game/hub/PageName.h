#pragma once
// The names of the hub's page types, as the hub and its services write them in log lines.
#include "game/core/ServicesHub.h"

inline const char* PageName(ServicesHub::PageType page) {
  static const char* names[] = {"Menu",  "LvlSelection", "Upgrade",   "InGame",     "LC",     "LF",
                                "PreLF", "PLFToLF",      "PLFToGame", "PauseReset", "LCPage", "LFPage"};
  int i = static_cast<int>(page);
  return i >= 0 && i < 12 ? names[i] : "?";
}
