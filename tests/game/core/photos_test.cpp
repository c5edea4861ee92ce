// Screen photos: the capture keeps at most two strips of the screen as PNG bytes, ⌈W / 1.75⌉
// pixels wide from x = W div 4, every column read; the frame shows the first photo and empties the
// store, and with no photo it changes nothing.
#include <array>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "game/core/capture.h"
#include "game/core/showphotos.h"
#include "game/game_test_support.h"

namespace gametest {
namespace {

// One flat colour makes each pixel of a photo predictable, so a column that was not read stands
// out.
const Color kBackground = Color::FromRGBA8(30, 140, 210);

// The photo store and capture::Mee are static and outlive the Runtime, so they are reset around
// every test. The page holds both the capture and the frame: Take fills the store and ShowImage
// moves the first photo from it to the image.
class PhotosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    capture::ResetStore();
    Runtime::Create(RuntimeOptions{});
    // The null backend's screen capture is the picture of the background.
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = kBackground;
    GameObject* page = GameObject::Create("PhotoFrame");
    camera_ = page->AddComponent<capture>();
    image_ = page->AddComponent<Image>();
    frame_ = page->AddComponent<showphotos>();
    frame_->Image_ = {Handle<Image>(image_)};
    Frames();
  }
  void TearDown() override {
    Runtime::Destroy();
    capture::ResetStore();
    capture::Mee = nullptr;
  }
  static void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) Runtime::Get().Frame();
  }
  // This only starts the coroutine. The pixels are read at the end of the frame, so the PNG bytes
  // exist only after the next Frames call.
  void Take() { camera_->StartCoroutine(camera_->Capturedata1(0)); }
  static Texture2D Decode(const std::vector<uint8_t>& png) {
    // The size is a placeholder; LoadImage gives the texture the size of the decoded picture.
    Texture2D t(1, 1);
    EXPECT_TRUE(t.LoadImage(png));
    return t;
  }
  capture* camera_ = nullptr;
  Image* image_ = nullptr;
  showphotos* frame_ = nullptr;
};

TEST_F(PhotosTest, ThreeCapturesStoreTwo) {
  LogCapture log;
  for (int i = 0; i < 3; ++i) {
    Take();
    Frames();
  }
  // The third capture is refused: the count stays 2, the third slot stays empty and no "Count3" is
  // logged.
  EXPECT_EQ(capture::Count, 2);
  EXPECT_FALSE(capture::Photosarray[0].empty());
  EXPECT_FALSE(capture::Photosarray[1].empty());
  EXPECT_TRUE(capture::Photosarray[2].empty());
  EXPECT_EQ(log.Count("Count1"), 1);
  EXPECT_EQ(log.Count("Count2"), 1);
  EXPECT_EQ(log.Count("Count3"), 0);
  EXPECT_EQ(capture::Mee.Get(), camera_);
}

TEST_F(PhotosTest, APhotoIsTheWholeStripFromAQuarterOfTheScreenInThreeChannels) {
  const struct {
    int w, h;
    float x, width;
  } sizes[] = {{1280, 720, 320, 732}, {1000, 600, 250, 572}, {1920, 1080, 480, 1098}};
  for (const auto& c : sizes) {
    // For 1280 pixels the strip starts at 1280 / 4 = 320 and is 1280 / 1.75 = 731.4 wide, rounded
    // up to 732. Rounding down would lose the last column.
    Rect r = capture::PhotoRect(c.w, c.h);
    EXPECT_EQ(r.x, c.x);
    EXPECT_EQ(r.width, c.width);
    EXPECT_EQ(r.height, static_cast<float>(c.h));
  }
  Take();
  Frames();
  const std::vector<uint8_t>& png = capture::Photosarray[0];
  // Guards the index below. Byte 25 of a PNG is the colour type, after the 8-byte signature, the
  // chunk's length and type, width, height and bit depth.
  ASSERT_GT(png.size(), 26u);
  EXPECT_EQ(png[25], 2) << "an RGB file, without alpha";
  Texture2D photo = Decode(png);
  EXPECT_EQ(photo.width(), 732);
  EXPECT_EQ(photo.height(), 720);
  // Every column, the last one too, holds the screen's picture.
  int wrong = 0, firstWrong = -1;
  // Each column is sampled at the bottom, middle and top row. Mismatches are counted and reported
  // once, with the first bad column, instead of failing up to 2196 times.
  for (int x = 0; x < photo.width(); ++x)
    for (int y : {0, 360, 719})
      if (photo.GetPixel(x, y).ToRGBA8() != kBackground.ToRGBA8()) {
        if (firstWrong < 0) firstWrong = x;
        ++wrong;
      }
  EXPECT_EQ(wrong, 0) << "first wrong column " << firstWrong;
}

TEST_F(PhotosTest, ShowingAPhotoPutsItOnTheFrameAndEmptiesTheStore) {
  Take();
  Frames();
  Take();
  Frames();
  frame_->ShowImage();
  ASSERT_TRUE(image_->overrideSprite);
  EXPECT_EQ(image_->overrideSprite, frame_->Spr1);
  // The sprite takes half the screen in each direction, 1280 x 720 giving 640 x 360, although the
  // texture behind it is 732 pixels wide.
  EXPECT_EQ(frame_->Spr1->rect, Rect(0, 0, 640, 360));
  EXPECT_EQ(frame_->Spr1->texture, frame_->Textures[0]);
  EXPECT_EQ(frame_->Textures[0]->width(), 732);
  EXPECT_EQ(capture::Count, 0);
  for (const auto& p : capture::Photosarray) EXPECT_TRUE(p.empty());
  // The next photo is the first again.
  Take();
  Frames();
  EXPECT_EQ(capture::Count, 1);
  EXPECT_FALSE(capture::Photosarray[0].empty());
}

TEST_F(PhotosTest, WithNoPhotoYetShowingChangesNothingAndSaysSoOnce) {
  LogCapture log;
  frame_->ShowImage();
  // A photo taken this frame is read only at its end.
  Take();
  // The count is already 1 here but the bytes are still missing, so the frame has to look at the
  // bytes. Emptying the store now would lose the photo about to be read.
  frame_->ShowImage();
  EXPECT_EQ(image_->overrideSprite, nullptr);
  EXPECT_EQ(frame_->Spr1, nullptr);
  EXPECT_EQ(capture::Count, 1) << "the pending photo is kept";
  EXPECT_EQ(log.Count(LogLevel::Warning, "no photo stored yet"), 1);
  Frames();
  // The frame has ended and the bytes are stored, so the same call now shows the photo.
  frame_->ShowImage();
  EXPECT_TRUE(image_->overrideSprite);
}

TEST_F(PhotosTest, AWindowEnlargedSinceThePhotoShowsNoMoreThanThePhoto) {
  Take();
  Frames();
  Screen::SetSize(1920, 1080);
  frame_->ShowImage();
  ASSERT_TRUE(frame_->Spr1);
  // Half of 1920 x 1080 is 960 x 540. The width is cut to the photo's 732, and the height of 540
  // fits within its 720.
  EXPECT_EQ(frame_->Spr1->rect, Rect(0, 0, 732, 540)) << "half the screen, clipped to the 732 x 720 photo";
  // The other tests count on 1280 x 720, from which their 732 and 640 x 360 follow.
  Screen::SetSize(1280, 720);
}

TEST_F(PhotosTest, ShowingWithoutTheCaptureComponentStillEmptiesTheStore) {
  Take();
  Frames();
  // The immediate form removes the component before the next line, so Mee is empty when the photo
  // is shown. The photo itself is in the static store and does not need the component.
  Object::DestroyImmediate(camera_);
  EXPECT_FALSE(capture::Mee);
  frame_->ShowImage();
  EXPECT_TRUE(image_->overrideSprite);
  EXPECT_EQ(capture::Count, 0);
}

}  // namespace
}  // namespace gametest
