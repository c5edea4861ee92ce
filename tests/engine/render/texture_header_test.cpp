// Images are checked by their header before anything is decoded: only PNG and JPEG, at most
// 2048 x 2048 unless the caller sets another limit, so a small file claiming a huge size costs
// nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "engine/core/log.h"
#include "engine/render/image_bytes.h"
#include "engine/render/texture.h"

namespace {
using namespace eng;

// Builds small PNG and JPEG byte buffers in memory and checks how Texture2D judges them at three
// levels: the header check alone, LoadImage on an existing texture, and LoadFromFile on a file.
// The first test runs each row through both the check and the load, so the two have to agree on
// the same error text. A refused image must leave the texture as it was.
TEST(TextureHeaderTest, LoadImageChecksTheHeaderBeforeDecoding) {
  struct Row {
    const char* what;
    std::vector<uint8_t> bytes;
    int maxSide;
    std::string error;
    int width, height;
  };
  const std::vector<uint8_t> jpeg = imagetest::GreyJpeg(64, 32);
  // The limit is inclusive and holds for each side on its own: 2048 x 2048 passes, while 2049 x 1
  // fails on its width although it has few pixels.
  const Row rows[] = {
      {"png", imagetest::GreyPng(64, 32), Texture2D::kMaxImageSide, "", 64, 32},
      {"png at the limit", imagetest::GreyPng(2048, 2048), Texture2D::kMaxImageSide, "", 2048, 2048},
      {"png too wide", imagetest::GreyPng(2049, 1), Texture2D::kMaxImageSide, "image of 2049 x 1 exceeds 2048 x 2048",
       0, 0},
      {"png bomb", imagetest::GreyPng(12000, 12000), Texture2D::kMaxImageSide,
       "image of 12000 x 12000 exceeds 2048 x 2048", 0, 0},
      {"png over a lower limit", imagetest::GreyPng(17, 16), 16, "image of 17 x 16 exceeds 16 x 16", 0, 0},
      {"jpeg", jpeg, Texture2D::kMaxImageSide, "", 64, 32},
      {"jpeg claiming a bomb", imagetest::WithJpegSize(jpeg, 12000, 12000), Texture2D::kMaxImageSide,
       "image of 12000 x 12000 exceeds 2048 x 2048", 0, 0},
      {"garbage",
       {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0},
       Texture2D::kMaxImageSide,
       "not a PNG or JPEG image",
       0,
       0},
      {"empty", {}, Texture2D::kMaxImageSide, "not a PNG or JPEG image", 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(Texture2D::CheckImageHeader(r.bytes, r.maxSide), r.error);
    // No row has a 3 x 5 image, so a size that is still 3 x 5 after the call can only mean the
    // texture was left alone.
    Texture2D t(3, 5);
    std::string error;
    EXPECT_EQ(t.LoadImage(r.bytes, r.maxSide, error), r.error.empty());
    EXPECT_EQ(error, r.error);
    EXPECT_EQ(t.width(), r.error.empty() ? r.width : 3);  // unchanged when refused
    EXPECT_EQ(t.height(), r.error.empty() ? r.height : 5);
    Texture2D byDefault(3, 5);
    EXPECT_EQ(byDefault.LoadImage(r.bytes, r.maxSide), r.error.empty());
  }
}

TEST(TextureHeaderTest, TheHeaderGivesTheSizeWithoutDecoding) {
  // Reading the header applies no limit: 12000 x 12000 comes back as a size here, and LoadImage
  // refuses the same bytes below.
  auto size = Texture2D::ReadImageHeader(imagetest::GreyPng(12000, 12000));
  ASSERT_TRUE(size.has_value());
  EXPECT_EQ(size->width, 12000);
  EXPECT_EQ(size->height, 12000);
  // The default limit applies to the one-argument form too.
  Texture2D t(1, 1);
  EXPECT_FALSE(t.LoadImage(imagetest::GreyPng(12000, 12000)));
}

TEST(TextureHeaderTest, AnOversizeTextureFileIsRefusedWithItsReason) {
  const std::string path = ::testing::TempDir() + "texture_header_test_bomb.png";
  {
    // The inner block closes the stream, so the whole file is on disk before LoadFromFile opens
    // it.
    auto png = imagetest::GreyPng(12000, 12000);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }
  LogCapture log;
  EXPECT_EQ(Texture2D::LoadFromFile(path), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Warning, "image of 12000 x 12000 exceeds 2048 x 2048"), 1);
  std::remove(path.c_str());
}

}  // namespace
