#pragma once
// <data-dir>/services.json: how the service stand-ins behave, one section per service. Read when a
// runtime starts. The "ads" section sets each network's answer to loads:
//   {"ads": {"network2": "fill", "network3": "nofill", "network4": "silence"}}
// with "fill", "nofill", "silence" or "fail". A network left out fills. A missing file is the
// defaults; a damaged file, an unknown network or a bad value logs one line and that network (or
// every network) fills. Sections of other services are theirs to read.
#include <array>
#include <string>

#include "engine/sdk/ad_fill.h"

namespace eng::sdk {

struct ServicesSettings {
  std::array<AdFill, kLastAdNetwork + 1> adFill{};  // indexed by network number

  // Reads `path`; every problem is logged and leaves the default in place.
  static ServicesSettings Read(const std::string& path);
};

}  // namespace eng::sdk
