#include "engine/audio/ogg_decoder.h"

#include <climits>
#include <cstdlib>

// The stb header carries the whole decoder; only this file compiles it. Pushdata and stdio entry
// points are not needed: files are read by the clip loader and decoded from memory.
#define STB_VORBIS_NO_PUSHDATA_API
#define STB_VORBIS_NO_STDIO
#include <stb_vorbis.h>

namespace eng::audio_detail {

bool DecodeOgg(std::span<const uint8_t> bytes, DecodedSound& out, std::string& why) {
  if (bytes.size() > static_cast<size_t>(INT_MAX)) {
    why = "file too large";
    return false;
  }
  int error = 0;
  stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
  if (!v) {
    why = "not a Vorbis stream (stb_vorbis error " + std::to_string(error) + ")";
    return false;
  }
  stb_vorbis_info info = stb_vorbis_get_info(v);
  if (info.channels < 1 || info.sample_rate < 1) {
    stb_vorbis_close(v);
    why = "bad stream header";
    return false;
  }
  out.channels = info.channels;
  out.frequency = static_cast<int>(info.sample_rate);
  out.interleaved.clear();
  // Decode in blocks rather than trusting the stream's stated length, which a damaged file can
  // overstate.
  std::vector<short> block(4096 * static_cast<size_t>(info.channels));
  for (;;) {
    int frames =
        stb_vorbis_get_samples_short_interleaved(v, info.channels, block.data(), static_cast<int>(block.size()));
    if (frames <= 0) break;
    out.interleaved.insert(out.interleaved.end(), block.begin(), block.begin() + frames * info.channels);
  }
  stb_vorbis_close(v);
  return true;
}

}  // namespace eng::audio_detail
