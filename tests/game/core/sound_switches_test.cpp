// The sound player's clip slots and switches, and the music and sound buttons that flip them.
#include <functional>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "game/game_test_support.h"

namespace gametest {
namespace {

// Drives a sound player built by SoundPlayer through its clip calls and switches, then through the
// two mute buttons. The table kSources pairs each effect source with the call that plays on it, so
// one loop can cover four calls with different signatures. The mute flags are statics of
// SoundManager and of the button classes, so they survive a change of scene within a test, and
// GameTest resets them in its teardown.
class SoundSwitchTest : public GameTest {
 protected:
  static std::shared_ptr<Sprite> Picture(const char* name) {
    auto tex = std::make_shared<Texture2D>(4, 4);
    auto s = Sprite::Create(tex, Rect(0, 0, 4, 4), Vector2(0.5f, 0.5f));
    s->name = name;
    return s;
  }
  // The object stays inactive until both textures are set, because the button already picks its
  // sprite when it is activated, before any click.
  template <class Button>
  static Button* MakeButton(const char* name) {
    GameObject* g = GameObject::Create(name);
    g->SetActive(false);
    g->AddComponent<Image>();
    auto* b = g->AddComponent<Button>();
    b->muteTex = Picture("muted");
    b->unMuteTex = Picture("unmuted");
    g->SetActive(true);
    return b;
  }
  static std::string Shown(Component* button) {
    Image* image = button->GetComponent<Image>();
    return image->overrideSprite ? image->overrideSprite->name : "";
  }
};

using Play = std::function<void(SoundManager*, int)>;
struct EffectSource {
  const char* name;
  // A pointer to member, resolved with sm->*e.source, so the constant table works with whichever
  // player a test has created.
  Handle<AudioSource> SoundManager::*source;
  Play play;
};
const EffectSource kSources[] = {
    {"first", &SoundManager::SORUCE1, [](SoundManager* s, int i) { s->PlaySource1Clip(i, 0); }},
    {"second", &SoundManager::SOURCE2, [](SoundManager* s, int i) { s->PlaySource2Clip(i, 0); }},
    {"third", &SoundManager::SOURCE3, [](SoundManager* s, int i) { s->PlaySource3Clip(i, 0, " no char sound"); }},
    {"fourth", &SoundManager::SOURCE4, [](SoundManager* s, int i) { s->PlaySource4Clip(i, 0); }},
};

TEST_F(SoundSwitchTest, EffectIndicesOutsideTheClipListPlayNothing) {
  SoundManager* sm = SoundPlayer({2, 9, 1, 2}, false);
  const int counts[] = {2, 9, 1, 2};
  for (size_t k = 0; k < 4; ++k) {
    const EffectSource& e = kSources[k];
    SCOPED_TRACE(e.name);
    AudioSource* source = (sm->*e.source).Get();
    // counts[k] is one past the last clip: the second source has nine, so 9 and -1 must fail and 8
    // must play. The bad indices go first, while the source has never held a clip, otherwise the
    // null clip check could not hold.
    for (int bad : {counts[k], -1}) {
      e.play(sm, bad);
      EXPECT_FALSE(source->isPlaying()) << bad;
      EXPECT_EQ(source->clip(), nullptr) << bad;
    }
    e.play(sm, counts[k] - 1);
    EXPECT_TRUE(source->isPlaying());
    // Clip names count sources from 1 and clips from 0, so k = 1 expects "s2c8".
    EXPECT_EQ(ClipOf(sm->*e.source), "s" + std::to_string(k + 1) + "c" + std::to_string(counts[k] - 1));
  }
}

TEST_F(SoundSwitchTest, SoundsOffSilencesEveryEffectSourceUntilSwitchedOn) {
  SoundManager* sm = SoundPlayer({2, 9, 1, 2}, false);
  // Keeps the fourth source busy with a loop, so the switch also has to silence a sound that is
  // already playing.
  sm->playBikeSound(1, 0, true);
  sm->DisableSounds();
  EXPECT_TRUE(SoundManager::ismutesound);
  for (const EffectSource& e : kSources) {
    SCOPED_TRACE(e.name);
    AudioSource* source = (sm->*e.source).Get();
    EXPECT_FALSE(source->enabled());
    EXPECT_TRUE(source->mute());
    e.play(sm, 0);
    EXPECT_FALSE(source->isPlaying());
  }
  sm->EnableSounds();
  for (const EffectSource& e : kSources) {
    SCOPED_TRACE(e.name);
    AudioSource* source = (sm->*e.source).Get();
    EXPECT_TRUE(source->enabled());
    EXPECT_FALSE(source->mute());
    // Clip 0 exists on every source, as the smallest count is 1.
    e.play(sm, 0);
    EXPECT_TRUE(source->isPlaying());
  }
}

TEST_F(SoundSwitchTest, TheEngineLoopIsReplacedOnlyByPlayBikeSound) {
  SoundManager* sm = SoundPlayer({2, 9, 1, 2}, false);
  sm->playBikeSound(1, 0, true);
  AudioSource* engine = sm->SOURCE4.Get();
  ASSERT_TRUE(engine->isPlaying());
  EXPECT_TRUE(engine->loop());
  // Moves the one-second clip forward, so that a restart would show as a time below `into`.
  RunFor(0.2f);
  const float into = engine->time();
  sm->PlaySource4Clip(0, 0);  // ignored while the loop plays
  EXPECT_EQ(ClipOf(sm->SOURCE4), "s4c1");
  EXPECT_GE(engine->time(), into);
  sm->playBikeSound(0, 0, false);
  EXPECT_EQ(ClipOf(sm->SOURCE4), "s4c0");
  EXPECT_FALSE(engine->loop());
  sm->stopBikeSound();
  EXPECT_FALSE(engine->isPlaying());
}

TEST_F(SoundSwitchTest, MusicButtonKeepsItsFlagWithThePlayersAndCarriesItIntoTheNextScene) {
  SoundManager* sm = SoundPlayer();
  MuteMusic* button = MakeButton<MuteMusic>("MusicButton");
  EXPECT_EQ(Shown(button), "unmuted");
  EXPECT_TRUE(sm->MUSICSOURCE[0]->isPlaying());

  button->OnClick();
  EXPECT_TRUE(MuteMusic::IsMute);
  EXPECT_TRUE(SoundManager::ismutemusic);
  EXPECT_EQ(Shown(button), "muted");
  // Both music sources must be off, not just the one that was playing.
  for (auto& s : sm->MUSICSOURCE) {
    EXPECT_FALSE(s->enabled());
    EXPECT_TRUE(s->mute());
  }

  // The next scene's player starts no music while the switch is off.
  NextScene();
  // This player is created with its music on by default, so the silence can only come from the
  // remembered switch.
  SoundManager* next = SoundPlayer();
  EXPECT_FALSE(next->MUSICSOURCE[0]->isPlaying());

  // Opening a settings page again applies the switch; switching on restarts the music.
  MuteMusic* again = MakeButton<MuteMusic>("MusicButton");
  // This button has not been clicked yet; its sprite comes from the static flag.
  EXPECT_EQ(Shown(again), "muted");
  again->OnClick();
  EXPECT_FALSE(SoundManager::ismutemusic);
  EXPECT_TRUE(next->MUSICSOURCE[0]->isPlaying());
  // No frame runs between the click and this check, so a restart from the beginning reads exactly
  // 0.
  EXPECT_FLOAT_EQ(next->MUSICSOURCE[0]->time(), 0);
}

TEST_F(SoundSwitchTest, SoundButtonFlipsTheEffectSwitch) {
  SoundManager* sm = SoundPlayer();
  MuteSounds* button = MakeButton<MuteSounds>("SoundButton");
  button->OnClick();
  EXPECT_TRUE(MuteSounds::IsMute);
  EXPECT_TRUE(SoundManager::ismutesound);
  EXPECT_EQ(Shown(button), "muted");
  EXPECT_FALSE(sm->SOURCE2->enabled());
  button->OnClick();
  EXPECT_FALSE(SoundManager::ismutesound);
  EXPECT_TRUE(sm->SOURCE2->enabled());
  EXPECT_EQ(Shown(button), "unmuted");
}

TEST_F(SoundSwitchTest, ButtonsWithoutASoundPlayerLogAndRememberTheSwitch) {
  // Opened before the buttons are made, so the warnings from enabling them are counted too.
  LogCapture log;
  MuteMusic* music = MakeButton<MuteMusic>("MusicButton");
  MuteSounds* sounds = MakeButton<MuteSounds>("SoundButton");
  music->OnClick();
  sounds->OnClick();
  EXPECT_TRUE(SoundManager::ismutemusic);
  EXPECT_TRUE(SoundManager::ismutesound);
  EXPECT_EQ(Shown(music), "muted");
  EXPECT_EQ(log.Count(LogLevel::Warning, "no sound player"), 4);  // two enables, two clicks
  SoundManager* sm = SoundPlayer();
  EXPECT_FALSE(sm->MUSICSOURCE[0]->isPlaying());
}

}  // namespace
}  // namespace gametest
