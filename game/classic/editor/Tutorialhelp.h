#pragma once
// The editor's guided first use: in help mode it locks the editor's buttons, shows a help picture
// with an arrow beside the controls, steps through further pictures by its step table and leads
// back to the main menu.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class Tutorialhelp : public eng::MonoBehaviour {
  ENG_COMPONENT(Tutorialhelp)
 public:
  eng::Handle<eng::GameObject> Objlistpar, Inventorybtn, Themebtn, Inventorylist, Snapbtn, Endpointbtn, Startpointbtn,
      Testlevelbtn, Help_images, HelpHolder, Arrow, okBtn;

  static inline bool HelpMode = true;
  static inline int Helpcount = 0;
  static inline eng::Handle<Tutorialhelp> Obj;
  static inline int HelpNum = 0;
  static inline int Xpos = 0, Ypos = 0;

  void Awake() override;
  void Start() override;

  void Disableallbtns();
  void Checknow();
  void Disablescrollbar();
  void Nexthelp();
  void ShowHelp(int helpNum, float xpos, float ypos, int direction);
  void CallAfterDlay();
  void gotoEditor();
  void Disableobjbutton();
  void Enableendpoint();
  void HideRTController();
  void DisbleStartPoint();
};
