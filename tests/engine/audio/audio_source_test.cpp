// AudioSource on the null backend: states follow the audio clock (the test clock), not game time.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "audio_test_support.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/time.h"

using namespace eng;
using audiotest::AudioTest;
using audiotest::Tone;

namespace {

// Plays generated tones through AudioSource and compares its state with the voices the null
// backend holds. NewRuntime(0.1) sets up a runtime whose frames are 0.1 s long, NewSource makes a
// source with playOnAwake off, and running frames moves the audio clock. Positions can therefore
// be worked out by hand as frames x 0.1 s x pitch. The checks on VoicesOf show what was handed to
// the backend, those on the source show what game code sees.
class AudioSourceTest : public AudioTest {};

TEST_F(AudioSourceTest, ClipPlaysForItsLengthOverPitchThenStops) {
  struct Row {
    float pitch;
    bool loop;
    int lastPlayingFrame;  // frames of 0.1 s after Play while isPlaying holds; -1 never stops
    float timeAtFrame3;
  };
  // A 0.5 s clip.
  const Row rows[] = {
      {1.0f, false, 4, 0.3f},  {2.0f, false, 2, 0.0f},                          // ends at 0.25 s
      {0.5f, false, 9, 0.15f}, {1.0f, true, -1, 0.3f}, {2.0f, true, -1, 0.1f},  // 0.6 s into a 0.5 s loop
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("pitch " + std::to_string(row.pitch) + (row.loop ? " loop" : ""));
    NewRuntime(0.1);
    AudioSource* s = NewSource("src", Tone("beep", 0.5));
    s->SetPitch(row.pitch);
    s->SetLoop(row.loop);
    s->Play();
    ASSERT_TRUE(s->isPlaying());
    ASSERT_EQ(null().VoicesOf(s).size(), 1u);
    int last = -1;
    // 20 frames are 2 s, twice what the slowest row needs, so a source still playing at the end is
    // one that loops.
    for (int f = 1; f <= 20; ++f) {
      rt().Frame();
      if (f == 3) {
        EXPECT_NEAR(s->time(), row.timeAtFrame3, 1e-4);
      }
      if (s->isPlaying()) last = f;
    }
    EXPECT_EQ(last, row.lastPlayingFrame < 0 ? 20 : row.lastPlayingFrame);
    // A finished voice leaves the backend at the end of its frame; a loop keeps its voice.
    EXPECT_EQ(null().VoicesOf(s).size(), row.loop ? 1u : 0u);
    if (!row.loop) {
      EXPECT_EQ(s->time(), 0.0f);
    }
  }
}

TEST_F(AudioSourceTest, PlayDelayedWaitsOnTheAudioClockEvenAtTimeScaleZero) {
  NewRuntime(0.1);
  // With the time scale at 0 game time stands still, so only the audio clock can bring the delayed
  // start about.
  Time::SetTimeScale(0);
  AudioSource* s = NewSource("music", Tone("song", 2.0));
  s->PlayDelayed(0.25f);
  EXPECT_TRUE(s->isPlaying()) << "a waiting clip counts as playing";
  EXPECT_EQ(s->time(), 0.0f);
  std::vector<size_t> voices;
  for (int f = 1; f <= 5; ++f) {
    rt().Frame();
    voices.push_back(null().VoicesOf(s).size());
  }
  // The start is due at 0.25 s. Frames 1 and 2 reach 0.1 and 0.2 s, and frame 3, at 0.3 s, is the
  // first one past it.
  EXPECT_EQ(voices, (std::vector<size_t>{0, 0, 1, 1, 1}));
  EXPECT_EQ(Time::time(), 0.0f) << "game time stood still";
  // Started at the frame after its due time, it starts that much into the clip.
  EXPECT_NEAR(null().VoicesOf(s)[0]->startOffset, 0.05, 1e-6);
  // After five frames the clock is at 0.5 s, 0.25 s past the due time. Without the start offset
  // the position would lag by 0.05 s.
  EXPECT_NEAR(s->time(), 0.25, 1e-4);
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, PitchZeroIsSilentAndHoldsThePosition) {
  NewRuntime(0.1);
  AudioSource* s = NewSource("engine", Tone("idle", 2.0));
  s->Play();
  Frames(3);
  s->SetPitch(0);
  EXPECT_NEAR(s->time(), 0.3, 1e-4);
  // Ten frames at pitch 0 add 10 x 0.1 x 0 = 0 s, yet the voice stays on the backend and the
  // source still counts as playing.
  Frames(10);
  EXPECT_NEAR(s->time(), 0.3, 1e-4);
  EXPECT_TRUE(s->isPlaying());
  ASSERT_EQ(null().VoicesOf(s).size(), 1u);
  EXPECT_EQ(null().VoicesOf(s)[0]->params.pitch, 0.0f);
  s->SetPitch(1);
  Frames(2);
  // 0.3 s held, plus two frames at pitch 1.
  EXPECT_NEAR(s->time(), 0.5, 1e-4);
  EXPECT_EQ(null().VoicesOf(s)[0]->params.pitch, 1.0f);
  EXPECT_EQ(null().startCount(), 1) << "pitch changes never restart the voice";
}

TEST_F(AudioSourceTest, VolumeAndPitchAreClamped) {
  NewRuntime(0.1);
  AudioSource* s = NewSource("src", Tone("a", 1.0));
  // NaN compares false with everything, so a plain clamp would let it through; both setters have
  // to turn it into 0.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::pair<float, float> volumes[] = {{-1, 0}, {0.25f, 0.25f}, {2, 1}, {nan, 0}};
  for (auto [in, out] : volumes) {
    s->SetVolume(in);
    EXPECT_EQ(s->volume(), out) << in;
  }
  // Pitch runs from 0 to 10, so a negative value gives silence and not reversed playback.
  const std::pair<float, float> pitches[] = {{-3, 0}, {0.5f, 0.5f}, {25, 10}, {nan, 0}};
  for (auto [in, out] : pitches) {
    s->SetPitch(in);
    EXPECT_EQ(s->pitch(), out) << in;
  }
  // Values from a scene file skip the setters and are clamped when the source wakes.
  GameObject* g = LoadObject(R"({"name": "fromFile", "components": [
      {"type": "AudioSource", "fields": {"volume": 3, "pitch": -1, "playOnAwake": false}}]})");
  ASSERT_NE(g, nullptr);
  auto* loaded = g->GetComponent<AudioSource>();
  EXPECT_EQ(loaded->volume(), 1.0f);
  EXPECT_EQ(loaded->pitch(), 0.0f);
}

TEST_F(AudioSourceTest, GainFollowsVolumeMuteAndTheListener) {
  NewRuntime(0.1);
  AudioSource* s = NewSource("src", Tone("a", 5.0));
  s->SetVolume(0.5f);
  s->Play();
  s->PlayOneShot(Tone("shot", 1.0), 0.5f);
  // The voices are read afresh on each call, the clip's first and the one-shot's second. No frame
  // runs between the changes below, so a new volume or mute has to reach playing voices at once.
  auto gains = [&] {
    std::vector<float> g;
    for (const NullVoice* v : null().VoicesOf(s)) g.push_back(v->params.gain);
    return g;
  };
  // A one-shot's gain is its own scale times the source's volume: 0.5 x 0.5 = 0.25. The listener's
  // volume multiplies both again, which gives 0.25 and 0.125 below.
  EXPECT_EQ(gains(), (std::vector<float>{0.5f, 0.25f}));
  AudioListener::SetVolume(0.5f);
  EXPECT_EQ(gains(), (std::vector<float>{0.25f, 0.125f}));
  s->SetMute(true);
  EXPECT_EQ(gains(), (std::vector<float>{0.0f, 0.0f}));
  s->SetMute(false);
  // Clamping 4 to 1 also puts the listener back to full volume.
  AudioListener::SetVolume(4);
  EXPECT_EQ(AudioListener::volume(), 1.0f);
  EXPECT_EQ(gains(), (std::vector<float>{0.5f, 0.25f}));
}

TEST_F(AudioSourceTest, OneShotsPlayBesideTheClipAndStopCutsThem) {
  NewRuntime(0.1);
  auto shot = Tone("shot", 0.4);
  AudioSource* s = NewSource("src", Tone("loop", 5.0));
  s->PlayOneShot(shot, 2.0f);  // the scale is clamped to 1
  EXPECT_FALSE(s->isPlaying()) << "one-shots are not the source's clip";
  EXPECT_EQ(s->oneShotCount(), 1);
  EXPECT_EQ(s->clip()->name, "loop");
  EXPECT_EQ(null().VoicesOf(s)[0]->params.gain, 1.0f);
  EXPECT_TRUE(null().VoicesOf(s)[0]->oneShot);

  // Playing the clip leaves the one-shot alone; the one-shot follows the pitch.
  s->Play();
  s->SetPitch(2);
  EXPECT_EQ(s->oneShotCount(), 1);
  for (const NullVoice* v : null().VoicesOf(s)) EXPECT_EQ(v->params.pitch, 2.0f);
  Frames(2);  // 0.2 s at pitch 2 ends the 0.4 s one-shot
  EXPECT_EQ(s->oneShotCount(), 0);
  // The 5 s clip is only 0.4 s in, so the end of the one-shot has not touched it.
  EXPECT_TRUE(s->isPlaying());

  // Two one-shots of the same clip overlap; the second does not replace the first.
  s->PlayOneShot(shot);
  s->PlayOneShot(shot);
  EXPECT_EQ(s->oneShotCount(), 2);
  s->Stop();
  EXPECT_EQ(s->oneShotCount(), 0);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(null().VoicesOf(s).empty());

  // A disabled source plays no one-shot.
  s->SetEnabled(false);
  LogCapture log;
  s->PlayOneShot(shot);
  EXPECT_EQ(s->oneShotCount(), 0);
  EXPECT_TRUE(log.Contains("disabled"));
}

TEST_F(AudioSourceTest, ANewClipStopsTheVoiceAndPauseHoldsIt) {
  NewRuntime(0.1);
  auto a = Tone("a", 2.0);
  AudioSource* s = NewSource("src", a);
  s->Play();
  s->SetClip(a);
  EXPECT_TRUE(s->isPlaying()) << "the same clip is not a new clip";
  s->SetClip(Tone("b", 2.0));
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(null().VoicesOf(s).empty());

  s->Play();
  Frames(2);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  // Pausing keeps the voice on the backend and marks it paused, unlike Stop, which removes it.
  EXPECT_TRUE(null().VoicesOf(s)[0]->paused);
  Frames(5);
  EXPECT_NEAR(s->time(), 0.2, 1e-4);
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FALSE(null().VoicesOf(s)[0]->paused);
  Frames(1);
  EXPECT_NEAR(s->time(), 0.3, 1e-4);

  // Paused while waiting, a delayed clip keeps the rest of its delay.
  s->PlayDelayed(0.25f);
  Frames(1);
  s->Pause();
  Frames(10);
  EXPECT_TRUE(null().VoicesOf(s).empty());
  s->UnPause();
  Frames(1);
  EXPECT_TRUE(null().VoicesOf(s).empty());
  Frames(1);
  EXPECT_EQ(null().VoicesOf(s).size(), 1u);
}

TEST_F(AudioSourceTest, EnablingReplaysAPlayOnAwakeSourceAndDisablingStopsIt) {
  struct Row {
    const char* how;
    bool playOnAwake;
  };
  const Row rows[] = {{"component", true}, {"component", false}, {"object", true}, {"object", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.how) + (row.playOnAwake ? " playOnAwake" : ""));
    NewRuntime(0.1);
    GameObject* g = GameObject::Create("speaker");
    // The object is inactive while the source is set up, so the flag and the clip are in place
    // when activation wakes it.
    g->SetActive(false);
    auto* s = g->AddComponent<AudioSource>();
    s->SetPlayOnAwake(row.playOnAwake);
    s->SetClip(Tone("jingle", 3.0));
    g->SetActive(true);
    EXPECT_EQ(s->isPlaying(), row.playOnAwake) << "on activation";
    // Without playOnAwake the clip is started by hand, so that switching off has something to stop
    // in both cases.
    if (!row.playOnAwake) s->Play();
    s->PlayOneShot(Tone("click", 1.0));
    Frames(4);
    // Called with false it switches off and with true back on, through the component or the whole
    // object depending on the row.
    auto off = [&](bool on) {
      if (std::string(row.how) == "component")
        s->SetEnabled(on);
      else
        g->SetActive(on);
    };
    off(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->oneShotCount(), 0);
    EXPECT_TRUE(null().VoicesOf(s).empty());
    off(true);
    // A clip started by hand is not resumed; only playOnAwake starts it again.
    EXPECT_EQ(s->isPlaying(), row.playOnAwake) << "on re-enabling";
    if (row.playOnAwake) {
      // The clip was 0.4 s in when it was switched off, so 0 shows a restart and not a
      // continuation.
      EXPECT_EQ(s->time(), 0.0f) << "from the start";
    }
  }
}

TEST_F(AudioSourceTest, PlayWithoutAClipOrOnAnInactiveObjectPlaysNothing) {
  NewRuntime(0.1);
  AudioSource* s = NewSource("src", nullptr);
  LogCapture log;
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(log.Contains("no clip"));
  s->SetClip(Tone("a", 1.0));
  s->gameObject()->SetActive(false);
  // Play on an inactive object is dropped, not kept for later: activation below starts nothing,
  // and the backend's start count stays 0.
  s->Play();
  s->gameObject()->SetActive(true);  // playOnAwake is off in NewSource
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(null().startCount(), 0);
}

}  // namespace
