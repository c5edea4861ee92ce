#pragma once
// Shared by the level-editor tests: the runtime fixture on the project's assets with one physics
// step per frame, pointer helpers in top-left GUI coordinates, and the editor's shared state put
// back after every test.
#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "game/classic/editor/Editortarget.h"
#include "game/classic/editor/SwipeControlXY.h"
#include "game/classic/editor/TutorialCheck.h"
#include "game/classic/editor/Tutorialhelp.h"
#include "game/classic/editor/snapper.h"
#include "game/classic/ride/Leveltarget.h"
#include "game/classic/ride/Motorcycle_Controller.h"
#include "game/core/ClassicLevelSession.h"
#include "game/core/MenuSession.h"
#include "game/core/MuteMusic.h"
#include "game/core/loading.h"
#include "support/runtime_test.h"

namespace editortest {

using namespace eng;

inline void ResetEditorState() {
  Time::SetTimeScale(1);
  AudioListener::SetVolume(1);
  SwipeControlXY::canClickable = false;
  snapper::iammoving = {};
  Editortarget::ispaused = false;
  Tutorialhelp::HelpMode = true;
  Tutorialhelp::Helpcount = 0;
  Tutorialhelp::Obj = {};
  Tutorialhelp::HelpNum = 0;
  Tutorialhelp::Xpos = Tutorialhelp::Ypos = 0;
  TutorialCheck::inTutorialMoode = false;
  TutorialCheck::HelpCount = 0;
  TutorialCheck::mee = {};
  ClassicLevelSession::Islevelcompleted = false;
  ClassicLevelSession::isfinished = false;
  ClassicLevelSession::UserCreatedLevelComple = false;
  ClassicLevelSession::savepos = {};
  Motorcycle_Controller::crash = false;
  Motorcycle_Controller::isControllable = true;
  MuteMusic::IsMute = false;
  MenuSession::startwithPage = 0;
  Leveltarget::startTime = 0;
  loading::asyncSceneName.clear();
  loading::asyncObject.reset();
}

class EditorTest : public testsupport::RuntimeTest {
 protected:
  void BeforeRuntime() override {
    UseProjectAssets();
    ResetEditorState();
  }
  double FrameDelta() const override { return 0.02; }
  void TearDown() override {
    ResetEditorState();
    RuntimeTest::TearDown();
  }

  static float H() { return static_cast<float>(Screen::height()); }
  // A point given from the top-left corner, as the pointer reports it (bottom-left).
  static Vector2 Px(float x, float yTop) { return Vector2(x, H() - yTop); }

  static void MouseDown(Vector2 at) {
    Input::SimulateMousePosition(at);
    Input::SimulateMouseButton(0, true);
    Frames(1);
  }
  static void MouseTo(Vector2 at) {
    Input::SimulateMousePosition(at);
    Frames(1);
  }
  static void MouseUp(Vector2 at) {
    Input::SimulateMousePosition(at);
    Input::SimulateMouseButton(0, false);
    Frames(1);
  }
};

}  // namespace editortest
