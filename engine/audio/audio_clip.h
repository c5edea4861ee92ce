#pragma once
// Audio clips: whole sounds decoded at load time into interleaved 16-bit samples, from WAV (PCM
// 8/16/24/32-bit or 32-bit float) or OGG Vorbis, mono or stereo.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/field_traits.h"
#include "engine/core/resources.h"

namespace eng {

class AudioClip : public Asset {
 public:
  static std::vector<std::string> Extensions() { return {".wav", ".ogg"}; }
  static std::string Folder() { return "audio"; }
  // Reads and decodes a file. A missing, unreadable or undecodable file logs one line naming it and
  // gives null.
  static std::shared_ptr<AudioClip> LoadFromFile(const std::string& fullPath);
  // Decodes WAV or OGG bytes (told apart by their signature). `what` names the data in log lines.
  static std::shared_ptr<AudioClip> LoadFromMemory(std::span<const uint8_t> bytes, const std::string& what);
  // A clip from interleaved samples: `channels` 1 or 2, `frequency` in Hz (1..384000), and a sample
  // count that is a whole number of frames. Bad arguments log and give null.
  static std::shared_ptr<AudioClip> Create(std::string name, std::vector<int16_t> interleaved, int channels,
                                           int frequency);

  // Duration in seconds (samples / frequency).
  float length() const { return frequency_ > 0 ? static_cast<float>(samples_) / frequency_ : 0.0f; }
  double lengthSeconds() const { return frequency_ > 0 ? static_cast<double>(samples_) / frequency_ : 0.0; }
  // Sample frames per channel.
  int samples() const { return samples_; }
  int channels() const { return channels_; }
  // Sample rate in Hz.
  int frequency() const { return frequency_; }
  // Interleaved samples, samples() * channels() of them.
  const std::vector<int16_t>& data() const { return data_; }

 private:
  std::vector<int16_t> data_;
  int samples_ = 0;
  int channels_ = 0;
  int frequency_ = 0;
};

// Scene fields holding clips: {"asset": "audio/engine.ogg"} or null. A clip that is missing or
// cannot be decoded logs a warning and leaves the field empty, so the scene still loads and the
// source plays nothing.
template <>
struct FieldTraits<std::shared_ptr<AudioClip>> : DefaultCopy<std::shared_ptr<AudioClip>> {
  static bool Read(const nlohmann::json& j, std::shared_ptr<AudioClip>& out, FieldContext& ctx);
};

}  // namespace eng
