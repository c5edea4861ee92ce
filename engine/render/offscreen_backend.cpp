/*
 * Keeps one process-wide factory in a function-local static, built on first use, so registration
 * can run during static initialisation.
 */
#include "engine/render/offscreen_backend.h"

namespace eng {

namespace {
OffscreenBackendFactory& Factory() {
  static OffscreenBackendFactory f;
  return f;
}
}  // namespace

bool SetOffscreenBackendFactory(OffscreenBackendFactory factory) {
  Factory() = std::move(factory);
  return true;
}

const OffscreenBackendFactory& GetOffscreenBackendFactory() { return Factory(); }

}  // namespace eng
