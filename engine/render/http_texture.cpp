/*
 * Turns a finished HTTP response into a texture, or gives null with the reason in `error`.
 */
#include "engine/render/http_texture.h"

namespace eng {

std::shared_ptr<Texture2D> TextureFromResponse(const HttpRequest& request, std::string& error, int maxSide) {
  if (!request.isDone()) {
    error = "not finished";
    return nullptr;
  }
  if (!request.error().empty()) {
    error = request.error();
    return nullptr;
  }
  auto texture = std::make_shared<Texture2D>(1, 1);
  if (!texture->LoadImage(request.bytes(), maxSide, error)) return nullptr;
  // Success wipes any message left in the caller's string.
  error.clear();
  return texture;
}

}  // namespace eng
