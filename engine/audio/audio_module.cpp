/*
 * Owns the output backend and a list of raw source pointers, which sources join on construction
 * and leave on destruction. At Present it settles each source against the runtime's clock. Sources
 * reach the backend through this module, so shutdown stops and detaches them before the backend is
 * destroyed.
 */
#include "engine/audio/audio_module.h"

#include <algorithm>
#include <cstdlib>

#include "engine/audio/audio_source.h"
#include "engine/audio/backends/null/null_audio.h"
#include "engine/audio/backends/openal/openal_audio.h"
#include "engine/core/log.h"

namespace eng {

namespace audio_detail {
void ResetListenerVolume();
}

ENG_MODULE(AudioModule, 400)

AudioModule::AudioModule() {
  audio_detail::ResetListenerVolume();
  if (!Runtime::Get().options().headless) {
    std::string why;
    backend_ = OpenAlBackend::Open(why);
    if (!backend_) Log::Info("no audio device could be opened (" + why + "); sound is off");
  }
  if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
}

AudioModule::~AudioModule() { OnShutdown(); }

AudioModule* AudioModule::Current() { return Runtime::Exists() ? Runtime::Get().GetModule<AudioModule>() : nullptr; }

double AudioModule::ClockNow() { return Runtime::Exists() ? Runtime::Get().clock().Now() : 0.0; }

void AudioModule::OnStep(FrameStep step) {
  if (step != FrameStep::Present) return;
  // Settling may end voices but never adds or removes sources.
  for (AudioSource* s : sources_) s->Settle();
}

void AudioModule::OnShutdown() {
  for (AudioSource* s : sources_) {
    // Stop needs the module pointer to reach the backend, so it comes before the detach. A
    // detached source skips Unregister in its destructor.
    s->Stop();
    s->DetachModule();
  }
  sources_.clear();
}

NullAudioBackend* AudioModule::nullBackend() const { return dynamic_cast<NullAudioBackend*>(backend_.get()); }

void AudioModule::UseBackend(std::unique_ptr<AudioBackend> backend) {
  if (!backend) return;
  // Voice ids belong to the backend that issued them, so voices end while the old one still
  // exists.
  for (AudioSource* s : sources_) s->Stop();
  backend_ = std::move(backend);
}

void AudioModule::Register(AudioSource* source) { sources_.push_back(source); }

void AudioModule::Unregister(AudioSource* source) { std::erase(sources_, source); }

void AudioModule::RefreshGains() {
  for (AudioSource* s : sources_) s->PushParams();
}

}  // namespace eng
