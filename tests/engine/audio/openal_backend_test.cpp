// The OpenAL output, on OpenAL Soft's own silent driver so that no sound card is needed, and the
// fall-back to the null backend when no device opens.
#include <AL/al.h>
#include <AL/alc.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "audio_test_support.h"
#include "engine/audio/backends/openal/openal_audio.h"

using namespace eng;
using audiotest::AudioTest;
using audiotest::Tone;

namespace {

// Checks how the audio module picks a backend and how the OpenAL voices follow an AudioSource.
// Each test body runs inside EXPECT_EXIT: the child builds a runtime through the fixture, drives a
// source, destroys the runtime and reports through its exit code. ALSOFT_DRIVERS has to be set
// before the first OpenAL call of a process, so it comes ahead of NewRuntime in each case.
class OpenAlBackendTest : public AudioTest {
 protected:
  // OpenAL Soft reads its driver list once per process, so each case runs in a child process of
  // its own (a death-test child re-runs only this test).
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
  // Empty to match SetUp, which skips the base setup too: the runtimes live in the children, which
  // leave through _Exit before reaching this.
  void TearDown() override {}
};

TEST_F(OpenAlBackendTest, VoicesFollowTheSourceStates) {
  setenv("ALSOFT_DRIVERS", "null", 1);
  // Without a device the runtime would fall back to the null backend and the cast below would exit
  // with 2, so the case is skipped instead.
  if (ALCdevice* probe = alcOpenDevice(nullptr))
    alcCloseDevice(probe);
  else
    GTEST_SKIP() << "this OpenAL has no silent driver";
  // Exit code 0 means all checks held, 1 that some failed, 2 that the backend is not OpenAL. The
  // empty pattern accepts whatever the child prints.
  EXPECT_EXIT(
      {
        NewRuntime(0.1, /*headless=*/false);
        auto* al = dynamic_cast<OpenAlBackend*>(&audio().backend());
        if (!al) std::_Exit(2);
        int failures = 0;
        auto check = [&](bool ok, const char* what) {
          // Counts instead of exiting, so one run lists every failed check on stderr.
          if (!ok) {
            std::fprintf(stderr, "FAILED %s\n", what);
            ++failures;
          }
        };
        AudioSource* s = NewSource("engine", Tone("idle", 10.0));
        s->SetVolume(0.5f);
        s->Play();
        s->PlayOneShot(Tone("gear", 10.0));
        check(al->voiceCount() == 2 && al->bufferCount() == 2, "a voice and a buffer per clip");
        const VoiceId main = al->voiceIds().front();
        check(al->SourceState(main) == AL_PLAYING, "the clip plays");
        check(al->SourceGain(main) == 0.5f, "gain");
        s->SetPitch(0);
        check(al->SourceState(main) == AL_PAUSED, "pitch 0 pauses the AL voice");
        s->SetPitch(1.5f);
        check(al->SourceState(main) == AL_PLAYING && al->SourcePitch(main) == 1.5f, "a pitch above 0 resumes it");
        s->Pause();
        check(al->SourceState(main) == AL_PAUSED, "Pause");
        s->SetPitch(0);
        s->SetPitch(1);
        check(al->SourceState(main) == AL_PAUSED, "a pitch change does not undo Pause");
        s->UnPause();
        check(al->SourceState(main) == AL_PLAYING, "UnPause");
        s->Stop();
        check(al->voiceCount() == 0 && al->SourceState(main) == 0, "Stop ends both voices");
        s->Play();
        check(al->voiceCount() == 1 && al->bufferCount() == 2, "sources and buffers are reused");
        Runtime::Destroy();
        std::_Exit(failures == 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(OpenAlBackendTest, NoDeviceFallsBackToTheNullBackendWithOneLine) {
  // LogCapture must exist before NewRuntime, since the line it counts is logged while the backend
  // is chosen.
  EXPECT_EXIT(
      {
        setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
        LogCapture log;
        NewRuntime(0.1, /*headless=*/false);
        bool ok = std::string(audio().backendName()) == "null" && log.Count("no audio device") == 1;
        AudioSource* s = NewSource("src", Tone("a", 1.0));
        s->Play();
        ok = ok && s->isPlaying() && null().VoicesOf(s).size() == 1;
        Runtime::Destroy();
        std::_Exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// The driver named "null" is OpenAL Soft's silent device, not the engine's null backend, so the
// backend name tells the two apart.
TEST_F(OpenAlBackendTest, HeadlessRunsNeverOpenADevice) {
  EXPECT_EXIT(
      {
        setenv("ALSOFT_DRIVERS", "null", 1);
        NewRuntime(0.1, /*headless=*/true);
        bool ok = std::string(audio().backendName()) == "null";
        Runtime::Destroy();
        std::_Exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
