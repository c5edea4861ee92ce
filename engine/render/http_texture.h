#pragma once
// Textures from HTTP responses: the body of a finished request decoded as a PNG or JPEG, with the
// same header check as Texture2D::LoadImage, so a small file claiming a huge size is refused
// before anything is allocated for its pixels.
#include <memory>
#include <string>

#include "engine/io/http.h"
#include "engine/render/texture.h"

namespace eng {

// Image bodies of the game's downloads are far below this; ask Http::Get for it as the body cap.
inline constexpr std::size_t kMaxImageDownload = 2u * 1024u * 1024u;

// The texture of a finished request whose error is empty and whose body is a PNG or JPEG of at
// most maxSide x maxSide (by its header). Otherwise null, with `error` saying why: "not finished",
// the request's own error, "not a PNG or JPEG image", "image of W x H exceeds 2048 x 2048" or a
// decoding error.
std::shared_ptr<Texture2D> TextureFromResponse(const HttpRequest& request, std::string& error,
                                               int maxSide = Texture2D::kMaxImageSide);

}  // namespace eng
