/*
 * Drives the guided steps by switching buttons and a help panel on and off. Start schedules the
 * initial locks by method name, and Nexthelp then acts on the static Helpcount, which it reads but
 * does not advance. Most steps store a picture number and position in statics and let
 * CallAfterDlay pass them to ShowHelp half a second later. The remaining methods lock or unlock
 * single controls or leave for the menu.
 */
#include "game/classic/editor/Tutorialhelp.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "game/classic/editor/Editortarget.h"
#include "game/classic/editor/TutSprite.h"
#include "game/core/MenuSession.h"
#include "game/core/loading.h"

ENG_CLASS(Tutorialhelp, eng::MonoBehaviour)
ENG_FIELD(Objlistpar)
ENG_FIELD(Inventorybtn)
ENG_FIELD(Themebtn)
ENG_FIELD(Inventorylist)
ENG_FIELD(Snapbtn)
ENG_FIELD(Endpointbtn)
ENG_FIELD(Startpointbtn)
ENG_FIELD(Testlevelbtn)
ENG_FIELD(Help_images)
ENG_FIELD(HelpHolder)
ENG_FIELD(Arrow)
ENG_FIELD(okBtn)
ENG_METHOD(Disableallbtns)
ENG_METHOD(Checknow)
ENG_METHOD(Disablescrollbar)
ENG_METHOD(Nexthelp)
ENG_METHOD(CallAfterDlay)
ENG_METHOD(gotoEditor)
ENG_METHOD(Disableobjbutton)
ENG_METHOD(Enableendpoint)
ENG_METHOD(HideRTController)
ENG_METHOD(DisbleStartPoint)
ENG_END()

namespace {

// Switches the Button component, not the object, so a locked control is not deactivated. Unset
// handles and objects without a Button are skipped.
void SetButton(const eng::Handle<eng::GameObject>& go, bool on) {
  if (!go) return;
  if (auto* b = go->GetComponent<eng::Button>()) b->SetEnabled(on);
}

void SetActive(const eng::Handle<eng::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// Visits direct children only; an unset parent counts as having none.
template <class F>
void ForEachChild(const eng::Handle<eng::GameObject>& parent, F f) {
  if (!parent) return;
  eng::Transform* t = parent->transform();
  for (int i = 0; i < t->childCount(); ++i) f(t->GetChild(i)->gameObject());
}

}  // namespace

// The panel is hidden whether or not help mode is on, but the step counter is reset only in help
// mode.
void Tutorialhelp::Awake() {
  SetActive(HelpHolder, false);
  Obj = eng::Handle<Tutorialhelp>(this);
  if (HelpMode) Helpcount = 0;
}

void Tutorialhelp::Start() {
  if (!HelpMode) return;
  SetActive(Help_images, false);
  Invoke("Disablescrollbar", 2);
  // Checknow has to run after Disableallbtns although both are due after one second: the first
  // locks the InventoryObj button and the second unlocks it again.
  Invoke("Disableallbtns", 1);
  Invoke("Checknow", 1);
}

void Tutorialhelp::Disableallbtns() {
  for (const auto* go : {&Inventorybtn, &Snapbtn, &Themebtn, &Endpointbtn, &Testlevelbtn}) SetButton(*go, false);
  ForEachChild(Objlistpar, [](eng::GameObject* child) {
    if (child->name == "InventoryObj") SetButton(child, false);
  });
  ShowHelp(1, -579, 72, 0);
}

// Leaves InventoryObj as the only child of the list whose button works, which steers the player to
// that piece.
void Tutorialhelp::Checknow() {
  ForEachChild(Objlistpar, [](eng::GameObject* child) { SetButton(child, child->name == "InventoryObj"); });
}

void Tutorialhelp::Disablescrollbar() {
  if (!Inventorylist) return;
  if (auto* scroll = Inventorylist->GetComponent<eng::ScrollRect>()) scroll->SetEnabled(false);
}

// Positions carry over between steps: step 4 sets only HelpNum, so picture 3 appears at the (-383,
// 107) stored by step 3, and step 8 reuses the (0, 0) of step 6.
void Tutorialhelp::Nexthelp() {
  eng::Log::Info("help count " + std::to_string(Helpcount), this);
  switch (Helpcount) {
    case 1:
      SetActive(HelpHolder, false);
      break;
    case 2:
      SetActive(HelpHolder, false);
      HelpNum = 2, Xpos = -401, Ypos = 119;
      // The delayed call reads the statics when it fires, so another step taken within the half
      // second changes what it shows.
      Invoke("CallAfterDlay", 0.5f);
      break;
    case 3:
      HelpNum = 2, Xpos = -383, Ypos = 107;
      // Direction 4 neither moves the picture nor shows the arrow; the position stored just above
      // is for the steps that follow.
      ShowHelp(2, 0, 0, 4);
      break;
    case 4:
      HelpNum = 3;
      Invoke("CallAfterDlay", 0.5f);
      break;
    case 5:
      HelpNum = 4;
      Invoke("CallAfterDlay", 0.5f);
      break;
    case 6:
      HelpNum = 5, Xpos = 0, Ypos = 0;
      Invoke("CallAfterDlay", 0.5f);
      break;
    case 7:
      HelpNum = 6;
      SetActive(HelpHolder, false);
      break;
    case 8:
      HelpNum = 7;
      Invoke("CallAfterDlay", 0.5f);
      // The button appears at once, half a second ahead of its picture.
      SetActive(okBtn, true);
      break;
    default:
      break;
  }
}

// The direction decides what the position applies to. Values 0 to 3 show the arrow there, turned
// by the matching angle; 5 moves the picture there instead; any other value leaves the picture in
// place with the arrow hidden.
void Tutorialhelp::ShowHelp(int helpNum, float xpos, float ypos, int direction) {
  SetActive(HelpHolder, true);
  if (Help_images) {
    auto* sprites = Help_images->GetComponent<TutSprite>();
    const int count = sprites ? static_cast<int>(sprites->tutImages.size()) : 0;
    // Pictures are numbered from 1, so helpNum 2 takes element 1. A number outside the list is
    // logged and the panel still opens.
    if (helpNum >= 1 && helpNum <= count) {
      if (auto* image = Help_images->GetComponent<eng::Image>())
        image->sprite = sprites->tutImages[static_cast<size_t>(helpNum - 1)];
    } else {
      eng::Log::Error("Tutorialhelp has no help picture " + std::to_string(helpNum) + " (it has " +
                          std::to_string(count) + "): the current one stays",
                      this);
    }
    Help_images->SetActive(true);
  }
  if (Arrow) {
    Arrow->transform()->SetLocalPosition(eng::Vector3(xpos, ypos, 0));
    // Hidden first so that an arrow from an earlier step does not linger; only directions 0 to 3
    // bring it back.
    Arrow->SetActive(false);
  }
  static constexpr float kArrowAngles[] = {180, 90, 0, 270};
  if (direction >= 0 && direction <= 3) {
    if (Arrow) {
      Arrow->transform()->SetLocalRotation(eng::Quaternion::Euler(0, 0, kArrowAngles[direction]));
      Arrow->SetActive(true);
    }
  } else if (direction == 5) {
    if (Help_images) Help_images->transform()->SetLocalPosition(eng::Vector3(xpos, ypos, 0));
  }
}

void Tutorialhelp::CallAfterDlay() { ShowHelp(HelpNum, static_cast<float>(Xpos), static_cast<float>(Ypos), 5); }

// Despite its name, this loads the menu scene. The start page is stored in a static before the
// load.
void Tutorialhelp::gotoEditor() {
  MenuSession::startwithPage = 2;
  // A paused editor would open the menu with time stopped.
  if (Editortarget::ispaused || eng::Time::timeScale() == 0) Editortarget::Resume();
  loading::LoadTheLevel("MENU_VELTRANO");
}

void Tutorialhelp::Disableobjbutton() {
  ForEachChild(Objlistpar, [](eng::GameObject* child) {
    if (child->name == "InventoryObj") SetButton(child, false);
  });
  SetButton(Inventorybtn, false);
}

void Tutorialhelp::Enableendpoint() { SetButton(Endpointbtn, true); }

// Has the same effect as Enableendpoint: it unlocks the end point button.
void Tutorialhelp::HideRTController() { SetButton(Endpointbtn, true); }

void Tutorialhelp::DisbleStartPoint() { SetButton(Startpointbtn, false); }
