#pragma once
// CPU-side textures. Row 0 is the bottom row. The GL backend uploads on Apply.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/core/resources.h"

namespace eng {

enum class TextureFormat { RGBA32 = 0, RGB24 = 1 };
enum class FilterMode { Point = 0, Bilinear = 1 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1 };

class Texture2D : public Asset {
 public:
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);
  ~Texture2D() override;

  static std::vector<std::string> Extensions() { return {".png", ".jpg", ".jpeg"}; }
  static std::string Folder() { return "textures"; }
  static std::shared_ptr<Texture2D> LoadFromFile(const std::string& fullPath);

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }
  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Repeat;

  Color GetPixel(int x, int y) const;  // clamped coordinates
  void SetPixel(int x, int y, const Color& c);
  std::vector<Color> GetPixels() const;
  void SetPixels(const std::vector<Color>& colors);  // size must be width * height
  // RGBA8 pixels, bottom row first.
  const std::vector<uint8_t>& rawData() const { return pixels_; }
  std::vector<uint8_t>& rawData() { return pixels_; }
  void Resize(int width, int height);
  // Marks the pixels for upload.
  void Apply();
  // Largest width or height of a decoded image (chosen): 2048 x 2048 RGBA pixels take 16 MB.
  static constexpr int kMaxImageSide = 2048;
  struct ImageSize {
    int width = 0;
    int height = 0;
  };
  // The size a PNG or JPEG header states, read without decoding; nullopt for anything else.
  static std::optional<ImageSize> ReadImageHeader(std::span<const uint8_t> bytes);
  // Empty when `bytes` start like a PNG or JPEG whose header states at most maxSide x maxSide;
  // otherwise why not ("not a PNG or JPEG image", "image of 12000 x 12000 exceeds 2048 x 2048").
  static std::string CheckImageHeader(std::span<const uint8_t> bytes, int maxSide = kMaxImageSide);
  // Decodes PNG or JPEG bytes, resizing the texture. The header is checked first, so an image
  // larger than maxSide on either side is never decoded. False (and unchanged) on bad data.
  bool LoadImage(std::span<const uint8_t> bytes, int maxSide = kMaxImageSide);
  // The same, with the reason in `error` when it fails.
  bool LoadImage(std::span<const uint8_t> bytes, int maxSide, std::string& error);
  std::vector<uint8_t> EncodeToPNG() const;
  // Copies a rectangle of the screen (pixels from the bottom-left) into this texture with its
  // lower-left corner at (destX, destY). Only during end-of-frame waits (frame step 20), when the
  // frame is drawn; elsewhere it logs and copies nothing. Call Apply afterwards to upload.
  bool ReadPixels(const Rect& source, int destX, int destY);

  // Backend bookkeeping: bumped by Apply, so a backend re-uploads when it changes.
  uint64_t revision() const { return revision_; }
  uint32_t gpuHandle = 0;
  uint64_t gpuRevision = 0;

 private:
  int width_;
  int height_;
  TextureFormat format_;
  std::vector<uint8_t> pixels_;
  uint64_t revision_ = 1;
};

}  // namespace eng
