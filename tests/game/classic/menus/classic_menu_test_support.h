/*
 * Gives each classic menu test the same starting state and short helpers that work on objects by
 * name. The fixture resets the statics before the runtime starts and again after it has shut down,
 * so nothing passes from one test to the next. Taps go through simulated input and real frames, so
 * the menus react in their own update. The readers such as Y, Alpha and Text dereference what they
 * look up, so the named object has to exist.
 */
#pragma once
// Shared by the classic menu tests: the runtime fixture on the project's assets with an in-memory
// preference store, legacy GUI objects placed by name, taps at an object's centre, and a reset of
// every static the classic menus keep between scenes.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/io/date_time.h"
#include "engine/io/prefs.h"
#include "engine/tween/tween.h"
#include "engine/ui/gui_element.h"
#include "game/classic/menus/Chapterselection.h"
#include "game/classic/menus/Menu.h"
#include "game/classic/menus/Menu_Orlek.h"
#include "game/classic/ride/biketexturechange.h"
#include "game/core/ClassicLevelSession.h"
#include "game/core/loading.h"
#include "game/ride/LevelsManager.h"
#include "support/runtime_test.h"

namespace classicmenutest {

using namespace eng;

// A static that outlives its scene has to be added here, or its value depends on which test ran
// before.
inline void ResetClassicStatics() {
  Menu::Levelnumber = Menu::bikenumber = Menu::countbike = 1;
  Menu::helmetcount = Menu::jerseycount = Menu::packcount = Menu::paintcount = 1;
  Menu::counthelmet = Menu::countjersey = Menu::countpack = Menu::countpaint = 1;
  Menu::Isdialymode = false;
  Menu_Orlek::morecoinposs = -10;
  Menu_Orlek::InMenuActive = Menu_Orlek::InOptionsActive = Menu_Orlek::canPlayChallenge = false;
  Menu_Orlek::coinsformenu.clear();
  // These refer to objects of a scene, so they are emptied rather than left pointing at a runtime
  // that is gone.
  Menu_Orlek::mee = {};
  Menu_Orlek::Slidercontrol = {};
  timers::displaytimer = {};
  biketexturechange::isbikeclicked = false;
  ClassicLevelSession::isreset = ClassicLevelSession::EditorlevelComplete = ClassicLevelSession::Islevelcompleted =
      false;
  // Sixteen entries, with only the first one open.
  Chapterselection::locks = {false, true, true, true, true, true, true, true,
                             true,  true, true, true, true, true, true, true};
  loading::levelname.clear();
  LevelsManager::levelToLoad = 1;
}

class ClassicMenuTest : public testsupport::RuntimeTest {
 protected:
  void BeforeRuntime() override {
    UseProjectAssets();
    // Comes before the runtime, so objects already find the empty store when they start.
    ASSERT_TRUE(Prefs::OpenInMemory());
    ResetClassicStatics();
  }
  void TearDown() override {
    DateTime::ResetClock();
    RuntimeTest::TearDown();
    // Follows the base teardown, so that whatever the shutdown still writes is reset too.
    ResetClassicStatics();
  }

  static int W() { return rt().options().screenWidth; }
  static int H() { return rt().options().screenHeight; }

  // A legacy screen texture at (x, y) in screen proportions, `w` × `h` of the screen.
  static GuiTexture* Tex(const std::string& name, float x, float y, float w = 0.06f, float h = 0.06f,
                         Transform* parent = nullptr) {
    GameObject* g = GameObject::Create(name);
    if (parent) g->transform()->SetParent(parent, false);
    // The position is absolute even under a parent, whereas the size set next is relative to it.
    g->transform()->SetPosition({x, y, 1});
    g->transform()->SetLocalScale({w, h, 1});
    return g->AddComponent<GuiTexture>();
  }
  static GuiText* Label(const std::string& name, const std::string& text = "") {
    GameObject* g = GameObject::Create(name);
    auto* t = g->AddComponent<GuiText>();
    t->text = text;
    return t;
  }
  static GameObject* Obj(const std::string& name) { return GameObject::Find(name); }
  static Vector2 Centre(const std::string& name) {
    GameObject* g = GameObject::Find(name);
    EXPECT_NE(g, nullptr) << name;
    // A missing name fails the test but lets it go on with the point (0, 0).
    if (!g) return {};
    Rect r = g->GetComponent<GuiElement>()->GetScreenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  // Presses the pointer for one frame at a point and releases it in the next.
  static void TapAt(Vector2 at) {
    Input::SimulateMousePosition(at);
    Input::SimulateMouseButton(0, true);
    Frames();
    Input::SimulateMouseButton(0, false);
    Frames();
  }
  static void Tap(const std::string& name) { TapAt(Centre(name)); }
  // Runs no frame: the caller has to run one before ReleaseAt, or the press is gone before the
  // menus see it.
  static void PressAt(Vector2 at) {
    Input::SimulateMousePosition(at);
    Input::SimulateMouseButton(0, true);
  }
  static void ReleaseAt(Vector2 at) {
    Input::SimulateMousePosition(at);
    Input::SimulateMouseButton(0, false);
  }
  static float Y(const std::string& name) { return Obj(name)->transform()->position().y; }
  static float X(const std::string& name) { return Obj(name)->transform()->position().x; }
  static float Alpha(const std::string& name) { return Obj(name)->GetComponent<GuiElement>()->color.a; }
  static std::string TexName(const std::string& name) {
    auto* t = Obj(name)->GetComponent<GuiTexture>();
    // Empty both without the component and without a texture.
    return t && t->texture ? t->texture->name : "";
  }
  static std::string Text(const std::string& name) { return Obj(name)->GetComponent<GuiText>()->text; }
};

}  // namespace classicmenutest
