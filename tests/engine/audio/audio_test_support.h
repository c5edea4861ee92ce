#pragma once
// Shared by the audio tests: the runtime fixture, sources and tone clips.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_module.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/backends/null/null_audio.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_loader.h"
#include "support/runtime_test.h"

namespace audiotest {

// A mono sine of `seconds` at 8 kHz (lengths in tenths of a second come out exact).
inline std::shared_ptr<eng::AudioClip> Tone(const std::string& name, double seconds, int frequency = 8000) {
  std::vector<int16_t> s(static_cast<size_t>(std::lround(seconds * frequency)));
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(8000 * std::sin(i * 0.3));
  return eng::AudioClip::Create(name, std::move(s), 1, frequency);
}

class AudioTest : public testsupport::RuntimeTest {
 protected:
  // A fresh runtime of `frameDelta` seconds per frame; `headless` false opens the sound device.
  void NewRuntime(double frameDelta, bool headless = true) {
    eng::RuntimeOptions o;
    o.headless = headless;
    testsupport::RuntimeTest::NewRuntime(frameDelta, o);
  }
  eng::AudioModule& audio() { return *rt().GetModule<eng::AudioModule>(); }
  eng::NullAudioBackend& null() {
    eng::NullAudioBackend* b = audio().nullBackend();
    if (!b) throw std::runtime_error("the null audio backend is not in use");
    return *b;
  }
  // An active object with a source holding `clip`, not playing on awake.
  eng::AudioSource* NewSource(const std::string& name, std::shared_ptr<eng::AudioClip> clip) {
    auto* s = eng::GameObject::Create(name)->AddComponent<eng::AudioSource>();
    s->SetPlayOnAwake(false);
    s->SetClip(std::move(clip));
    return s;
  }
  // Builds and activates one object from its scene-file form; null (with the errors printed) when
  // the file would not load.
  eng::GameObject* LoadObject(const std::string& objectJson) {
    nlohmann::json doc = {{"format", 1}, {"objects", nlohmann::json::array({nlohmann::json::parse(objectJson)})}};
    eng::LoadResult r = eng::BuildSceneObjects("test.json", doc, rt().activeScene());
    for (auto& e : r.errors) ADD_FAILURE() << e;
    if (!r.ok || r.roots.empty()) return nullptr;
    eng::ActivateLoaded(r.roots);
    return r.roots[0];
  }
};

}  // namespace audiotest
