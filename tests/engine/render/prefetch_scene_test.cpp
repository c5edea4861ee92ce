// Reading ahead: a prefetched texture, font or sound is the asset its first Load gives, a damaged
// one fails as a Load alone would, a new asset index drops readings no Load took, and a scene's
// read-ahead covers what its load then uses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/render/font.h"
#include "engine/render/texture.h"
#include "image_bytes.h"
#include "render_test_support.h"

using namespace eng;

namespace {
namespace fs = std::filesystem;

class PrefetchTest : public render_test::RenderTest {
 protected:
  void TearDown() override {
    Resources::Init(VELTRANO_SOURCE_DIR "/assets");
    if (!dir_.empty()) fs::remove_all(dir_);
    render_test::RenderTest::TearDown();
  }
  // A small assets folder of its own with one file.
  void WriteAsset(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (dir_.empty()) dir_ = fs::temp_directory_path() / ("veltrano_prefetch_" + std::to_string(::getpid()));
    fs::create_directories((dir_ / path).parent_path());
    std::ofstream(dir_ / path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  fs::path dir_;
};

template <class T>
void ExpectPrefetchedIsTheLoadedAsset(const char* path) {
  SCOPED_TRACE(path);
  const std::string full = Resources::Resolve(path, T::Extensions(), T::Folder());
  ASSERT_FALSE(full.empty());
  EXPECT_TRUE(Resources::Prefetch<T>(path));
  EXPECT_FALSE(Resources::Prefetch<T>(path));  // started already
  std::shared_ptr<T> first = Resources::Load<T>(path);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->path, Resources::RelativeOf(full));
  EXPECT_EQ(Resources::Load<T>(path), first);  // one shared asset
  EXPECT_FALSE(Resources::Prefetch<T>(path));  // loaded already
}

TEST_F(PrefetchTest, APrefetchedAssetIsTheOneItsFirstLoadGives) {
  ExpectPrefetchedIsTheLoadedAsset<Texture2D>("textures/ui/coin.png");
  ExpectPrefetchedIsTheLoadedAsset<Font>("fonts/DejaVuSans-Bold");
  ExpectPrefetchedIsTheLoadedAsset<AudioClip>("audio/click");
  EXPECT_EQ(Resources::PendingPrefetches(), 0u);
  // The pixels are the file's, as a Load alone reads them.
  auto direct = Texture2D::LoadFromFile(Resources::Resolve("textures/ui/coin.png"));
  ASSERT_TRUE(direct);
  auto loaded = Resources::Load<Texture2D>("textures/ui/coin.png");
  EXPECT_EQ(loaded->width(), direct->width());
  EXPECT_EQ(loaded->rawData(), direct->rawData());
  EXPECT_FALSE(Resources::Prefetch<Texture2D>("textures/no such image"));
  EXPECT_FALSE(Resources::PrefetchByExtension("materials/track_coin"));  // not a file type read ahead
  EXPECT_EQ(Resources::PendingPrefetches(), 0u);
}

TEST_F(PrefetchTest, ADamagedFileFailsAsALoadAloneWould) {
  WriteAsset("textures/broken.png", {0x89, 'P', 'N', 'G', 1, 2, 3});
  ASSERT_TRUE(Resources::Init(dir_.string()));
  LogCapture log;
  EXPECT_TRUE(Resources::PrefetchByExtension("textures/broken.png"));
  EXPECT_FALSE(Resources::Load<Texture2D>("textures/broken.png"));
  EXPECT_EQ(log.Count(LogLevel::Warning, "texture " + Resources::Resolve("textures/broken.png")), 1);
  EXPECT_EQ(Resources::PendingPrefetches(), 0u);
}

TEST_F(PrefetchTest, ANewAssetIndexDropsReadingsNoLoadTook) {
  WriteAsset("textures/grey.png", imagetest::GreyPng(2, 2));
  ASSERT_TRUE(Resources::Init(dir_.string()));
  EXPECT_TRUE(Resources::Prefetch<Texture2D>("textures/grey.png"));
  WriteAsset("textures/grey.png", imagetest::GreyPng(4, 4));
  ASSERT_TRUE(Resources::Init(dir_.string()));
  EXPECT_EQ(Resources::PendingPrefetches(), 0u);
  auto t = Resources::Load<Texture2D>("textures/grey.png");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->width(), 4);  // read from the file as it is now
}

TEST_F(PrefetchTest, ASceneReadsAheadWhatItsLoadThenUses) {
  ASSERT_TRUE(SceneManager::LoadBuildList());
  const int menu = SceneManager::BuildIndexOf("MENU_VELTRANO");
  ASSERT_GE(menu, 0);
  const int started = SceneManager::Prefetch(menu);
  EXPECT_GT(started, 10);
  EXPECT_EQ(Resources::PendingPrefetches(), static_cast<size_t>(started));
  ASSERT_TRUE(SceneManager::LoadSceneNow("MENU_VELTRANO"));
  EXPECT_EQ(Resources::PendingPrefetches(), 0u);  // the load took every reading
  EXPECT_EQ(SceneManager::Prefetch(menu), 0);     // and all it names is loaded
  LogCapture log;
  EXPECT_EQ(SceneManager::Prefetch(SceneManager::sceneCountInBuildSettings()), 0);
  EXPECT_EQ(log.Count(LogLevel::Error, "out of range"), 1);
}

}  // namespace
