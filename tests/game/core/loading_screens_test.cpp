// The loading screens' spinners and growing dots, and the keep-alive component.
#include "engine/render/text_mesh.h"
#include "game/core/DontDestroy.h"
#include "game/core/MorvaneLoading.h"
#include "game/core/loadRotater.h"
#include "game/game_test_support.h"

namespace gametest {
namespace {

// Time advances 0.05 s a frame, so the tests can step through the delays of the dots and fades
// with RunFor and read the texts, angles and alphas in between.
class LoadingScreensTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    SetDelta(0.05);
  }
  // A spinner of kind T whose text and pictures are set before it wakes, as a scene sets them.
  template <class T, class Setup>
  static T* Screen(Setup setup) {
    GameObject* g = GameObject::Create("Loading");
    g->SetActive(false);
    auto* screen = g->AddComponent<T>();
    screen->loadingTxt = GameObject::Create("LoadingText")->AddComponent<TextMesh>();
    setup(screen);
    g->SetActive(true);
    return screen;
  }
  static GameObject* Picture(const char* name) {
    GameObject* g = GameObject::Create(name);
    g->AddComponent<TextMesh>()->text = "#";  // any colour target will do
    return g;
  }
  static float Alpha(const GameObject* g) { return g->GetComponent<TextMesh>()->GetTargetColor().a; }
};

TEST_F(LoadingScreensTest, DotsGrowEveryHalfSecondAndStartOverPastTenCharacters) {
  const std::pair<const char*, const char*> steps[] = {
      {"Loading.", "Loading.."}, {"Loading..", "Loading..."}, {"Loading...", "Loading."}, {"", "."}};
  // "Loading..." is exactly ten characters long, so one more dot would pass the limit and the text
  // goes back to "Loading.". An empty text simply gets its first dot.
  for (auto [from, to] : steps) EXPECT_EQ(loadRotater::NextDots(from), to) << from;

  // No background is set here, and the spinner has to run without one.
  auto* spinner = Screen<loadRotater>([](loadRotater*) {});
  TextMesh* text = spinner->loadingTxt.Get();
  EXPECT_EQ(text->text, "Loading.");
  // The first dot is added at about 1 s and the next ones every 0.5 s. The samples lie 0.1 s off
  // those moments, so a frame of 0.05 s more or less does not change the result.
  const std::pair<float, const char*> timeline[] = {
      {0.9f, "Loading."}, {1.1f, "Loading.."}, {1.6f, "Loading..."}, {2.1f, "Loading."}, {2.6f, "Loading.."}};
  for (auto [at, expected] : timeline) {
    // The table holds absolute times while RunFor takes a duration, so the time already passed is
    // subtracted.
    RunFor(at - Time::time());
    EXPECT_EQ(text->text, expected) << "at " << at;
  }
}

TEST_F(LoadingScreensTest, SpinnersTurnThreeDegreesAFrame) {
  auto* spinner = Screen<loadRotater>([](loadRotater*) {});
  auto* splash = Screen<MorvaneLoading>([](MorvaneLoading*) {});
  Frames(10);
  // Ten frames of 3 degrees turn the picture by -30, which eulerAngles reports as 330. The
  // tolerance takes up the rounding of the rotation.
  EXPECT_NEAR(spinner->transform()->eulerAngles().z, 330, 1e-3);
  EXPECT_NEAR(splash->transform()->eulerAngles().z, 330, 1e-3);
}

TEST_F(LoadingScreensTest, BackgroundAndLogoFadeInAfterTheirDelaysAndTheBadgeFadesOut) {
  // The pictures are visible when made, so an alpha of 0 right after the screens wake is the work
  // of the fades.
  GameObject* bg = Picture("Background");
  GameObject* logo = Picture("Logo");
  GameObject* badge = Picture("StoreBadge");
  Screen<loadRotater>([&](loadRotater* s) { s->bg = bg; });
  auto* splash = Screen<MorvaneLoading>([&](MorvaneLoading* s) {
    s->morvanelogo = logo;
    s->plystore = badge;
  });
  EXPECT_EQ(Alpha(bg), 0);  // faded from 0 ...
  EXPECT_EQ(Alpha(logo), 0);
  RunFor(1.6f);
  EXPECT_EQ(Alpha(badge), 0);  // gone after 1.5 s
  EXPECT_EQ(Alpha(logo), 0);   // still waiting out its 2 s delay
  // This brings the time to 1.6 + 2.5 = 4.1 s, just past the end of the later fade.
  RunFor(2.5f);
  EXPECT_EQ(Alpha(bg), 1);    // ... to where it was, by 3 s
  EXPECT_EQ(Alpha(logo), 1);  // by 4 s
  EXPECT_EQ(splash->loadingTxt->text.rfind("Loading.", 0), 0u);
}

TEST_F(LoadingScreensTest, KeepAliveMovesItsObjectIntoThePersistentScene) {
  GameObject* hub = GameObject::Create("AdManager");
  hub->AddComponent<DontDestroy>();
  EXPECT_EQ(hub->ownScene(), &Runtime::Get().persistentScene());
  // A scene change drops what belongs to the old scene, so finding the object afterwards shows
  // that the move protects it.
  NextScene();
  EXPECT_NE(GameObject::Find("AdManager"), nullptr);
}

}  // namespace
}  // namespace gametest
