#include "game/hub/RemoteImage.h"

namespace remote {

std::shared_ptr<eng::HttpRequest> FetchText(const std::string& url, double timeout) {
  eng::HttpOptions options;
  options.timeout = timeout;
  return eng::Http::Get(url, options);
}

std::shared_ptr<eng::HttpRequest> FetchImage(const std::string& url, double timeout) {
  eng::HttpOptions options;
  options.timeout = timeout;
  return eng::Http::Get(url, options);
}

std::shared_ptr<eng::Texture2D> TextureOf(const eng::HttpRequest& request, std::string& error) {
  if (!request.error().empty()) {
    error = request.error();
    return nullptr;
  }
  auto texture = std::make_shared<eng::Texture2D>(2, 2);
  if (!texture->LoadImage(request.bytes())) {
    error = "not a PNG or JPEG image";
    return nullptr;
  }
  return texture;
}

}  // namespace remote
