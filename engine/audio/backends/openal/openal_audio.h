#pragma once
// The OpenAL Soft output: one AL source per voice (pooled), one AL buffer per clip (kept while the
// clip lives). Every voice is listener-relative at the origin, so nothing is spatial.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace eng {

class OpenAlBackend : public AudioBackend {
 public:
  // Opens the default device; null (with `whyNot` set) when there is none.
  static std::unique_ptr<OpenAlBackend> Open(std::string& whyNot);
  ~OpenAlBackend() override;

  const char* name() const override { return "openal"; }
  VoiceId Start(const std::shared_ptr<AudioClip>& clip, double offsetSeconds, const VoiceParams& params,
                const AudioSource* owner, bool oneShot) override;
  void Update(VoiceId voice, const VoiceParams& params) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void Stop(VoiceId voice) override;

  // For tests: the AL state of a voice's source (AL_PLAYING, AL_PAUSED, ...), 0 for an unknown voice.
  int SourceState(VoiceId voice) const;
  // For tests: the AL gain and pitch of a voice's source.
  float SourceGain(VoiceId voice) const;
  float SourcePitch(VoiceId voice) const;
  int voiceCount() const { return static_cast<int>(voices_.size()); }
  // For tests: live voices in start order.
  std::vector<VoiceId> voiceIds() const {
    std::vector<VoiceId> ids;
    for (auto& [id, v] : voices_) ids.push_back(id);
    return ids;
  }
  int bufferCount() const { return static_cast<int>(buffers_.size()); }

 private:
  struct Voice {
    unsigned source = 0;
    std::shared_ptr<AudioClip> clip;  // keeps the buffer's clip alive while it plays
    bool userPaused = false;
    bool heldByPitch = false;
  };
  struct Buffer {
    std::weak_ptr<AudioClip> clip;
    unsigned buffer = 0;
  };
  OpenAlBackend() = default;
  unsigned BufferFor(const std::shared_ptr<AudioClip>& clip);
  void DropExpiredBuffers();
  void Apply(Voice& v, const VoiceParams& params);
  void* device_ = nullptr;
  void* context_ = nullptr;
  std::map<VoiceId, Voice> voices_;
  std::vector<unsigned> freeSources_;
  std::map<const AudioClip*, Buffer> buffers_;
  VoiceId nextId_ = 1;
  bool warnedNoSource_ = false;
};

}  // namespace eng
