/*
 * Builds sprites from textures and reads them from JSON fields. Every path ends in Create, which
 * rejects a missing texture and replaces a bad pixels-per-unit value; FromTexture, the asset
 * loader and the plain asset form reach it with the full texture rectangle.
 */
#include "engine/render/sprite.h"

#include <nlohmann/json.hpp>

#include "engine/core/class_registry.h"
#include "engine/core/log.h"

namespace eng {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect, const Vector2& pivot,
                                       float pixelsPerUnit) {
  if (!texture) {
    Log::Warning("Sprite::Create without a texture");
    return nullptr;
  }
  auto s = std::make_shared<Sprite>();
  // The name is copied before the next line moves the texture pointer away.
  s->name = texture->name;
  s->texture = std::move(texture);
  s->rect = rect.Normalized();
  s->pivot = pivot;
  // Written as a negated test so that NaN is caught along with zero and negative values.
  if (!(pixelsPerUnit > 0)) {
    Log::Warning("Sprite::Create: pixels per unit must be positive; 100 used");
    pixelsPerUnit = 100;
  }
  s->pixelsPerUnit = pixelsPerUnit;
  return s;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture2D> texture) {
  if (!texture) return nullptr;
  // The size must be read before the pointer is moved into Create.
  Rect r(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  return Create(std::move(texture), r);
}

std::shared_ptr<Sprite> Sprite::LoadFromFile(const std::string& fullPath) {
  return FromTexture(Resources::Load<Texture2D>(Resources::RelativeOf(fullPath)));
}

Rect Sprite::uvRect() const {
  if (!texture) return Rect(0, 0, 1, 1);
  float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  // A rect of (64, 0, 32, 32) in a 128 x 64 texture gives (0.5, 0, 0.25, 0.5).
  return Rect(rect.x / w, rect.y / h, rect.width / w, rect.height / h);
}

bool FieldTraits<std::shared_ptr<Sprite>>::Read(const nlohmann::json& j, std::shared_ptr<Sprite>& out,
                                                FieldContext& ctx) {
  if (j.is_null()) {
    out.reset();
    return true;
  }
  if (j.is_object() && j.contains("sprite")) {
    if (!j["sprite"].is_string()) {
      FieldError(ctx, "\"sprite\" must be a texture path");
      return false;
    }
    std::string path = j["sprite"].get<std::string>();
    auto tex = Resources::Load<Texture2D>(path);
    if (!tex) {
      FieldError(ctx, "texture \"" + path + "\" could not be loaded");
      return false;
    }
    // Defaults for keys that are absent; each key present replaces only its own value. A malformed
    // one ends the read with false before `out` is touched.
    Rect rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height()));
    Vector2 pivot(0.5f, 0.5f);
    float ppu = 100;
    if (j.contains("rect") && !FieldTraits<Rect>::Read(j["rect"], rect, ctx)) return false;
    if (j.contains("pivot") && !FieldTraits<Vector2>::Read(j["pivot"], pivot, ctx)) return false;
    if (j.contains("pixelsPerUnit") && !FieldTraits<float>::Read(j["pixelsPerUnit"], ppu, ctx)) return false;
    out = Sprite::Create(tex, rect, pivot, ppu);
    return out != nullptr;
  }
  // The flag is not looked at afterwards, since a JSON null has already returned at the top.
  bool isNull = false;
  std::string path = ReadAssetPath(j, ctx, isNull);
  if (path.empty()) return false;
  auto tex = Resources::Load<Texture2D>(path);
  if (!tex) {
    FieldError(ctx, "texture \"" + path + "\" could not be loaded");
    return false;
  }
  out = Sprite::FromTexture(tex);
  return true;
}

}  // namespace eng
