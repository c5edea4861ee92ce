/*
 * Drives the editor's tutorial helper on a hand-built canvas and checks what it leaves on the
 * screen: locked buttons, help pictures, arrow angles and the move to the menu scene. MakeTutorial
 * builds the objects and hands them to the component; the tests then let time run through the
 * opening or call Nexthelp, ShowHelp and gotoEditor directly. The tutorial's progress sits in
 * static fields, which outlast a canvas, so the tests set the ones they depend on themselves. The
 * last test needs no canvas and follows the tutorial flag from TutorialCheck to the body trigger.
 */
#include "editor_test_support.h"
#include "engine/core/mathf.h"
#include "engine/core/scene_manager.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/gui_element.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "game/classic/editor/TutSprite.h"
#include "game/classic/ride/BodyTriggerCs.h"
#include "game/core/loading.h"

namespace editortest {
namespace {

// The pointers belong to the latest MakeTutorial call. Once root_ has been destroyed they must not
// be used until the next call has filled them again.
class TutorialTest : public EditorTest {
 protected:
  static GameObject* ButtonObject(const std::string& name, Transform* parent = nullptr) {
    GameObject* g = GameObject::Create(name);
    if (parent) g->transform()->SetParent(parent, false);
    g->AddComponent<Button>();
    return g;
  }
  static bool On(GameObject* g) { return g->GetComponent<Button>()->enabled(); }

  // The editor canvas as the scene lays it out: five main buttons, the piece list with three
  // piece buttons and a header, the help panel with seven pictures, the arrow and the ok button.
  Tutorialhelp* MakeTutorial() {
    root_ = GameObject::Create("Canvas");
    // The root stays inactive while the references are filled in, so the component starts with a
    // complete set when the root is activated at the end.
    root_->SetActive(false);
    Transform* r = root_->transform();
    auto* t = root_->AddComponent<Tutorialhelp>();
    list_ = GameObject::Create("Inventorylist");
    list_->transform()->SetParent(r, false);
    list_->AddComponent<ScrollRect>();
    GameObject* par = GameObject::Create("Objlistpar");
    par->transform()->SetParent(list_->transform(), false);
    // Appends rather than replaces: a test that builds a second canvas has to clear pieces_ first,
    // or the old canvas's three buttons stay in the list.
    for (int i = 0; i < 3; ++i) pieces_.push_back(ButtonObject("InventoryObj", par->transform()));
    header_ = ButtonObject("Header", par->transform());
    t->Objlistpar = par;
    t->Inventorylist = list_;
    t->Inventorybtn = main_[0] = ButtonObject("Inventorybtn", r);
    t->Snapbtn = main_[1] = ButtonObject("Snapbtn", r);
    t->Themebtn = main_[2] = ButtonObject("Themebtn", r);
    t->Endpointbtn = main_[3] = ButtonObject("Endpointbtn", r);
    t->Testlevelbtn = main_[4] = ButtonObject("Testlevelbtn", r);
    t->Startpointbtn = ButtonObject("Startpointbtn", r);
    holder_ = GameObject::Create("HelpHolder");
    holder_->transform()->SetParent(r, false);
    images_ = GameObject::Create("Help_images");
    images_->transform()->SetParent(holder_->transform(), false);
    image_ = images_->AddComponent<Image>();
    auto* sprites = images_->AddComponent<TutSprite>();
    // Seven separate sprites, so that comparing pointers is enough to tell which picture is shown.
    for (int i = 0; i < 7; ++i) sprites->tutImages.push_back(std::make_shared<Sprite>());
    arrow_ = GameObject::Create("Arrow");
    arrow_->transform()->SetParent(holder_->transform(), false);
    ok_ = ButtonObject("okBtn", holder_->transform());
    ok_->SetActive(false);
    t->HelpHolder = holder_;
    t->Help_images = images_;
    t->Arrow = arrow_;
    t->okBtn = ok_;
    root_->SetActive(true);
    Frames(1);
    return t;
  }
  // Pictures count from 1, so Picture(3) is tutImages[2]; k has to lie between 1 and 7.
  Sprite* Picture(int k) { return images_->GetComponent<TutSprite>()->tutImages[static_cast<size_t>(k - 1)].get(); }
  float ArrowAngle() const { return arrow_->transform()->localEulerAngles().z; }

  GameObject *root_ = nullptr, *list_ = nullptr, *header_ = nullptr, *holder_ = nullptr, *images_ = nullptr,
             *arrow_ = nullptr, *ok_ = nullptr;
  Image* image_ = nullptr;
  // In the order Inventory, Snap, Theme, Endpoint, Testlevel. Startpointbtn is not among them, so
  // loops over main_ say nothing about it.
  GameObject* main_[5] = {};
  std::vector<GameObject*> pieces_;
};

TEST_F(TutorialTest, OpeningLocksShowsPictureOneAndStopsTheList) {
  // A value other than 0, so that the check after the build proves a reset.
  Tutorialhelp::Helpcount = 5;
  MakeTutorial();
  EXPECT_EQ(Tutorialhelp::Helpcount, 0);
  EXPECT_FALSE(holder_->activeSelf());
  EXPECT_FALSE(images_->activeSelf());
  for (GameObject* b : main_) EXPECT_TRUE(On(b));
  // The locks and picture 1 come with a delay: one frame after the build all the buttons are still
  // on, and just past one second they are off.
  RunUntil(1.01f);
  for (GameObject* b : main_) EXPECT_FALSE(On(b)) << b->name;
  for (GameObject* p : pieces_) EXPECT_TRUE(On(p));
  // The header shares its parent with the pieces, so the lock has to tell them apart instead of
  // switching off everything under Objlistpar.
  EXPECT_FALSE(On(header_));
  EXPECT_TRUE(holder_->activeSelf());
  EXPECT_TRUE(images_->activeSelf());
  EXPECT_EQ(image_->sprite.get(), Picture(1));
  EXPECT_TRUE(arrow_->activeSelf());
  EXPECT_EQ(arrow_->transform()->localPosition(), Vector3(-579, 72, 0));
  EXPECT_NEAR(ArrowAngle(), 180, 1e-3);
  EXPECT_TRUE(list_->GetComponent<ScrollRect>()->enabled());
  RunUntil(2.01f);
  EXPECT_FALSE(list_->GetComponent<ScrollRect>()->enabled());
}

TEST_F(TutorialTest, StepButtonFollowsItsTableForEveryCount) {
  struct Row {
    int count;
    bool holderAtOnce;    // the help panel right after the call
    int pictureAfter;     // the picture shown 0.5 s later (0: unchanged)
    Vector3 imagesAfter;  // Help_images' local position then
    int helpNum;
    bool ok;
  };
  // Row 2, for example: the call closes the panel, and half a second later it is open again with
  // picture 2 at (-401, 119) and HelpNum 2. Row 7 closes it too and moves HelpNum to 6, but sets
  // no picture.
  const Row rows[] = {
      {0, true, 0, {0, 0, 0}, 0, false}, {1, false, 0, {0, 0, 0}, 0, false}, {2, false, 2, {-401, 119, 0}, 2, false},
      {3, true, 2, {0, 0, 0}, 2, false}, {4, true, 3, {7, 8, 0}, 3, false},  {5, true, 4, {7, 8, 0}, 4, false},
      {6, true, 5, {0, 0, 0}, 5, false}, {7, false, 0, {0, 0, 0}, 6, false}, {8, true, 7, {7, 8, 0}, 7, true},
      {9, true, 0, {0, 0, 0}, 0, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.count);
    Tutorialhelp::HelpMode = false;  // no opening locks: the table alone
    Tutorialhelp* t = MakeTutorial();
    // Opened by hand, so that a false in holderAtOnce shows that Nexthelp itself closed the panel.
    holder_->SetActive(true);
    Tutorialhelp::HelpNum = 0;
    // Recognisable values: the rows that expect (7, 8, 0) are the ones where Help_images is placed
    // from these two statics.
    Tutorialhelp::Xpos = 7;
    Tutorialhelp::Ypos = 8;
    // Set after the build, because the opening puts the count back to 0.
    Tutorialhelp::Helpcount = r.count;
    eng::LogCapture log;
    t->Nexthelp();
    EXPECT_EQ(log.Count("help count " + std::to_string(r.count)), 1);
    EXPECT_EQ(holder_->activeSelf(), r.holderAtOnce);
    RunFor(0.52f);
    EXPECT_EQ(Tutorialhelp::HelpNum, r.helpNum);
    if (r.pictureAfter) {
      EXPECT_TRUE(holder_->activeSelf());
      EXPECT_EQ(image_->sprite.get(), Picture(r.pictureAfter));
      EXPECT_FALSE(arrow_->activeSelf());
    } else {
      EXPECT_EQ(image_->sprite, nullptr);
    }
    EXPECT_EQ(images_->transform()->localPosition(), r.imagesAfter);
    EXPECT_EQ(ok_->activeSelf(), r.ok);
    // The frame lets the destruction take effect before the next row builds its own canvas under
    // the same names.
    Object::Destroy(root_);
    Frames(1);
    pieces_.clear();
  }
}

TEST_F(TutorialTest, ArrowDirectionsAndPictureNumbers) {
  Tutorialhelp::HelpMode = false;
  Tutorialhelp* t = MakeTutorial();
  struct Row {
    int direction;
    bool arrow;
    float angle;
    bool imagesMoved;
  };
  // Directions 0 to 3 turn the arrow; the others listed hide it, and 5 moves the picture to the
  // given point as well. The hidden arrow still receives the position.
  const Row rows[] = {{0, true, 180, false}, {1, true, 90, false}, {2, true, 0, false}, {3, true, 270, false},
                      {4, false, 0, false},  {5, false, 0, true},  {7, false, 0, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.direction);
    images_->transform()->SetLocalPosition({0, 0, 0});
    t->ShowHelp(3, 10, 20, r.direction);
    EXPECT_EQ(arrow_->activeSelf(), r.arrow);
    EXPECT_EQ(arrow_->transform()->localPosition(), Vector3(10, 20, 0));
    if (r.arrow) {
      // The difference is taken around the circle, so an angle of 359.9999 counts as 0.
      EXPECT_NEAR(Mathf::DeltaAngle(ArrowAngle(), r.angle), 0, 1e-3);
    }
    EXPECT_EQ(images_->transform()->localPosition(), r.imagesMoved ? Vector3(10, 20, 0) : Vector3(0, 0, 0));
    EXPECT_EQ(image_->sprite.get(), Picture(3));
  }
  for (int outside : {0, 8}) {
    SCOPED_TRACE(outside);
    eng::LogCapture log;
    t->ShowHelp(outside, 0, 0, 4);
    EXPECT_EQ(log.Count(LogLevel::Error, "no help picture " + std::to_string(outside)), 1);
    // A number outside 1 to 7 is logged and leaves the last valid picture in place.
    EXPECT_EQ(image_->sprite.get(), Picture(3));
  }
}

// Leaving starts the menu's load, which replaces the scene: one test per case.
TEST_F(TutorialTest, LeavingOpensTheMenuAtPageTwo) {
  Tutorialhelp* t = MakeTutorial();
  t->gotoEditor();
  EXPECT_EQ(MenuSession::startwithPage, 2);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(loading::asyncSceneName, "MENU_VELTRANO");
  // The target's name is recorded at once, but the scene changes some frames later, hence the
  // bounded wait.
  ASSERT_TRUE(FramesUntil([] { return SceneManager::GetActiveScene().name == "MENU_VELTRANO"; }, 50));
}

TEST_F(TutorialTest, LeavingWhilePausedResumesFirst) {
  Tutorialhelp* t = MakeTutorial();
  // Sets up a pause by hand in its three parts, the flag, the time scale and the volume;
  // gotoEditor has to undo each of them.
  Editortarget::ispaused = true;
  Time::SetTimeScale(0);
  AudioListener::SetVolume(0);
  t->gotoEditor();
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(AudioListener::volume(), 1);
  EXPECT_FALSE(Editortarget::ispaused);
  EXPECT_EQ(loading::asyncSceneName, "MENU_VELTRANO");
  ASSERT_TRUE(FramesUntil([] { return SceneManager::GetActiveScene().name == "MENU_VELTRANO"; }, 50));
}

TEST_F(TutorialTest, EveryOpeningRerunsTheTutorial) {
  MakeTutorial();
  RunUntil(2.1f);
  Tutorialhelp::Helpcount = 4;
  Object::Destroy(root_);
  Frames(1);
  pieces_.clear();
  MakeTutorial();
  EXPECT_EQ(Tutorialhelp::Helpcount, 0);
  EXPECT_TRUE(On(main_[0]));
  // Counted from now, since the clock has already passed the first opening's times.
  RunFor(1.01f);
  EXPECT_FALSE(On(main_[0]));
  EXPECT_EQ(image_->sprite.get(), Picture(1));
  EXPECT_TRUE(Tutorialhelp::HelpMode);
}

// The tutorial's flag is one value: set by TutorialCheck when it starts, it is what the rider's
// body trigger reads at the level's end, which then shows the tutorial's completion panel instead
// of taking the controls away.
TEST_F(TutorialTest, TheBodyTriggerSeesTheTutorialThatTutorialCheckStarted) {
  GameObject::Create("TutorialCheck")->AddComponent<TutorialCheck>();
  GameObject* controls = GameObject::Create("Controls");
  GameObject* accel = GameObject::Create("Accel");
  accel->transform()->SetParent(controls->transform(), false);
  auto* accelTexture = accel->AddComponent<GuiTexture>();
  GameObject* panel = GameObject::Create("tutorcompleteimage");
  auto* rider = GameObject::Create("body trigger")->AddComponent<BodyTriggerCs>();
  Frames(1);
  ASSERT_TRUE(TutorialCheck::inTutorialMoode);
  EXPECT_TRUE(ClassicLevelSession::inTutorialMoode);
  eng::LogCapture log;
  // Called directly, so the ending is tested without a ride or a collision.
  rider->Levelcomplete();
  EXPECT_EQ(log.Count("tut completed 111  True"), 1);
  EXPECT_TRUE(accelTexture->enabled()) << "the tutorial's ending keeps the controls";
  RunFor(1.6f);
  EXPECT_NEAR(panel->transform()->position().y, 0.352613f, 1e-4) << "the completion panel came in";
}

}  // namespace
}  // namespace editortest
