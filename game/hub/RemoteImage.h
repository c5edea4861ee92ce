#pragma once
// Promotional images from the server: fetched with the image body cap and decoded only from a
// PNG or JPEG that is small enough (see docs/engine.md on HTTP textures).
#include <memory>
#include <string>

#include "engine/io/http.h"
#include "engine/render/http_texture.h"
#include "engine/render/texture.h"

namespace remote {

constexpr std::size_t kXmlBodyCap = 256u * 1024u;
constexpr std::size_t kImageBodyCap = eng::kMaxImageDownload;

std::shared_ptr<eng::HttpRequest> FetchText(const std::string& url, double timeout);
std::shared_ptr<eng::HttpRequest> FetchImage(const std::string& url, double timeout);
// The texture of a finished image request; null with `error` set when the request failed or its
// body is no acceptable image.
std::shared_ptr<eng::Texture2D> TextureOf(const eng::HttpRequest& request, std::string& error);

}  // namespace remote
