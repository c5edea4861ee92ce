/*
 * Turns voice calls into OpenAL calls: Start finds or uploads the clip's buffer, takes a pooled or
 * new source and plays it under a fresh id, and Stop returns the source to the pool. User pause
 * and pitch 0 hold a voice independently, and it resumes only when both are clear. A voice that
 * plays to its end stays in the map until Stop is called for it.
 */
#include "engine/audio/backends/openal/openal_audio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

namespace eng {
namespace {
ALCdevice* Dev(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* Ctx(void* p) { return static_cast<ALCcontext*>(p); }

// A voice that AL already played to its end stays silent: playing it again would start it over.
void Resume(ALuint source) {
  ALint state = 0;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  if (state != AL_STOPPED) alSourcePlay(source);
}
}  // namespace

std::unique_ptr<OpenAlBackend> OpenAlBackend::Open(std::string& whyNot) {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    whyNot = "alcOpenDevice failed";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    whyNot = "no OpenAL context";
    return nullptr;
  }
  // The constructor is private, so make_unique cannot reach it. Once the two handles are stored,
  // the destructor releases them.
  std::unique_ptr<OpenAlBackend> b(new OpenAlBackend());
  b->device_ = device;
  b->context_ = context;
  alListener3f(AL_POSITION, 0, 0, 0);
  alListenerf(AL_GAIN, 1.0f);
  const ALCchar* spec = alcGetString(device, ALC_DEVICE_SPECIFIER);
  Log::Info(std::string("audio output: OpenAL, ") + (spec ? spec : "default device"));
  return b;
}

OpenAlBackend::~OpenAlBackend() {
  // Sources go before buffers because AL refuses to delete a buffer still attached to a source.
  // The context is released before it is destroyed, and the device closes last.
  for (auto& [id, v] : voices_) {
    alSourceStop(v.source);
    alDeleteSources(1, &v.source);
  }
  if (!freeSources_.empty()) alDeleteSources(static_cast<ALsizei>(freeSources_.size()), freeSources_.data());
  for (auto& [clip, b] : buffers_) alDeleteBuffers(1, &b.buffer);
  alcMakeContextCurrent(nullptr);
  if (context_) alcDestroyContext(Ctx(context_));
  if (device_) alcCloseDevice(Dev(device_));
}

void OpenAlBackend::DropExpiredBuffers() {
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    if (it->second.clip.expired()) {
      alDeleteBuffers(1, &it->second.buffer);
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
}

unsigned OpenAlBackend::BufferFor(const std::shared_ptr<AudioClip>& clip) {
  auto it = buffers_.find(clip.get());
  // A freed clip's address can come back for a new clip: the weak pointer tells them apart.
  if (it != buffers_.end() && it->second.clip.lock() == clip) return it->second.buffer;
  // Sweeping on each cache miss also removes a stale entry under this same address before the new
  // one is stored.
  DropExpiredBuffers();
  // AL holds an error until it is read, so an old one is cleared first or it would be blamed on
  // this call.
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR) return 0;
  ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  const auto& data = clip->data();
  alBufferData(buffer, format, data.data(), static_cast<ALsizei>(data.size() * sizeof(int16_t)), clip->frequency());
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    Log::Warning("OpenAL refused the samples of clip " + clip->name);
    return 0;
  }
  buffers_[clip.get()] = Buffer{clip, buffer};
  return buffer;
}

void OpenAlBackend::Apply(Voice& v, const VoiceParams& p) {
  alSourcef(v.source, AL_GAIN, p.gain);
  alSourcei(v.source, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
  // AL has no rate 0; a held voice is paused instead and resumes at its position.
  bool hold = p.pitch <= 0;
  if (!hold) alSourcef(v.source, AL_PITCH, p.pitch);
  // Only a change of hold touches the play state: alSourcePlay on a playing source would restart
  // it, so a plain volume update must not reach it. Under a user pause just the flag changes, and
  // SetPaused resumes the voice later.
  if (hold != v.heldByPitch) {
    v.heldByPitch = hold;
    if (!v.userPaused) {
      if (hold)
        alSourcePause(v.source);
      else
        Resume(v.source);
    }
  }
}

VoiceId OpenAlBackend::Start(const std::shared_ptr<AudioClip>& clip, double offsetSeconds, const VoiceParams& params,
                             const AudioSource*, bool) {
  if (!clip || clip->samples() == 0) return 0;
  ALuint buffer = BufferFor(clip);
  if (!buffer) return 0;
  ALuint source = 0;
  if (!freeSources_.empty()) {
    source = freeSources_.back();
    freeSources_.pop_back();
  } else {
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
      if (!warnedNoSource_) Log::Warning("OpenAL has no more voices; some sounds are not heard");
      warnedNoSource_ = true;
      return 0;
    }
    // Needed once per source: pooled ones keep these settings, while the per-voice ones below are
    // set on every start.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0);
  }
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  Voice v;
  v.source = source;
  // Holding the clip stops its buffer entry from expiring, so the sweep cannot pick a buffer this
  // voice still uses.
  v.clip = clip;
  v.heldByPitch = params.pitch <= 0;
  alSourcef(source, AL_GAIN, params.gain);
  alSourcei(source, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
  alSourcef(source, AL_PITCH, v.heldByPitch ? 1.0f : params.pitch);
  // The offset refers to the attached buffer, so it follows AL_BUFFER, and it precedes play so
  // that sound begins there.
  alSourcef(source, AL_SEC_OFFSET, static_cast<float>(offsetSeconds));
  if (v.heldByPitch)
    alSourcePause(source);  // keeps the offset until the pitch rises
  else
    alSourcePlay(source);
  VoiceId id = nextId_++;
  voices_[id] = std::move(v);
  return id;
}

void OpenAlBackend::Update(VoiceId voice, const VoiceParams& params) {
  auto it = voices_.find(voice);
  if (it != voices_.end()) Apply(it->second, params);
}

void OpenAlBackend::SetPaused(VoiceId voice, bool paused) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || it->second.userPaused == paused) return;
  Voice& v = it->second;
  v.userPaused = paused;
  // Pitch 0 already holds the source. The flag is still recorded, so Apply knows whether to resume
  // when the pitch rises.
  if (v.heldByPitch) return;
  if (paused)
    alSourcePause(v.source);
  else
    Resume(v.source);
}

void OpenAlBackend::Stop(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  alSourceStop(it->second.source);
  // Detaching lets the buffer be deleted once its clip is gone. AL rejects a buffer change on a
  // playing or paused source, hence the stop first.
  alSourcei(it->second.source, AL_BUFFER, 0);
  freeSources_.push_back(it->second.source);
  voices_.erase(it);
}

int OpenAlBackend::SourceState(VoiceId voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return 0;
  ALint state = 0;
  alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
  return state;
}

// An unknown voice gives -1, which no AL gain can be, so it differs from a silent voice's 0.
float OpenAlBackend::SourceGain(VoiceId voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return -1;
  ALfloat g = -1;
  alGetSourcef(it->second.source, AL_GAIN, &g);
  return g;
}

float OpenAlBackend::SourcePitch(VoiceId voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return -1;
  ALfloat p = -1;
  alGetSourcef(it->second.source, AL_PITCH, &p);
  return p;
}

}  // namespace eng
