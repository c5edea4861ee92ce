#include "engine/core/base64.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <random>

#include "engine/core/bytes.h"

namespace {

using eng::Base64Decode;
using eng::Base64Encode;

std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST(Base64, Rfc4648Vectors) {
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (auto& [plain, encoded] : vectors) {
    EXPECT_EQ(Base64Encode(Bytes(plain)), encoded);
    auto decoded = Base64Decode(encoded);
    ASSERT_TRUE(decoded) << encoded;
    EXPECT_EQ(*decoded, Bytes(plain));
  }
}

// Every byte value in every position of the three-byte group, and the two characters only the
// standard alphabet has.
TEST(Base64, RoundTripsAnyBytes) {
  std::mt19937 rng(12345);
  for (size_t size = 0; size < 70; ++size) {
    std::vector<uint8_t> data(size);
    for (auto& b : data) b = static_cast<uint8_t>(rng());
    std::string text = Base64Encode(data);
    EXPECT_EQ(text.size(), (size + 2) / 3 * 4);
    EXPECT_EQ(Base64Decode(text), data) << text;
  }
  std::vector<uint8_t> all(256);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<uint8_t>(i);
  EXPECT_EQ(Base64Decode(Base64Encode(all)), all);
  EXPECT_EQ(Base64Encode(std::vector<uint8_t>{0xfb, 0xff}), "+/8=");
}

TEST(Base64, RejectsEveryMalformedText) {
  const char* bad[] = {
      "A",          "AB",       "ABC",    "ABCDE",  // length not a multiple of 4
      "AB=C",       "A===",     "====",   "=AAA",   // '=' where data belongs
      "AA==AAAA",   "AAA=AAAA",                     // padding before the end
      "AB==",       "AAB=",                         // leftover bits not zero: not what the encoder writes
      "AB-_",       "AB_C",                         // the URL-safe alphabet is another encoding
      "AB C",       "ABC\n",    "AQ==\n",           // no whitespace or line breaks
      "AB\xC3\xA9", "AB.C",                         // outside the alphabet
  };
  for (const char* text : bad) EXPECT_FALSE(Base64Decode(text)) << '"' << text << '"';
  EXPECT_FALSE(Base64Decode(std::string_view("AB\0C", 4)));
}

TEST(Bytes, Int32IsLittleEndianTwosComplement) {
  const std::pair<int32_t, std::array<uint8_t, 4>> rows[] = {
      {0, {0, 0, 0, 0}},
      {1, {1, 0, 0, 0}},
      {-1, {0xff, 0xff, 0xff, 0xff}},
      {0x12345678, {0x78, 0x56, 0x34, 0x12}},
      {INT32_MIN, {0, 0, 0, 0x80}},
      {INT32_MAX, {0xff, 0xff, 0xff, 0x7f}},
  };
  for (auto& [value, bytes] : rows) {
    std::array<uint8_t, 6> buf{0xAA, 0, 0, 0, 0, 0xAA};
    eng::PutInt32LE(&buf[1], value);
    EXPECT_EQ((std::array<uint8_t, 4>{buf[1], buf[2], buf[3], buf[4]}), bytes) << value;
    EXPECT_EQ(buf[0], 0xAA);
    EXPECT_EQ(buf[5], 0xAA);
    EXPECT_EQ(eng::GetInt32LE(bytes.data()), value);
  }
}

}  // namespace
