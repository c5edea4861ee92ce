#pragma once
// Decoding of whole OGG Vorbis files (stb_vorbis), kept in a translation unit of its own.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace eng::audio_detail {

struct DecodedSound {
  std::vector<int16_t> interleaved;
  int channels = 0;
  int frequency = 0;
};

// False (with `why` set) when the bytes are not a decodable Vorbis stream.
bool DecodeOgg(std::span<const uint8_t> bytes, DecodedSound& out, std::string& why);

}  // namespace eng::audio_detail
