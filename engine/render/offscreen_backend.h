#pragma once
// The seam for headless runs that want real pixels (a --screenshot or --render gl): the desktop
// layer registers a factory of GL backends drawing into a hidden window. Without one, headless
// runs draw through the null backend.
#include <functional>
#include <memory>
#include <string>

#include "engine/render/render_backend.h"

namespace eng {

// A backend of `width` x `height` pixels, or null with `whyNot` set.
using OffscreenBackendFactory =
    std::function<std::unique_ptr<RenderBackend>(int width, int height, std::string& whyNot)>;
bool SetOffscreenBackendFactory(OffscreenBackendFactory factory);
const OffscreenBackendFactory& GetOffscreenBackendFactory();

}  // namespace eng
