// Textures on the CPU: PNG encoding keeps the texture's channels.
#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace eng {
namespace {

// The colour type of a PNG's header chunk: 2 for RGB, 6 for RGB with alpha.
int PngColourType(const std::vector<uint8_t>& png) { return png.size() > 25 ? png[25] : -1; }

TEST(TextureTest, EncodeToPngWritesTheTexturesChannels) {
  const struct {
    TextureFormat format;
    int colourType;
    uint8_t alphaAfterDecode;
  } cases[] = {
      {TextureFormat::RGB24, 2, 255},   // no alpha in the file; decoded opaque
      {TextureFormat::RGBA32, 6, 128},  // the alpha survives
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.format));
    Texture2D t(3, 2, c.format);
    t.SetPixel(0, 0, Color::FromRGBA8(10, 20, 30, 128));
    t.SetPixel(2, 1, Color::FromRGBA8(200, 100, 50, 128));
    std::vector<uint8_t> png = t.EncodeToPNG();
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(PngColourType(png), c.colourType);
    Texture2D back(1, 1);
    ASSERT_TRUE(back.LoadImage(png));
    EXPECT_EQ(back.width(), 3);
    EXPECT_EQ(back.height(), 2);
    // Rows keep their order (bottom row first in the texture) and colours their values.
    EXPECT_EQ(back.GetPixel(0, 0).ToRGBA8(), Color::FromRGBA8(10, 20, 30, c.alphaAfterDecode).ToRGBA8());
    EXPECT_EQ(back.GetPixel(2, 1).ToRGBA8(), Color::FromRGBA8(200, 100, 50, c.alphaAfterDecode).ToRGBA8());
    EXPECT_EQ(back.GetPixel(1, 0).ToRGBA8(), Color::FromRGBA8(255, 255, 255, 255).ToRGBA8());
  }
}

}  // namespace
}  // namespace eng
