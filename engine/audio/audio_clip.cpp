/*
 * Turns WAV or OGG bytes into clips of interleaved 16-bit samples, and reads clip references from
 * JSON fields. LoadFromFile hands the bytes to LoadFromMemory, which picks a decoder by the first
 * four of them and passes the decoded sound to Create, where the limits on a clip are checked. A
 * failure on this path is logged and gives a null clip. The JSON reader gets its clips by path
 * through Resources instead.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/audio/ogg_decoder.h"
#include "engine/core/class_registry.h"
#include "engine/core/file_bytes.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace eng {
namespace {

// Also keeps a rate read as unsigned 32 bits within int before DecodeWav casts it.
constexpr int kMaxFrequency = 384000;

// Little-endian, put together byte by byte, so neither the host's byte order nor the alignment of
// p matters: 44 AC 00 00 (hex) gives 44100. The top byte is widened to unsigned first because
// shifting a promoted int by 24 could reach the sign bit.
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Scales by 32767 both ways, so 1.0 gives 32767 and -1.0 gives -32767. NaN is caught first because
// clamp would let it through and lround has no defined result for it.
int16_t FromFloat(float f) {
  if (!(f == f)) return 0;  // NaN
  f = std::clamp(f, -1.0f, 1.0f);
  return static_cast<int16_t>(std::lround(f * 32767.0f));
}

// RIFF/WAVE with a 'fmt ' and a 'data' chunk. A data chunk longer than the file (a truncated file,
// or a streaming writer's placeholder size) is cut to the whole frames present.
bool DecodeWav(std::span<const uint8_t> b, audio_detail::DecodedSound& out, std::string& why) {
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
    why = "not a RIFF/WAVE file";
    return false;
  }
  const uint8_t* fmt = nullptr;
  size_t fmtSize = 0;
  const uint8_t* data = nullptr;
  size_t dataSize = 0;
  size_t pos = 12;
  while (pos + 8 <= b.size()) {
    const uint8_t* chunk = b.data() + pos;
    size_t size = U32(chunk + 4);
    // Cannot wrap below zero: the loop condition guarantees that the 8 header bytes are present.
    size_t avail = b.size() - pos - 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      fmt = chunk + 8;
      fmtSize = std::min(size, avail);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      data = chunk + 8;
      dataSize = std::min(size, avail);
      // The walk ends here only when the format is known; if the data chunk comes first, it goes
      // on to look for the format.
      if (fmt) break;
    }
    // A chunk that claims more than is left has to be the last one. Leaving here also keeps pos
    // inside the buffer.
    if (size > avail) break;
    pos += 8 + size + (size & 1);  // chunks are padded to even sizes
  }
  if (!fmt || fmtSize < 16) {
    why = "no format chunk";
    return false;
  }
  if (!data) {
    why = "no data chunk";
    return false;
  }
  int tag = U16(fmt);
  int channels = U16(fmt + 2);
  uint32_t rate = U32(fmt + 4);
  int bits = U16(fmt + 14);
  if (tag == 0xFFFE) {  // WAVE_FORMAT_EXTENSIBLE: the real tag opens the sub-format GUID
    // The sub-format tag sits at bytes 24 and 25, past the 16 bytes checked above.
    if (fmtSize < 26) {
      why = "short extensible format chunk";
      return false;
    }
    tag = U16(fmt + 24);
  }
  bool isFloat = tag == 3;
  if (tag != 1 && !isFloat) {
    why = "unsupported WAV encoding " + std::to_string(tag) + " (PCM or float only)";
    return false;
  }
  if (channels < 1 || channels > 2) {
    why = "unsupported channel count " + std::to_string(channels) + " (mono or stereo only)";
    return false;
  }
  if (rate < 1 || rate > kMaxFrequency) {
    why = "bad sample rate " + std::to_string(rate);
    return false;
  }
  bool okBits = isFloat ? bits == 32 : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  if (!okBits) {
    why = "unsupported sample size " + std::to_string(bits) + " bits";
    return false;
  }
  size_t bytesPer = static_cast<size_t>(bits / 8);
  // The division drops an incomplete last frame: 10 bytes of 16-bit stereo, at 4 bytes a frame,
  // give 2 frames and 4 samples. An empty data chunk gives a clip with no samples, not an error.
  size_t frames = dataSize / (bytesPer * channels);
  size_t count = frames * channels;
  out.channels = channels;
  out.frequency = static_cast<int>(rate);
  out.interleaved.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* s = data + i * bytesPer;
    int16_t v = 0;
    if (isFloat) {
      uint32_t raw = U32(s);
      float f;
      std::memcpy(&f, &raw, 4);
      v = FromFloat(f);
    } else if (bits == 8) {
      // 8-bit samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and 255
      // becomes 32512.
      v = static_cast<int16_t>((static_cast<int>(s[0]) - 128) << 8);
    } else if (bits == 16) {
      v = static_cast<int16_t>(U16(s));
    } else if (bits == 24) {
      // Keeps the two high bytes; the low byte is cut off without rounding, as are the two low
      // bytes of a 32-bit sample below.
      v = static_cast<int16_t>(s[1] | (s[2] << 8));
    } else {
      v = static_cast<int16_t>(s[2] | (s[3] << 8));
    }
    out.interleaved[i] = v;
  }
  return true;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::LoadFromFile(const std::string& fullPath) {
  auto bytes = ReadFileBytes(fullPath);
  if (!bytes) {
    Log::Warning("audio clip cannot be read: " + fullPath);
    return nullptr;
  }
  auto clip = LoadFromMemory(*bytes, fullPath);
  if (clip) clip->name = Resources::BaseName(fullPath);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadFromMemory(std::span<const uint8_t> bytes, const std::string& what) {
  audio_detail::DecodedSound sound;
  std::string why;
  bool ok = false;
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
    ok = audio_detail::DecodeOgg(bytes, sound, why);
  else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0)
    ok = DecodeWav(bytes, sound, why);
  else
    why = "neither a WAV nor an OGG file";
  // DecodeWav has refused such counts already, so this gives an OGG sound the same reason in the
  // log.
  if (ok && (sound.channels < 1 || sound.channels > 2)) {
    ok = false;
    why = "unsupported channel count " + std::to_string(sound.channels) + " (mono or stereo only)";
  }
  if (!ok) {
    Log::Warning("audio clip cannot be decoded: " + what + ": " + why);
    return nullptr;
  }
  return Create(Resources::BaseName(what), std::move(sound.interleaved), sound.channels, sound.frequency);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<int16_t> interleaved, int channels,
                                             int frequency) {
  // The channel range is tested first because the divisions below rely on a count that is not
  // zero. The last test lets the length fit the int samples_, which counts per channel: 6 values
  // in stereo are 3 samples.
  if (channels < 1 || channels > 2 || frequency < 1 || frequency > kMaxFrequency ||
      interleaved.size() % static_cast<size_t>(channels) != 0 ||
      interleaved.size() / channels > static_cast<size_t>(INT32_MAX)) {
    Log::Warning("AudioClip::Create: bad clip \"" + name + "\" (" + std::to_string(channels) + " channels, " +
                 std::to_string(frequency) + " Hz, " + std::to_string(interleaved.size()) + " samples)");
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->channels_ = channels;
  clip->frequency_ = frequency;
  clip->samples_ = static_cast<int>(interleaved.size() / channels);
  clip->data_ = std::move(interleaved);
  return clip;
}

// False means a malformed value. Null is a valid empty reference, and a clip that cannot be loaded
// only logs a warning and leaves out null, so the field still counts as read.
bool FieldTraits<std::shared_ptr<AudioClip>>::Read(const nlohmann::json& j, std::shared_ptr<AudioClip>& out,
                                                   FieldContext& ctx) {
  out.reset();
  if (j.is_null()) return true;
  if (!j.is_object() || !j.contains("asset") || !j["asset"].is_string()) {
    bool isNull = false;
    ReadAssetPath(j, ctx, isNull);  // reports the malformed value as a file error
    return false;
  }
  std::string path = j["asset"].get<std::string>();
  if (!path.empty()) out = Resources::Load<AudioClip>(path);
  if (!out)
    Log::Warning(ctx.CurrentFile() + ": audio clip \"" + path + "\" is missing or unreadable; it plays nothing");
  return true;
}

namespace {
// The constant exists for its initialiser, which registers the prefetcher during static
// initialisation.
const bool prefetchable [[maybe_unused]] = Resources::AddPrefetcher(
    AudioClip::Extensions(), [](std::string_view path) { return Resources::Prefetch<AudioClip>(path); });
}  // namespace

}  // namespace eng
