// Clip decoding: WAV sample formats written here, the committed OGG fixture, and damaged files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "audio_test_support.h"
#include "engine/core/resources.h"

using namespace eng;
using audiotest::AudioTest;

namespace {

// Builds WAV files byte by byte and checks what AudioClip makes of them, next to an OGG fixture
// and damaged input. Put16, Put32 and PutTag append little-endian fields and chunk names, and Wav
// assembles them into a file from a WavSpec. The first tests decode from memory or straight from a
// file. The fixture class at the end writes clips into a temporary resource folder and loads them
// through scene objects, so a bad clip is also seen from the AudioSource that names it.
void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
// The low half goes first, so 0x00010203 is written as 03 02 01 00.
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
void PutTag(std::vector<uint8_t>& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}

// The defaults describe a valid 16-bit mono PCM file, so a table row names just what differs.
// Designated initialisers have to follow the order of the fields here.
struct WavSpec {
  int tag = 1;  // 1 PCM, 3 float, 0xFFFE extensible
  // Written only when tag is 0xFFFE.
  int subTag = 1;
  int channels = 1;
  int rate = 8000;
  int bits = 16;
  std::vector<uint8_t> samples;  // raw sample bytes
  bool listChunkFirst = false;   // an odd-sized chunk before the format, which must be skipped with its pad byte
  int declaredExtra = 0;         // bytes the data chunk claims beyond what is there
};

std::vector<uint8_t> Wav(const WavSpec& w) {
  std::vector<uint8_t> b;
  PutTag(b, "RIFF");
  Put32(b, 0);  // readers must not rely on it
  PutTag(b, "WAVE");
  if (w.listChunkFirst) {
    PutTag(b, "LIST");
    // The size says 3 while four bytes follow: RIFF chunks start on even offsets, and the pad byte
    // is not counted. A reader that skips just 3 bytes would look for "fmt " one byte too early.
    Put32(b, 3);
    for (uint8_t c : {'a', 'b', 'c', '\0'}) b.push_back(c);
  }
  PutTag(b, "fmt ");
  bool ext = w.tag == 0xFFFE;
  // The extensible form is the 16 basic bytes, a 2-byte length field and the 22 bytes it
  // announces.
  Put32(b, ext ? 40 : 16);
  Put16(b, w.tag);
  Put16(b, w.channels);
  Put32(b, w.rate);
  Put32(b, w.rate * w.channels * w.bits / 8);
  // Bytes per frame: 2 channels of 16 bits give 4.
  Put16(b, w.channels * w.bits / 8);
  Put16(b, w.bits);
  if (ext) {
    Put16(b, 22);
    Put16(b, w.bits);
    Put32(b, 0);
    // The real format code is the first two bytes of the 16-byte sub-format id; the other 14 are
    // left zero here.
    Put16(b, w.subTag);
    for (int i = 0; i < 14; ++i) b.push_back(0);
  }
  PutTag(b, "data");
  // With declaredExtra 100 and 5 real bytes the header claims 105, like a file cut off in
  // mid-data.
  Put32(b, static_cast<uint32_t>(w.samples.size() + w.declaredExtra));
  for (uint8_t v : w.samples) b.push_back(v);
  return b;
}

std::vector<uint8_t> Floats(std::initializer_list<float> fs) {
  std::vector<uint8_t> b;
  for (float f : fs) {
    uint32_t u;
    // Copies the bit pattern, not the value: 0.5f is 0x3F000000 and ends up as 00 00 00 3F.
    std::memcpy(&u, &f, 4);
    Put32(b, u);
  }
  return b;
}

TEST(AudioClipTest, WavSampleFormatsDecodeToSixteenBits) {
  struct Row {
    const char* what;
    WavSpec spec;
    // samples counts frames per channel, while data holds the interleaved values: 8 bytes of
    // 16-bit stereo are 4 values but 2 samples.
    int channels, samples;
    std::vector<int16_t> data;
  };
  // 8-bit WAV is unsigned around 128, so 255 gives (255 - 128) << 8 = 32512 and 0 gives -32768.
  // The 24-bit bytes AA 34 12 are 0x1234AA, of which 0x1234 is kept. Floats scale by 32767: 0.5
  // gives 16383.5, rounded to 16384, and -2 is first clamped to -1, giving -32767. In the
  // truncated row a frame takes 4 bytes, so the fifth byte is dropped.
  const Row rows[] = {
      {"16-bit mono", {.samples = {0x01, 0x00, 0xFF, 0x7F, 0x00, 0x80}}, 1, 3, {1, 32767, -32768}},
      {"8-bit unsigned", {.bits = 8, .samples = {128, 255, 0}}, 1, 3, {0, 127 << 8, -32768}},
      {"24-bit keeps the top bytes",
       {.bits = 24, .samples = {0xAA, 0x34, 0x12, 0x00, 0x00, 0x80}},
       1,
       2,
       {0x1234, -32768}},
      {"32-bit int", {.bits = 32, .samples = {0, 0, 0x34, 0x12}}, 1, 1, {0x1234}},
      {"float, clamped", {.tag = 3, .bits = 32, .samples = Floats({0.5f, -2.0f, 1.0f})}, 1, 3, {16384, -32767, 32767}},
      {"extensible float", {.tag = 0xFFFE, .subTag = 3, .bits = 32, .samples = Floats({-0.5f})}, 1, 1, {-16384}},
      {"stereo frames", {.channels = 2, .samples = {1, 0, 2, 0, 3, 0, 4, 0}}, 2, 2, {1, 2, 3, 4}},
      {"padded odd chunk before the format", {.samples = {5, 0}, .listChunkFirst = true}, 1, 1, {5}},
      {"truncated data keeps whole frames",
       {.channels = 2, .samples = {1, 0, 2, 0, 3}, .declaredExtra = 100},
       2,
       1,
       {1, 2}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    auto clip = AudioClip::LoadFromMemory(Wav(row.spec), std::string(row.what) + ".wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), row.channels);
    EXPECT_EQ(clip->samples(), row.samples);
    EXPECT_EQ(clip->frequency(), 8000);
    EXPECT_EQ(clip->data(), row.data);
    EXPECT_FLOAT_EQ(clip->length(), row.samples / 8000.0f);
  }
}

TEST(AudioClipTest, DamagedOrUnsupportedFilesLogAndGiveNull) {
  std::vector<uint8_t> noFormat = Wav({});
  // Offset 12 is just past "RIFF", the size and "WAVE", where the "fmt " name stands. Renaming it
  // leaves an otherwise well-formed file without a format.
  std::memcpy(noFormat.data() + 12, "junk", 4);
  // The "OggS" signature is right, but no usable stream follows it.
  std::vector<uint8_t> badOgg = {'O', 'g', 'g', 'S', 0, 2, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
  const std::pair<const char*, std::vector<uint8_t>> rows[] = {
      {"empty", {}},
      {"not a sound", {'<', 'h', 't', 'm', 'l', '>'}},
      {"RIFF but not WAVE", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}},
      {"no format chunk", noFormat},
      {"ADPCM", Wav({.tag = 2, .samples = {1, 2}})},
      {"three channels", Wav({.channels = 3, .samples = {0, 0, 0, 0, 0, 0}})},
      {"12-bit", Wav({.bits = 12, .samples = {0, 0}})},
      {"rate 0", Wav({.rate = 0, .samples = {0, 0}})},
      {"OGG header only", badOgg},
  };
  for (auto& [what, bytes] : rows) {
    SCOPED_TRACE(what);
    LogCapture log;
    // The row's label doubles as the clip name, which lets the log check find it in the warning.
    EXPECT_EQ(AudioClip::LoadFromMemory(bytes, what), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, what), 1) << "one line naming the file";
  }
}

TEST(AudioClipTest, OggFixtureDecodes) {
  const std::string path = std::string(VELTRANO_FIXTURES) + "/audio/tone_stereo.ogg";
  auto clip = AudioClip::LoadFromFile(path);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name, "tone_stereo");
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->frequency(), 44100);
  EXPECT_EQ(clip->samples(), 22050) << "0.5 s, trimmed to the stream's last granule";
  // The left channel carries 440 Hz and the right 660 Hz: count zero crossings of each.
  int crossings[2] = {0, 0};
  // Samples are interleaved, so each value is compared with the one two places back, the previous
  // value of the same channel.
  const auto& d = clip->data();
  for (int ch = 0; ch < 2; ++ch)
    for (size_t i = 2 + ch; i < d.size(); i += 2)
      if ((d[i - 2] < 0) != (d[i] < 0)) ++crossings[ch];
  // A tone crosses zero twice per cycle: 440 Hz x 0.5 s x 2 = 440, and likewise 660 for the right
  // channel.
  EXPECT_NEAR(crossings[0], 440, 20);
  EXPECT_NEAR(crossings[1], 660, 20);

  // A file cut short decodes what it holds or fails with a log line, never crashes.
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  bytes.resize(bytes.size() / 2);
  auto half = AudioClip::LoadFromMemory(bytes, "half.ogg");
  // Both outcomes are allowed, a shorter clip or null, so the length is compared only when there
  // is a clip.
  if (half) {
    EXPECT_LT(half->samples(), clip->samples());
  }
}

// Scene fields naming a clip that is missing or damaged log and leave the clip empty; the scene
// still loads and the source plays nothing.
class AudioClipFieldTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    char pattern[] = "/tmp/veltrano_audio_XXXXXX";
    dir_ = mkdtemp(pattern);
    std::filesystem::create_directories(dir_ + "/audio");
    std::filesystem::create_directories(dir_ + "/scenes");
    // The first 12 bytes pass for a WAV header, so decoding fails on the chunks after it.
    std::ofstream(dir_ + "/audio/broken.wav") << "RIFF....WAVEnothing here";
    // 1600 zero bytes are 800 samples of silence, 0.1 s at 8000 Hz.
    auto good = Wav({.samples = std::vector<uint8_t>(1600, 0)});
    std::ofstream(dir_ + "/audio/Good.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(good.data()), good.size());
    // The folder is filled before Resources is pointed at it. The temporary streams above close at
    // the end of their statements, so the files are complete by now.
    ASSERT_TRUE(Resources::Init(dir_));
  }
  void TearDown() override {
    AudioTest::TearDown();
    // The cache is shared by the whole process; clearing it keeps this folder's clips from
    // reaching a later test.
    Resources::ClearCache();
    std::filesystem::remove_all(dir_);
  }
  std::string dir_;
};

TEST_F(AudioClipFieldTest, MissingOrBrokenClipsLogAndPlayNothing) {
  // The second value is the text the log has to contain for that path.
  const std::pair<const char*, const char*> rows[] = {{"audio/missing.wav", "missing"}, {"audio/broken.wav", "broken"}};
  for (auto& [path, name] : rows) {
    SCOPED_TRACE(path);
    LogCapture log;
    GameObject* g = LoadObject(
        std::string(R"({"name": "speaker", "components": [{"type": "AudioSource", "fields": {"clip": {"asset": ")") +
        path + R"("}, "playOnAwake": true}}]})");
    ASSERT_NE(g, nullptr) << "the scene loads";
    auto* s = g->GetComponent<AudioSource>();
    EXPECT_EQ(s->clip(), nullptr);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(log.Contains(name));
    EXPECT_TRUE(null().VoicesOf(s).empty());
  }
  // Lookup ignores case and the extension; the clip is named after its file.
  GameObject* g = LoadObject(
      R"({"name": "ok", "components": [{"type": "AudioSource", "fields": {"clip": {"asset": "audio/good"}}}]})");
  ASSERT_NE(g, nullptr);
  auto* s = g->GetComponent<AudioSource>();
  ASSERT_NE(s->clip(), nullptr);
  EXPECT_EQ(s->clip()->name, "Good");
  EXPECT_TRUE(s->isPlaying()) << "playOnAwake defaults to on";
}

}  // namespace
