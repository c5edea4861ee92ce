// The ad network stand-ins: loads answer after 0.5 s on the runtime clock as services.json or the
// test control says (fill, no fill, silence, failure), Show puts up a card with Close, rewarded
// cards reward after a 3 s countdown, Show before a load fails, and every event reaches the game
// on the main thread through the queue, on a later frame than its cause. Ids reach logs only as
// their last 4 characters.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/cards.h"
#include "engine/sdk/network2.h"
#include "engine/sdk/network3.h"
#include "engine/sdk/network4.h"
#include "engine/sdk/test_control.h"
#include "support/temp_dir.h"

namespace {
using namespace eng;
using namespace eng::sdk;

constexpr int kLoadFrames = 30;     // 0.5 s of 1/60 s frames
constexpr int kRewardFrames = 180;  // 3 s

const std::string kId2 = "ca-app-pub-0000000000000000/1111112222";
const std::string kId3 = "3330001234567";
const std::string kId4 = "444444444444444_987654321";

// Every event with the frame it arrived in; each must arrive on the main thread inside a queue
// drain (frame step 6).
class Recorder {
 public:
  // The callback keeps a pointer to this recorder and its own copy of the name, so the recorder
  // must stay alive and in place while events can still be delivered.
  std::function<void()> On(const std::string& name) {
    return [this, name] { Note(name); };
  }
  void Note(const std::string& name) {
    EXPECT_EQ(std::this_thread::get_id(), main_) << name;
    EXPECT_EQ(Runtime::Get().phase, 6) << name << " arrived outside the queue drain";
    events.push_back(name);
    frames.push_back(Time::frameCount());
  }
  // The frame an event arrived in, -1 when it did not.
  int64_t FrameOf(const std::string& name) const {
    // Returns the first match, so an event that came twice reports its earlier frame; tests that
    // care about repeats compare the whole events list instead.
    for (size_t i = 0; i < events.size(); ++i)
      if (events[i] == name) return frames[i];
    return -1;
  }
  // events and frames run in parallel, with entry i of one belonging to entry i of the other, so a
  // test that clears one must clear both.
  std::vector<std::string> events;
  std::vector<int64_t> frames;

 private:
  // Taken when the recorder is built, so it has to be built on the thread that runs the frames.
  std::thread::id main_ = std::this_thread::get_id();
};

class AdsTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(""); }
  void TearDown() override { Runtime::Destroy(); }
  // Replaces the running runtime, so a test can call it again to begin afresh with other data. The
  // first frame is run here, before the test takes any frame number.
  void Start(const std::string& dataDir) {
    Runtime::Destroy();
    RuntimeOptions o;
    o.dataDir = dataDir;
    Runtime::Create(o);
    Runtime::Get().Frame();
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Runtime::Get().Frame();
  }
  static int64_t Frame() { return Time::frameCount(); }

  // Failures are noted with their text, such as "failed:No fill", so one string comparison checks
  // both the event and its reason. The lambdas refer to rec, which callers therefore declare
  // before the ad.
  std::shared_ptr<network2::InterstitialAd> Interstitial2(Recorder& rec) {
    auto ad = network2::InterstitialAd::Create(kId2);
    ad->loaded.Add(rec.On("loaded"));
    ad->failedToLoad.Add([&rec](std::string e) { rec.Note("failed:" + e); });
    ad->opening.Add(rec.On("opening"));
    ad->closed.Add(rec.On("closed"));
    return ad;
  }
};

TEST_F(AdsTest, LoadsAnswerAfterHalfASecondAsSet) {
  struct Row {
    AdFill fill;
    std::string event;  // "" for silence
  };
  const Row rows[] = {{AdFill::Fill, "loaded"},
                      {AdFill::NoFill, "failed:No fill"},
                      {AdFill::Fail, "failed:Network error"},
                      {AdFill::Silence, ""}};
  for (const Row& r : rows) {
    SCOPED_TRACE(ToString(r.fill));
    TestControl::SetAdFill(2, r.fill);
    Recorder rec;
    auto ad = Interstitial2(rec);
    ad->Load();
    const int64_t asked = Frame();
    // If this call started a second load, its answer would appear as an extra entry and break the
    // exact comparison of events below.
    ad->Load();  // a second load while one runs changes nothing
    Frames(kLoadFrames);
    EXPECT_TRUE(rec.events.empty());  // not before 0.5 s, and not before the queue drains
    // Far longer than an answer needs, so that silence is really silence and a late or repeated
    // event would be caught.
    Frames(300);
    if (r.event.empty()) {
      EXPECT_TRUE(rec.events.empty());
      EXPECT_FALSE(ad->IsLoaded());
      continue;
    }
    EXPECT_EQ(rec.events, (std::vector<std::string>{r.event}));
    // A load asked for in frame 10 is answered at the end of frame 40 and delivered in frame 41,
    // that is 10 + 30 + 1.
    EXPECT_EQ(rec.FrameOf(r.event), asked + kLoadFrames + 1);
    EXPECT_EQ(ad->IsLoaded(), r.fill == AdFill::Fill);
  }
}

TEST_F(AdsTest, EveryNetworkFollowsItsOwnSetting) {
  TestControl::SetAdFill(2, AdFill::NoFill);
  TestControl::SetAdFill(3, AdFill::Fill);
  TestControl::SetAdFill(4, AdFill::Fail);
  Recorder rec;
  auto a2 = Interstitial2(rec);
  auto a4 = network4::InterstitialAd::Create(kId4);
  // The prefix tells network 4's events from network 2's, as both go to the same recorder.
  a4->failed.Add([&rec](std::string e) { rec.Note("4 failed:" + e); });
  a2->Load();
  a4->Load();
  // Network 3 has no separate load call here: initialising it starts the first load, which is why
  // it is ready 31 frames later.
  network3::Initialize(kId3);
  EXPECT_FALSE(network3::IsReady());
  Frames(kLoadFrames + 1);
  EXPECT_EQ(rec.events, (std::vector<std::string>{"failed:No fill", "4 failed:Network error"}));
  EXPECT_TRUE(network3::IsReady("rewardedVideo"));
  // A number that belongs to no network reads as Fill.
  EXPECT_EQ(TestControl::adFill(7), AdFill::Fill);
}

TEST_F(AdsTest, AShownInterstitialOpensACardAndClosesThroughTheQueue) {
  Recorder rec;
  auto ad = Interstitial2(rec);
  ad->Load();
  Frames(kLoadFrames + 1);
  ASSERT_TRUE(ad->IsLoaded());
  // Drops the "loaded" event, so that the checks below see just what showing and closing raise.
  rec.events.clear();
  rec.frames.clear();

  EXPECT_TRUE(ad->Show());
  EXPECT_TRUE(rec.events.empty());  // not inside the call
  EXPECT_EQ(TestControl::CardTitle(), "Test ad: network 2 interstitial");
  EXPECT_TRUE(Cards::ButtonRect("Close").has_value());
  const int64_t shown = Frame();
  Frames(2);
  EXPECT_EQ(rec.FrameOf("opening"), shown + 2);  // posted at the end of the next frame
  EXPECT_FALSE(ad->IsLoaded());
  EXPECT_FALSE(ad->Show());  // one show per load

  // Clicking Close where it is drawn.
  Rect close = *Cards::ButtonRect("Close");
  // A click takes two frames, one with the button down and one with it up, so that the input code
  // sees both the press and the release.
  Input::SimulateMousePosition(close.center());
  Input::SimulateMouseButton(0, true);
  Frames(1);
  Input::SimulateMouseButton(0, false);
  Frames(1);
  // The card is already gone in the frame of the release, but the event is still waiting in the
  // queue and arrives one frame later.
  const int64_t closed = Frame();
  EXPECT_FALSE(Cards::AnyShown());
  EXPECT_EQ(rec.FrameOf("closed"), -1);
  Frames(1);
  EXPECT_EQ(rec.FrameOf("closed"), closed + 1);
  EXPECT_EQ(rec.events, (std::vector<std::string>{"opening", "closed"}));
}

TEST_F(AdsTest, RewardedVideosRewardAfterTheCountdownOnly) {
  struct Row {
    int closeAfterFrames;
    bool rewarded;
  };
  // The countdown is 180 frames. Closing after 185 is past it and earns the reward; closing after
  // 150 leaves half a second and must not.
  for (const Row& r : {Row{kRewardFrames + 5, true}, Row{kRewardFrames - 30, false}}) {
    SCOPED_TRACE(r.closeAfterFrames);
    Start("");
    auto ad = network2::RewardedAd::Instance();
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad, network2::RewardedAd::Instance());
    Recorder rec;
    ad->loaded.Add(rec.On("loaded"));
    ad->opening.Add(rec.On("opening"));
    ad->started.Add(rec.On("started"));
    ad->rewarded.Add([&rec](std::string type, double amount) {
      EXPECT_EQ(type, "Reward");
      EXPECT_EQ(amount, 1.0);
      rec.Note("rewarded");
    });
    ad->closed.Add(rec.On("closed"));
    // The shared rewarded ad gets its id with each load, unlike an interstitial, which gets it
    // when it is created.
    ad->Load(kId2);
    Frames(kLoadFrames + 1);
    ASSERT_TRUE(ad->Show());
    Frames(1);
    auto lines = Cards::Top()->View(Runtime::Get().clock().Now()).lines;
    EXPECT_EQ(lines.back(), "Reward in 3 s");
    // One frame has already run since Show, hence the minus one. After 150 frames 2.5 s have
    // passed and the 0.5 s left is shown rounded up, as "Reward in 1 s".
    Frames(r.closeAfterFrames - 1);
    lines = Cards::Top()->View(Runtime::Get().clock().Now()).lines;
    EXPECT_EQ(lines.back(), r.rewarded ? "Reward earned" : "Reward in 1 s");
    ASSERT_TRUE(TestControl::PressCardButton("Close"));
    // Longer than the 30 frames that were left on the countdown of the card closed early, so a
    // countdown still running after the close would show up as a reward.
    Frames(400);
    if (r.rewarded)
      EXPECT_EQ(rec.events, (std::vector<std::string>{"loaded", "opening", "started", "rewarded", "closed"}));
    else
      EXPECT_EQ(rec.events, (std::vector<std::string>{"loaded", "opening", "started", "closed"}));
  }
}

TEST_F(AdsTest, ShowBeforeALoadFinishedFailsOnEveryNetwork) {
  // Silence keeps a load pending for as long as the test runs, which gives a steady "still
  // loading" state to call Show in.
  TestControl::SetAdFill(2, AdFill::Silence);
  TestControl::SetAdFill(3, AdFill::Silence);
  Recorder rec;
  auto a2 = Interstitial2(rec);
  EXPECT_FALSE(a2->Show());  // never loaded
  a2->Load();
  EXPECT_FALSE(a2->Show());  // still loading
  auto r2 = network2::RewardedAd::Instance();
  EXPECT_FALSE(r2->Show());
  auto a4 = network4::RewardedVideoAd::Create(kId4);
  a4->impression.Add(rec.On("4 impression"));
  EXPECT_FALSE(a4->Show());

  std::vector<network3::ShowResult> results;
  // Networks 2 and 4 refuse by returning false, but network 3 tells its caller through the
  // callback. Even an immediate failure goes through the queue, so the callback has not run when
  // Show returns.
  network3::Show("video", [&](network3::ShowResult r) {
    rec.Note("3 result");
    results.push_back(r);
  });  // not initialised
  network3::Initialize(kId3);
  network3::Show("video", [&](network3::ShowResult r) {
    rec.Note("3 result");
    results.push_back(r);
  });                            // not ready
  EXPECT_TRUE(results.empty());  // never inside the call
  Frames(3);
  EXPECT_EQ(results, (std::vector<network3::ShowResult>{network3::ShowResult::Failed, network3::ShowResult::Failed}));
  EXPECT_EQ(rec.events, (std::vector<std::string>{"3 result", "3 result"}));
  EXPECT_FALSE(Cards::AnyShown());
}

TEST_F(AdsTest, Network3ResultsFollowTheCountdownAndItLoadsAgainAfterEachShow) {
  network3::Initialize(kId3);
  EXPECT_TRUE(network3::IsInitialized());
  EXPECT_TRUE(network3::IsSupported());
  Frames(kLoadFrames + 1);
  ASSERT_TRUE(network3::IsReady("rewardedVideo"));
  struct Row {
    int framesShown;
    network3::ShowResult result;
  };
  // 181 frames are just past the 180 of the countdown and give Finished; 10 frames are well short
  // of it and give Skipped.
  for (const Row& r :
       {Row{kRewardFrames + 1, network3::ShowResult::Finished}, Row{10, network3::ShowResult::Skipped}}) {
    SCOPED_TRACE(r.framesShown);
    std::vector<network3::ShowResult> results;
    network3::Show("rewardedVideo", [&](network3::ShowResult res) { results.push_back(res); });
    EXPECT_FALSE(network3::IsReady());
    Frames(r.framesShown);
    ASSERT_TRUE(TestControl::PressCardButton("Close"));
    Frames(2);
    EXPECT_EQ(results, (std::vector<network3::ShowResult>{r.result}));
    Frames(kLoadFrames + 1);
    EXPECT_TRUE(network3::IsReady());  // loaded again after the show
  }
  // No fill: not ready; once it fills, asking starts another load.
  std::vector<network3::ShowResult> results;
  network3::Show("video", [&](network3::ShowResult res) { results.push_back(res); });
  TestControl::PressCardButton("Close");
  // Set before another frame runs, so the load that follows the show is answered with no fill.
  TestControl::SetAdFill(3, AdFill::NoFill);
  // The load must have been answered before the setting goes back to Fill on the next line, and 35
  // frames cover the 31 an answer takes.
  Frames(kLoadFrames + 5);  // the load after the show found no fill
  TestControl::SetAdFill(3, AdFill::Fill);
  EXPECT_FALSE(network3::IsReady());  // no ad; asking starts a load
  Frames(kLoadFrames + 1);
  EXPECT_TRUE(network3::IsReady());
}

TEST_F(AdsTest, Network4RaisesImpressionClickAndClosedWhileItsOwnerLives) {
  Recorder rec;
  auto ad = network4::InterstitialAd::Create(kId4);
  // These four events take no argument, so pointers to members let one loop subscribe to them. The
  // order of this list proves nothing; the order of arrival is checked below.
  for (auto [event, name] : {std::pair{&network4::Ad::loaded, "loaded"},
                             {&network4::Ad::impression, "impression"},
                             {&network4::Ad::click, "click"},
                             {&network4::Ad::closed, "closed"}})
    ((*ad).*event).Add(rec.On(name));
  GameObject* owner = GameObject::Create("AdOwner");
  ad->Register(owner);
  ad->Load();
  Frames(kLoadFrames + 1);
  ASSERT_TRUE(ad->IsLoaded());
  ASSERT_TRUE(ad->Show());
  Frames(2);
  // Presses the card itself and not a button. That counts as a click and leaves the card open,
  // since Close can still be pressed afterwards.
  EXPECT_TRUE(TestControl::PressCard());
  Frames(2);
  EXPECT_TRUE(TestControl::PressCardButton("Close"));
  Frames(2);
  EXPECT_EQ(rec.events, (std::vector<std::string>{"loaded", "impression", "click", "closed"}));

  // Once the owner is gone nothing more arrives.
  ad->Load();
  // The owner goes while the load is running. The load still finishes and IsLoaded turns true, but
  // its "loaded" event is held back, so the count stays at 4.
  Object::Destroy(owner);
  Frames(kLoadFrames + 2);
  EXPECT_TRUE(ad->IsLoaded());
  EXPECT_EQ(rec.events.size(), 4u);
}

TEST_F(AdsTest, ADestroyedAdRaisesNothingMore) {
  Recorder rec;
  auto a2 = Interstitial2(rec);
  a2->Load();
  Frames(kLoadFrames);  // the answer is posted at the end of this frame
  // The answer is already in the queue and would be delivered in the next frame, so Destroy has to
  // stop an event that was posted before it, not just later ones.
  a2->Destroy();
  auto a4 = network4::RewardedVideoAd::Create(kId4);
  a4->loaded.Add(rec.On("4 loaded"));
  a4->closed.Add(rec.On("4 closed"));
  a4->Load();
  Frames(kLoadFrames + 1);
  ASSERT_TRUE(a4->Show());
  // Disposing of the ad takes its card down without a "closed" event, and the Load after it raises
  // nothing either.
  a4->Dispose();
  EXPECT_FALSE(Cards::AnyShown());  // its card went with it
  a4->Load();
  Frames(kLoadFrames + 5);
  EXPECT_EQ(rec.events, (std::vector<std::string>{"4 loaded"}));
}

TEST_F(AdsTest, IdsReachLogsOnlyAsTheirLastFourCharacters) {
  LogCapture log;
  network2::Initialize(kId2);
  Recorder rec;
  auto a2 = Interstitial2(rec);
  a2->Load();
  network2::RewardedAd::Instance()->Load(kId2);
  network3::Initialize(kId3);
  auto a4 = network4::InterstitialAd::Create(kId4);
  a4->Load();
  Frames(kLoadFrames + 1);
  a2->Show();
  Frames(1);
  TestControl::PressCardButton("Close");
  network3::Show("video", nullptr);
  Frames(1);
  TestControl::PressCardButton("Close");
  Frames(2);
  // Without entries the loop below would pass without checking anything.
  ASSERT_FALSE(log.Entries().empty());
  EXPECT_GE(log.Count("\u20262222"), 3);
  EXPECT_GE(log.Count("\u20264567"), 2);
  EXPECT_GE(log.Count("\u20264321"), 2);
  for (const LogEntry& e : log.Entries())
    for (const std::string& id : {kId2, kId3, kId4}) {
      SCOPED_TRACE(e.message);
      // Looks for the last five characters, one more than may be shown. For kId2 that is "12222",
      // which finds any longer tail of the id as well as the whole id.
      EXPECT_EQ(e.message.find(id.substr(id.size() - 5)), std::string::npos);
    }
}

// SetUp of the base has already started a runtime without this directory; each row starts its own
// on it. TearDown runs before the members are destroyed, so the runtime is gone before dir_ is.
class ServicesFileTest : public AdsTest {
 protected:
  // The temporary stream closes at the end of the statement, so the text is complete on disk
  // before anything reads it.
  void Write(const std::string& text) { std::ofstream(dir_ / "services.json") << text; }
  TempDir dir_;
};

TEST_F(ServicesFileTest, TheAdsSectionSetsEachNetwork) {
  using F = AdFill;
  struct Row {
    std::string file;  // "" for no file
    F n2, n3, n4;
    std::string warning;
  };
  // A bad value costs only its own network: "maybe" leaves network 2 on Fill while "nofill" beside
  // it still reaches network 4. A file that does not parse is dropped whole, so the "nofill" in
  // the truncated row has no effect.
  const Row rows[] = {
      {"", F::Fill, F::Fill, F::Fill, ""},
      {R"({"ads": {"network2": "nofill", "network3": "silence", "network4": "fail"}})", F::NoFill, F::Silence, F::Fail,
       ""},
      {R"({"ads": {"network3": "fail"}, "signin": {"result": "cancel"}})", F::Fill, F::Fail, F::Fill, ""},
      {R"({"ads": {"network2": "maybe", "network4": "nofill"}})", F::Fill, F::Fill, F::NoFill,
       "network2 must be fill, nofill, silence or fail"},
      {R"({"ads": {"network2": 3}})", F::Fill, F::Fill, F::Fill, "network2 must be fill, nofill, silence or fail"},
      {R"({"ads": {"network9": "nofill", "network3": "nofill"}})", F::Fill, F::NoFill, F::Fill,
       "unknown network \"network9\""},
      {R"({"ads": ["nofill"]})", F::Fill, F::Fill, F::Fill, "ads must be an object"},
      {R"({"ads": {"network2": "nofill")", F::Fill, F::Fill, F::Fill, "services.json: not valid JSON"},
      {R"([1, 2])", F::Fill, F::Fill, F::Fill, "not a JSON object"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.file);
    // Removed first so that the row without a file does not find one from elsewhere.
    std::filesystem::remove(dir_ / "services.json");
    if (!r.file.empty()) Write(r.file);
    // The capture must be in place before Start, which may already read the file and log the
    // warning.
    LogCapture log;
    Start(dir_.path());
    EXPECT_EQ(TestControl::adFill(2), r.n2);
    EXPECT_EQ(TestControl::adFill(3), r.n3);
    EXPECT_EQ(TestControl::adFill(4), r.n4);
    if (r.warning.empty())
      EXPECT_EQ(log.Count(LogLevel::Warning, "services.json"), 0);
    else
      EXPECT_EQ(log.Count(LogLevel::Warning, r.warning), 1);
  }
  // Read again on request.
  Write(R"({"ads": {"network4": "silence"}})");
  // Takes up the changed file while the runtime keeps running, without another Start.
  TestControl::ReloadSettings();
  EXPECT_EQ(TestControl::adFill(4), F::Silence);
}

}  // namespace
