/*
 * Starts HTTP GET requests with the caller's timeout and a body cap chosen by content, 256 * 1024
 * = 262144 bytes for text and the engine's download limit for images, and leaves decoding a
 * finished image to the engine.
 */
#include "game/hub/RemoteImage.h"

#include "engine/render/http_texture.h"

namespace remote {

namespace {
std::shared_ptr<eng::HttpRequest> Fetch(const std::string& url, double timeout, std::size_t cap) {
  eng::HttpOptions options;
  options.timeout = timeout;
  options.maxBody = cap;
  return eng::Http::Get(url, options);
}
}  // namespace

std::shared_ptr<eng::HttpRequest> FetchText(const std::string& url, double timeout) {
  return Fetch(url, timeout, kXmlBodyCap);
}

std::shared_ptr<eng::HttpRequest> FetchImage(const std::string& url, double timeout) {
  return Fetch(url, timeout, kImageBodyCap);
}

std::shared_ptr<eng::Texture2D> TextureOf(const eng::HttpRequest& request, std::string& error) {
  return eng::TextureFromResponse(request, error);
}

}  // namespace remote
