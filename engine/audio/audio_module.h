#pragma once
// The audio layer of a runtime: picks the output (OpenAL, or the null backend when headless or
// when no device opens), keeps the registry of sources and brings their voices up to the audio
// clock once per frame.
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/runtime.h"

namespace eng {

class AudioSource;
class NullAudioBackend;

class AudioModule : public EngineModule {
 public:
  AudioModule();
  ~AudioModule() override;

  // The module of the running runtime, or null when no runtime exists.
  static AudioModule* Current();
  // The audio clock: real seconds of the runtime's clock (the test clock in tests); 0 without a
  // runtime. Time scale does not touch it.
  static double ClockNow();

  uint32_t Steps() const override { return StepBit(FrameStep::Present); }
  void OnStep(FrameStep step) override;
  void OnShutdown() override;

  AudioBackend& backend() { return *backend_; }
  const char* backendName() const { return backend_->name(); }
  // The null backend when it is the one in use, else null.
  NullAudioBackend* nullBackend() const;
  // Replaces the output; every source stops first. For tests and tools.
  void UseBackend(std::unique_ptr<AudioBackend> backend);

  // Every live source (enabled or not), in creation order.
  const std::vector<AudioSource*>& sources() const { return sources_; }
  void Register(AudioSource* source);
  void Unregister(AudioSource* source);
  // Re-sends every voice's gain, after a change of the listener volume.
  void RefreshGains();

 private:
  std::unique_ptr<AudioBackend> backend_;
  std::vector<AudioSource*> sources_;
};

}  // namespace eng
