// Whole files read in one call: every byte as stored, whatever the size; an empty file, a folder
// and a missing file.
#include "engine/core/file_bytes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {
namespace fs = std::filesystem;

class FileBytesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("veltrano_file_bytes_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  fs::path dir_;
};

TEST_F(FileBytesTest, ReadsEveryByteAsStored) {
  // Zero bytes, line ends and end-of-file markers are data; sizes around stream buffer lengths.
  for (size_t size : {size_t{1}, size_t{4095}, size_t{4096}, size_t{65537}, size_t{3} << 20}) {
    SCOPED_TRACE(size);
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>((i * 131 + 7) ^ (i >> 8));
    bytes[0] = 0;
    if (size > 3) bytes[1] = '\r', bytes[2] = '\n', bytes[3] = 0x1a;
    auto read = eng::ReadFileBytes(Write("data.bin", bytes));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, bytes);
  }
}

TEST_F(FileBytesTest, EmptyFolderAndMissingFiles) {
  auto empty = eng::ReadFileBytes(Write("empty.bin", {}));
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
  EXPECT_FALSE(eng::ReadFileBytes(dir_.string()));  // a folder is no file, and reading it must not throw
  EXPECT_FALSE(eng::ReadFileBytes((dir_ / "missing.bin").string()));
}

}  // namespace
