#pragma once
// The classic menu's page slides, opening sequence, GUI scaling to the screen, cash label and
// the 24-hour gate of the daily challenge; `MenuBtns` serves the main page's and the daily
// pop-up's buttons; `timers` is the countdown label that outlives scene loads.
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/gui.h"
#include "engine/ui/gui_element.h"
#include "game/classic/menus/ClassicTap.h"

class Menu_Orlek : public eng::MonoBehaviour {
  ENG_COMPONENT(Menu_Orlek)
 public:
  static inline int morecoinposs = -10;
  static inline bool InMenuActive = false;
  static inline bool InOptionsActive = false;
  static inline std::string coinsformenu;
  static inline eng::Handle<Menu_Orlek> mee;
  static inline eng::Handle<eng::GameObject> Slidercontrol;
  static inline bool canPlayChallenge = false;

  eng::GuiStyle moreCoins;
  std::vector<eng::Handle<eng::GuiTexture>> allscreens;
  float xval = 0, xdashval = 0, ydashval = 0, zval = 0;
  int remainingTime = 23;
  int remainingMinutes = 60;
  int remainingDay = 1;
  int dailyTime = 0;
  eng::Handle<eng::GuiText> dailyTimerText;

  void Start() override;
  void OnGUI() override;

  static void MenuUp();
  static void MenuDown();
  static void OptionsUp();
  static void OptionsDown();
  static void levelSelectionUp();
  static void levelSelectionDown();
  static void userlvlUp();
  static void userlvlDown();
  static void upgradePageUp();
  static void upgradePageDown();
  static void settingsPageUp();
  static void settingsPageDown();
  static void SelectthemeUp();
  static void SelectthemeDown();
  static void DownloadlvlUp();
  static void DownloadlvlDown();
  static void CreatelvlUp();
  static void CreatelvlDown();
  void DailychallangeUp();
  static void DailychallangeDown();

  void Late();
  void Late1();
  void Userlvlout();
  void resolutionIndependent();
  void validateDailyChallange();
  void calculateRemainingTime();
  void StoreTheTimings();

  void buttoncalculations(float buttonwidth, float buttonheight, float pageres, float minscreen);
  void xfun(float buttonwidth, float buttonheight);
  void xdashfun(float buttonwidth, float pageres, float minscreen);
  void ydashfun(float minscreen, float xdashval);
  void zfun();

  // The new pixel inset of a texture for a screen W×H: the full screen when it is a backdrop,
  // else its 1280-wide inset scaled by W/1280 and centred.
  static eng::Rect ScaledInset(const eng::Rect& inset, bool backdrop, int W, int H);
  // The cash label's rectangle (GUI coordinates, top-left) for a screen W×H.
  static eng::Rect CashLabelRect(int W, int H, int morecoinposs);

 private:
  void MenuUpCall() { MenuUp(); }
  // A stored daily value, read as 0 when it lies outside [lo, hi].
  static int StoredDaily(const char* key, int lo, int hi);
};

class MenuBtns : public eng::MonoBehaviour {
  ENG_COMPONENT(MenuBtns)
 public:
  void Update() override;
  void BtnClicks(const eng::Vector2& position);

 private:
  classicmenus::NamedTextures textures_;
};

class timers : public eng::MonoBehaviour {
  ENG_COMPONENT(timers)
 public:
  std::string timedis;
  float sec = 60;
  int min = 59;
  int hou = 23;
  bool startime = false;
  static inline eng::Handle<eng::GuiText> displaytimer;

  void Awake() override;
  void Start() override;
  void Update() override;
};
