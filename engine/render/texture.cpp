/*
 * Keeps images in CPU memory as four bytes per pixel with the bottom row first, and converts
 * between that buffer, float colours, PNG or JPEG bytes and the screen. Decoding checks the header
 * before it allocates pixels, then flips the rows; encoding flips them back. Pixel edits touch the
 * buffer only, and a backend learns of them when the revision counter moves, which Apply, Resize
 * and a successful LoadImage do. RGB24 textures also store four bytes per pixel: SetPixel and
 * ReadPixels hold their alpha at 255, and encoding drops it.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/core/file_bytes.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace eng {

Texture2D::Texture2D(int width, int height, TextureFormat format) : format_(format) {
  // Sizes below 1 become 1, so the buffer is never empty and the upper bounds that GetPixel clamps
  // to never fall below 0.
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  // Every byte at 255 makes a new texture opaque white. Casting the first factor to size_t makes
  // the whole product run in size_t rather than int.
  pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 255);
}

Texture2D::~Texture2D() = default;

std::shared_ptr<Texture2D> Texture2D::LoadFromFile(const std::string& fullPath) {
  auto bytes = ReadFileBytes(fullPath);
  if (!bytes) {
    Log::Warning("cannot read texture " + fullPath);
    return nullptr;
  }
  // The 1 x 1 size is a placeholder; LoadImage replaces both size and buffer when it succeeds.
  auto t = std::make_shared<Texture2D>(1, 1);
  std::string error;
  if (!t->LoadImage(*bytes, kMaxImageSide, error)) {
    Log::Warning("texture " + fullPath + ": " + error);
    return nullptr;
  }
  return t;
}

Color Texture2D::GetPixel(int x, int y) const {
  // Outside coordinates read the nearest edge pixel: in a texture 4 wide, x = -3 reads column 0
  // and x = 9 reads column 3.
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  // The offset is (row * width + column) * 4, so at width 4 the pixel (1, 2) starts at byte (2 * 4
  // + 1) * 4 = 36.
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
  // Unlike GetPixel, a write outside the texture is dropped, not moved to the edge, so shapes
  // drawn partly outside do not smear along the border.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  // Adding 0.5 rounds to the nearest byte, since the cast truncates: 0.5 gives 127.5 + 0.5 = 128.
  // The clamp comes first because converting a float outside the byte's range is undefined.
  auto b = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  p[0] = b(c.r);
  p[1] = b(c.g);
  p[2] = b(c.b);
  p[3] = format_ == TextureFormat::RGB24 ? 255 : b(c.a);
}

std::vector<Color> Texture2D::GetPixels() const {
  std::vector<Color> out;
  out.reserve(static_cast<size_t>(width_) * height_);
  // Rows run bottom to top and columns left to right, the same order SetPixels reads, so the
  // result can be edited and passed straight back.
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) out.push_back(GetPixel(x, y));
  return out;
}

void Texture2D::SetPixels(const std::vector<Color>& colors) {
  // A wrong count changes no pixel at all, and the check keeps the index below from running past
  // the end of colors.
  if (colors.size() != static_cast<size_t>(width_) * height_) {
    Log::Warning("SetPixels: expected " + std::to_string(width_ * height_) + " colours, got " +
                 std::to_string(colors.size()));
    return;
  }
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) SetPixel(x, y, colors[static_cast<size_t>(y) * width_ + x]);
}

// Discards the old picture instead of scaling it: the new buffer is all white. It bumps the
// revision itself, so no Apply is needed for the new size to be noticed.
void Texture2D::Resize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 255);
  ++revision_;
}

void Texture2D::Apply() { ++revision_; }

namespace {
// stb takes an int length; nothing this big is an image we would decode anyway.
constexpr size_t kMaxImageBytes = size_t{1} << 30;
}  // namespace

std::optional<Texture2D::ImageSize> Texture2D::ReadImageHeader(std::span<const uint8_t> bytes) {
  // The size limit also keeps the cast to int below in range: 2^30 is less than the largest 32-bit
  // int, 2^31 - 1.
  if (bytes.empty() || bytes.size() > kMaxImageBytes) return std::nullopt;
  // stb reads the same header here as when it decodes (PNG: IHDR; JPEG: the first frame header),
  // so the size checked is the size that would be allocated.
  int w = 0, h = 0, n = 0;
  if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n) || w <= 0 || h <= 0)
    return std::nullopt;
  return ImageSize{w, h};
}

std::string Texture2D::CheckImageHeader(std::span<const uint8_t> bytes, int maxSide) {
  auto size = ReadImageHeader(bytes);
  if (!size) return "not a PNG or JPEG image";
  // One side over the limit is enough to refuse: with maxSide 2048, 4096 x 10 fails while 2048 x
  // 2048 passes.
  if (size->width > maxSide || size->height > maxSide)
    return "image of " + std::to_string(size->width) + " x " + std::to_string(size->height) + " exceeds " +
           std::to_string(maxSide) + " x " + std::to_string(maxSide);
  return {};
}

bool Texture2D::LoadImage(std::span<const uint8_t> bytes, int maxSide) {
  std::string error;
  return LoadImage(bytes, maxSide, error);
}

bool Texture2D::LoadImage(std::span<const uint8_t> bytes, int maxSide, std::string& error) {
  // This also clears whatever text the caller left in error, so after a success it is empty.
  error = CheckImageHeader(bytes, maxSide);
  if (!error.empty()) return false;
  int w = 0, h = 0, n = 0;
  // The final 4 asks stb for RGBA whatever the file holds, so the copy below can count on four
  // bytes per pixel; n receives the file's own channel count.
  stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
  if (!data) {
    error = std::string("cannot decode the image: ") + stbi_failure_reason();
    return false;
  }
  if (w > maxSide || h > maxSide) {  // the header promised otherwise; never keep such pixels
    stbi_image_free(data);
    error = "image larger than its header says";
    return false;
  }
  // The members change only from here on, after the last check that can fail, so a failed load
  // leaves the old picture and size intact. In the flip below, with h = 3, row 0 is copied from
  // decoded row 2 and row 2 from decoded row 0.
  width_ = w;
  height_ = h;
  pixels_.resize(static_cast<size_t>(w) * h * 4);
  // Image files store the top row first; textures keep the bottom row first.
  for (int y = 0; y < h; ++y)
    std::copy_n(data + static_cast<size_t>(h - 1 - y) * w * 4, static_cast<size_t>(w) * 4,
                pixels_.begin() + static_cast<size_t>(y) * w * 4);
  // stb allocated this buffer, so stb must free it; each return after a successful decode has to
  // do so.
  stbi_image_free(data);
  ++revision_;
  return true;
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
  // An RGB24 texture has no transparency to keep: its file carries three channels.
  const int channels = format_ == TextureFormat::RGB24 ? 3 : 4;
  // Rows are packed without padding, which is why the stride handed to stb is width_ * channels.
  std::vector<uint8_t> flipped(static_cast<size_t>(width_) * height_ * channels);
  for (int y = 0; y < height_; ++y) {
    // PNG wants the top row first, so output row 0 comes from the last stored row, height_ - 1.
    const uint8_t* src = &pixels_[static_cast<size_t>(height_ - 1 - y) * width_ * 4];
    uint8_t* dst = &flipped[static_cast<size_t>(y) * width_ * channels];
    if (channels == 4) {
      std::copy_n(src, static_cast<size_t>(width_) * 4, dst);
      continue;
    }
    // Copies three of every four bytes, leaving alpha out: pixel 2 moves from byte 8 of the source
    // row to byte 6 of the output row.
    for (int x = 0; x < width_; ++x) std::copy_n(src + static_cast<size_t>(x) * 4, 3, dst + static_cast<size_t>(x) * 3);
  }
  std::vector<uint8_t> out;
  stbi_write_png_to_func(
      [](void* ctx, void* data, int size) {
        auto* o = static_cast<std::vector<uint8_t>*>(ctx);
        auto* d = static_cast<uint8_t*>(data);
        // Appending keeps the result right however many pieces the writer passes to the callback.
        o->insert(o->end(), d, d + size);
      },
      &out, width_, height_, channels, flipped.data(), width_ * channels);
  return out;
}

}  // namespace eng

#include "engine/core/runtime.h"
#include "engine/render/render_module.h"

namespace eng {

bool Texture2D::ReadPixels(const Rect& source, int destX, int destY) {
  auto* m = RenderModule::Current();
  if (!m || Runtime::Get().phase != FramePhase::EndOfFrame) {
    Log::Warning("Texture2D.ReadPixels works only while waiting for the end of the frame; nothing read");
    return false;
  }
  // The casts truncate toward zero, so 10.9 becomes 10.
  int sx = static_cast<int>(source.x), sy = static_cast<int>(source.y);
  int sw = static_cast<int>(source.width), sh = static_cast<int>(source.height);
  // Clip to the screen and to this texture.
  int x0 = std::max({sx, 0, sx - destX}), y0 = std::max({sy, 0, sy - destY});
  // The upper bounds are exclusive, in screen pixels like x0 and y0. For a texture 100 wide,
  // source x = -10, width 50 and destX = 0, x0 is max(-10, 0, -10) = 0 and x1 is 40 on a screen at
  // least that wide.
  int x1 = std::min({sx + sw, m->screenWidth(), sx + width_ - destX});
  int y1 = std::min({sy + sh, m->screenHeight(), sy + height_ - destY});
  if (x1 <= x0 || y1 <= y0) {
    Log::Warning("Texture2D.ReadPixels: the rectangle lies outside the screen or the texture");
    return false;
  }
  std::vector<uint8_t> rgba;
  // Only the clipped rectangle is requested, so rgba is indexed from (x0, y0) with row length w,
  // not the screen's width.
  if (!m->ReadLastFrame(x0, y0, x1 - x0, y1 - y0, rgba)) return false;
  int w = x1 - x0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint8_t* s = &rgba[(static_cast<size_t>(y - y0) * w + (x - x0)) * 4];
      // Subtracting the unclipped sx keeps pixels in place when the left side was cut off: with sx
      // = -10 and destX = 0, screen column 0 lands in texture column 10.
      uint8_t* d = &pixels_[(static_cast<size_t>(y - sy + destY) * width_ + (x - sx + destX)) * 4];
      d[0] = s[0];
      d[1] = s[1];
      d[2] = s[2];
      d[3] = format_ == TextureFormat::RGB24 ? 255 : s[3];
    }
  return true;
}

namespace {
// Scenes name images by file; their textures can be read ahead (SceneManager::Prefetch).
const bool prefetchable [[maybe_unused]] = Resources::AddPrefetcher(
    Texture2D::Extensions(), [](std::string_view path) { return Resources::Prefetch<Texture2D>(path); });
}  // namespace

}  // namespace eng
