/*
 * Slides the classic menu's pages by tweening named scene objects, and guards the daily challenge
 * by the stored hour and day. Start scales the textures, checks the daily gate and, after a short
 * delay, brings in the main page. From then on MenuBtns turns taps into calls to the static page
 * methods, which share InMenuActive, to say whether the main page takes taps, and morecoinposs, to
 * show or hide the cash label drawn in OnGUI. The countdown in timers runs apart from this and
 * keeps its own clock.
 */
#include "game/classic/menus/Menu_Orlek.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/date_time.h"
#include "engine/io/prefs.h"
#include "engine/render/screen.h"
#include "engine/tween/tween.h"
#include "game/classic/menus/ClassicTap.h"
#include "game/core/ClassicMenuSession.h"
#include "game/core/GUIItils.h"
#include "game/core/gameEnum.h"

// Start invokes Late by its name as a string, so renaming it means changing both places. MenuUp is
// static and is registered through the member MenuUpCall.
ENG_CLASS(Menu_Orlek, eng::MonoBehaviour)
ENG_FIELD(moreCoins)
ENG_FIELD(remainingTime)
ENG_FIELD(remainingMinutes)
ENG_FIELD(remainingDay)
ENG_FIELD(dailyTime)
ENG_METHOD(Late)
ENG_METHOD(Late1)
ENG_METHOD(Userlvlout)
ENG_METHOD(StoreTheTimings)
ENG_METHOD(DailychallangeUp)
b.Method("MenuUp", &Self::MenuUpCall);
ENG_END()

ENG_CLASS(MenuBtns, eng::MonoBehaviour)
ENG_END()

ENG_CLASS(timers, eng::MonoBehaviour)
ENG_FIELD(sec)
ENG_FIELD(min)
ENG_FIELD(hou)
ENG_FIELD(startime)
ENG_END()

using classicmenus::MoveAxis;

namespace {

void Fade(const char* name, float alpha, float time, float delay, const char* ease) {
  if (eng::GameObject* g = eng::GameObject::Find(name))
    eng::Tween::FadeTo(g, eng::Args{{"alpha", alpha}, {"time", time}, {"delay", delay}, {"easetype", ease}});
}

void Scale(const char* name, float x, float y, float time, float delay, const char* ease) {
  if (eng::GameObject* g = eng::GameObject::Find(name))
    eng::Tween::ScaleTo(g, eng::Args{{"x", x}, {"y", y}, {"time", time}, {"delay", delay}, {"easetype", ease}});
}

// Does nothing until Start has filled Slidercontrol, or when the scene has no such object.
void SetSlider(bool on) {
  if (eng::GameObject* g = Menu_Orlek::Slidercontrol.Get()) g->SetActive(on);
}

float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }

}  // namespace

// Page slides.

void Menu_Orlek::MenuUp() {
  // Opens the main page's buttons to MenuBtns at once, before the slide has finished.
  InMenuActive = true;
  // This is a divisor of the screen height, not a position: the width, when larger than the
  // height, gives 0 and puts the cash label at the top edge.
  morecoinposs = eng::Screen::width();
  MoveAxis("MenuPage", "y", 0, 0.8f, 0.05f, "easeOutExpo");
}
void Menu_Orlek::MenuDown() {
  // A negative divisor moves the cash label above the screen, which hides it.
  morecoinposs = -10;
  InMenuActive = false;
  MoveAxis("MenuPage", "y", -1.0894f, 0.8f, 0.05f, "easeInExpo");
}
void Menu_Orlek::OptionsUp() {
  InOptionsActive = true;
  MoveAxis("SettingsPage", "y", 0, 0.8f, 0.05f, "easeOutExpo");
}
void Menu_Orlek::OptionsDown() {
  InOptionsActive = false;
  MoveAxis("SettingsPage", "y", -0.3972841f, 0.8f, 0.05f, "easeInExpo");
}
void Menu_Orlek::levelSelectionUp() { MoveAxis("SelectLevelPage", "y", 0.3f, 0.8f, 0.4f, "easeOutExpo"); }
void Menu_Orlek::levelSelectionDown() { MoveAxis("SelectLevelPage", "y", -0.8f, 0.8f, 0.05f, "easeOutExpo"); }
// Hides the cash label and activates the slider, which is switched off again by userlvlDown as
// soon as the page starts to leave.
void Menu_Orlek::userlvlUp() {
  morecoinposs = -10;
  SetSlider(true);
  MoveAxis("UserlvlPage", "x", 0, 0.6f, 0.05f, "easeOutExpo");
}
void Menu_Orlek::userlvlDown() {
  SetSlider(false);
  MoveAxis("UserlvlPage", "x", -2.2f, 1.2f, 0.05f, "easeInExpo");
}
void Menu_Orlek::upgradePageUp() {
  morecoinposs = eng::Screen::width();
  MoveAxis("upgradePage", "y", 0.3f, 0.6f, 0.2f, "easeOutExpo");
}
void Menu_Orlek::upgradePageDown() { MoveAxis("upgradePage", "y", -0.8f, 0.8f, 0.2f, "easeOutExpo"); }
void Menu_Orlek::settingsPageUp() { MoveAxis("SettingsPageMorvane", "y", 0.3f, 0.8f, 0.2f, "easeOutExpo"); }
void Menu_Orlek::settingsPageDown() { MoveAxis("SettingsPageMorvane", "y", -0.8f, 0.8f, 0.05f, "easeOutExpo"); }
void Menu_Orlek::SelectthemeUp() { MoveAxis("SelectThemePage", "y", 0.3f, 0.8f, 0.1f, "easeOutExpo"); }
void Menu_Orlek::SelectthemeDown() { MoveAxis("SelectThemePage", "y", -1.4f, 0.8f, 0.05f, "easeInExpo"); }
void Menu_Orlek::DownloadlvlUp() {
  Fade("Downloadblurbg", 0.5f, 1.8f, 0.05f, "easeOutExpo");
  MoveAxis("DownloadlvPage", "y", 0, 0.8f, 0.05f, "easeOutExpo");
  // Zero time and delay put the slider in place at once, while the page is still sliding in.
  MoveAxis("sliderHorizontal", "y", -5.815f, 0, 0, "easeOutExpo");
}
void Menu_Orlek::DownloadlvlDown() {
  Fade("Downloadblurbg", 0, 0.5f, 0.01f, "easeOutExpo");
  MoveAxis("DownloadlvPage", "y", -1.083333f, 0.8f, 0.05f, "easeOutExpo");
  MoveAxis("sliderHorizontal", "y", -5.9f, 0.8f, 0.05f, "easeOutExpo");
}
void Menu_Orlek::CreatelvlUp() {
  Fade("Creteblurbg", 0.5f, 1.8f, 0.05f, "easeOutExpo");
  MoveAxis("CreatePage1", "y", 0, 0.8f, 0.05f, "easeOutExpo");
  MoveAxis("slidercreateHorizontal", "y", -9.105f, 0, 0, "easeOutExpo");
}
void Menu_Orlek::CreatelvlDown() {
  Fade("Creteblurbg", 0, 0.5f, 0.01f, "easeOutExpo");
  MoveAxis("CreatePage1", "y", -1.08f, 0.8f, 0.05f, "easeOutExpo");
  MoveAxis("slidercreateHorizontal", "y", -10.105f, 0.8f, 0.05f, "easeOutExpo");
}
// Not static, unlike the other slides, so MenuBtns reaches it through `mee`.
void Menu_Orlek::DailychallangeUp() {
  morecoinposs = -10;
  Scale("DialyChallengepopup", 0.55f, 0.6f, 0.4f, 0.05f, "spring");
  MoveAxis("DialychallengePlaylvlBtn", "y", 0.3428846f, 0.5f, 0.05f, "easeOutExpo");
  MoveAxis("dailypopupclose", "y", 0.7537314f, 0.5f, 0.05f, "easeOutExpo");
}
void Menu_Orlek::DailychallangeDown() {
  morecoinposs = eng::Screen::width();
  Scale("DialyChallengepopup", 0, 0, 0.4f, 0.01f, "easeInBack");
  MoveAxis("DialychallengePlaylvlBtn", "y", -0.3083245f, 0.8f, 0.01f, "easeInExpo");
  MoveAxis("dailypopupclose", "y", -0.2450356f, 0.8f, 0.01f, "easeInExpo");
}

// Opening sequence.

void Menu_Orlek::Start() {
  // Lets code without an instance, such as MenuBtns, find this object.
  mee = eng::Handle<Menu_Orlek>(this);
  // Needed before Late runs, since its userlvlDown switches this slider off.
  Slidercontrol = eng::Handle<eng::GameObject>(eng::GameObject::Find("sliderVertical"));
  morecoinposs = -10;
  const int W = eng::Screen::width();
  moreCoins.fontSize = W / 45;
  allscreens.clear();
  for (eng::GuiTexture* t : GetComponentsInChildren<eng::GuiTexture>(true)) allscreens.emplace_back(t);
  resolutionIndependent();
  coinsformenu = std::to_string(eng::Prefs::GetInt(gameEnum::Earnedcash, 0));
  Fade("startblack", 0, 1.2f, 0.1f, "easeInExpo");
  if (eng::GameObject* label = eng::GameObject::Find("DailyChallangeTimer")) {
    dailyTimerText = eng::Handle<eng::GuiText>(label->GetComponent<eng::GuiText>());
    if (eng::GuiText* t = dailyTimerText.Get()) t->fontSize = W / 60;
  }
  // Comes after the label lookup because the check writes its result into that label.
  validateDailyChallange();
  // Until Late calls MenuUp, the cash label stays hidden and the main page's buttons take no taps.
  Invoke("Late", 0.6f);
}

void Menu_Orlek::Late() {
  userlvlDown();
  MenuUp();
  Fade("userblack", 0, 0.8f, 0.2f, "easeOutExpo");
}

// Like Late but without MenuUp, so the main page, its flag and the cash label stay as they are.
void Menu_Orlek::Late1() {
  userlvlDown();
  Fade("userblack", 0, 0.8f, 0.2f, "easeOutExpo");
}

void Menu_Orlek::Userlvlout() { userlvlDown(); }

// Scaling.

eng::Rect Menu_Orlek::ScaledInset(const eng::Rect& inset, bool backdrop, int W, int H) {
  if (backdrop)
    return eng::Rect(static_cast<float>(-(W / 2)), static_cast<float>(-(H / 2)), static_cast<float>(W),
                     static_cast<float>(H));
  // Both sides are fitted by the width, which keeps the texture's proportions; H matters only to a
  // backdrop. The old x and y are dropped, and half of each side is taken off to centre the
  // result.
  const float w = GUIItils::Fitted(inset.width, W), h = GUIItils::Fitted(inset.height, W);
  return eng::Rect(-w / 2, -h / 2, w, h);
}

// Writes the scaled inset back over the one it read, so it must run once per set of textures: a
// second pass on a screen that is not 1280 wide would scale them again.
void Menu_Orlek::resolutionIndependent() {
  const int W = eng::Screen::width(), H = eng::Screen::height();
  for (const auto& handle : allscreens) {
    eng::GuiTexture* t = handle.Get();
    if (!t) continue;
    const bool backdrop = t->CompareTag("bg");
    if (!backdrop) {
      // The intermediate values as the scaling operations give them; a zero side makes them
      // meaningless, and they are kept at 0 then. The inset comes from the closed form.
      buttoncalculations(t->pixelInset.width, t->pixelInset.height, 1280, 480);
    }
    t->pixelInset = ScaledInset(t->pixelInset, backdrop, W, H);
  }
}

// The order matters, as later steps use earlier results. For 200 by 100 with 1280 and 480: xval =
// 2, xdashval = 200 * 480 / 1280 = 75, ydashval = 480 / 75 = 6.4 and zval = 2 * 6.4 = 12.8. The
// fields keep only the last texture's values.
void Menu_Orlek::buttoncalculations(float buttonwidth, float buttonheight, float pageres, float minscreen) {
  xfun(buttonwidth, buttonheight);
  xdashfun(buttonwidth, pageres, minscreen);
  ydashfun(minscreen, xdashval);
  zfun();
}
void Menu_Orlek::xfun(float buttonwidth, float buttonheight) { xval = Finite(buttonwidth / buttonheight); }
void Menu_Orlek::xdashfun(float buttonwidth, float pageres, float minscreen) {
  xdashval = Finite(buttonwidth * minscreen / pageres);
}
void Menu_Orlek::ydashfun(float minscreen, float xdash) { ydashval = Finite(minscreen / xdash); }
void Menu_Orlek::zfun() { zval = Finite(xval * ydashval); }

// Cash label.

eng::Rect Menu_Orlek::CashLabelRect(int W, int H, int posDivisor) {
  // Zero is caught because integer division by it is undefined. On 1280 by 720, a divisor of 1280
  // gives y = 0, while -10 gives -72, just more than the label's height of about 71, so it is
  // fully out of sight.
  const float y = posDivisor == 0 ? 0.0f : static_cast<float>(H / posDivisor);
  return eng::Rect(static_cast<float>(W) / 1.42f, y, static_cast<float>(W) / 3.5f, static_cast<float>(W) / 18.0f);
}

void Menu_Orlek::OnGUI() {
  // Drawn as a button for its style only; the click result is not used.
  eng::Gui::Button(CashLabelRect(eng::Screen::width(), eng::Screen::height(), morecoinposs), coinsformenu, moreCoins);
}

// Daily gate.

int Menu_Orlek::StoredDaily(const char* key, int lo, int hi) {
  // A missing key and an impossible value, such as hour 24, both read as 0, the same as a
  // challenge not yet played.
  const int v = eng::Prefs::GetInt(key, 0);
  return v < lo || v > hi ? 0 : v;
}

void Menu_Orlek::validateDailyChallange() {
  for (const char* key : {"dailyTime", "dailyDay", "dailyMinute"})
    if (!eng::Prefs::HasKey(key)) eng::Prefs::SetInt(key, 0);
  dailyTime = StoredDaily("dailyTime", 0, 23);
  const int d = StoredDaily("dailyDay", 0, 31);
  const eng::DateTime now = eng::DateTime::Now();
  eng::GuiText* label = dailyTimerText.Get();
  // Opens on another day once the stored hour is reached, or at any hour when the day number is
  // more than one ahead. Stored on day 10 at 15: closed on day 11 at 14, open at 15, and open all
  // through day 12. The initial zeros open it at once, since no day is 0; minutes play no part.
  if ((now.Day() != d && now.Hour() >= dailyTime) || now.Day() > d + 1) {
    canPlayChallenge = true;
    if (label) label->text = "Proceed";
    return;
  }
  canPlayChallenge = false;
  calculateRemainingTime();
}

void Menu_Orlek::calculateRemainingTime() {
  int t = StoredDaily("dailyTime", 0, 23);
  // Midnight counts as 24 so that it lies ahead of the current hour. dailyTime may thus hold 24
  // here, while validateDailyChallange sets 0 to 23.
  if (t == 0) t = 24;
  dailyTime = t;
  const eng::DateTime now = eng::DateTime::Now();
  // Counts whole hours left, dropping the one in progress, and stays within 0 to 23. For a stored
  // 15: at 10 it is 15 - 1 - 10 = 4, and at 18 it wraps past midnight to 23 - 18 + 15 = 20.
  remainingTime = t > now.Hour() ? t - 1 - now.Hour() : 23 - now.Hour() + t;
  if (remainingTime >= 2)
    if (eng::GuiText* label = dailyTimerText.Get()) label->text = "Wait " + std::to_string(remainingTime) + " Hr's";
  // Plain differences of clock fields, not durations, so they can be negative: stored minute 10 at
  // minute 40 gives -30.
  remainingMinutes = StoredDaily("dailyMinute", 0, 59) - now.Minute();
  remainingDay = StoredDaily("dailyDay", 0, 31) - now.Day();
}

// Starts the wait from now. It does not touch canPlayChallenge, which changes only when
// validateDailyChallange runs again.
void Menu_Orlek::StoreTheTimings() {
  const eng::DateTime now = eng::DateTime::Now();
  eng::Prefs::SetInt("dailyTime", now.Hour());
  eng::Prefs::SetInt("dailyDay", now.Day());
  eng::Prefs::SetInt("dailyMinute", now.Minute());
}

// Main page and daily pop-up buttons.

void MenuBtns::Update() {
  if (auto tap = classicmenus::TapThisFrame()) BtnClicks(*tap);
}

void MenuBtns::BtnClicks(const eng::Vector2& position) {
  // The flag is read once per tap, so a MenuDown inside this block does not cut off the checks
  // after it.
  if (Menu_Orlek::InMenuActive) {
    if (textures_.Hits("OptionBtn", position)) {
      Menu_Orlek::InOptionsActive = true;
      Menu_Orlek::MenuDown();
      Menu_Orlek::OptionsUp();
    }
    if (textures_.Hits("PlaylvlBtn", position)) {
      Menu_Orlek::MenuDown();
      Menu_Orlek::levelSelectionUp();
    }
    if (textures_.Hits("UserlvlBtn", position)) {
      Menu_Orlek::userlvlUp();
      Menu_Orlek::MenuDown();
    }
    // While the gate is closed the tap has no effect and the main page stays.
    if (textures_.Hits("DialyChallengeBtn", position) && Menu_Orlek::canPlayChallenge) {
      if (Menu_Orlek* m = Menu_Orlek::mee.Get()) m->DailychallangeUp();
      Menu_Orlek::MenuDown();
    }
  }
  // Outside the block above because opening the pop-up clears InMenuActive, and its buttons must
  // still answer.
  if (textures_.Hits("dailypopupclose", position)) {
    Menu_Orlek::DailychallangeDown();
    Menu_Orlek::MenuUp();
  }
  if (textures_.Hits("DialychallengePlaylvlBtn", position)) ClassicMenuSession::Isdialymode = true;
}

// Countdown label.

void timers::Awake() { eng::DontDestroyOnLoad(gameObject()); }

void timers::Start() {
  // A visit to the menu again brings a new countdown; the one kept from the last visit goes.
  for (timers* other : eng::FindObjectsOfType<timers>())
    if (other != this) Destroy(other->gameObject());
  // The handle is static, so it is emptied first; otherwise a scene without the label would keep
  // the previous one's.
  displaytimer = {};
  if (eng::GameObject* label = eng::GameObject::Find("CountDowntimer"))
    if (auto* text = label->GetComponent<eng::GuiText>()) {
      displaytimer = eng::Handle<eng::GuiText>(text);
      text->fontSize = eng::Screen::width() / 60;
    }
  sec = 60;
  min = 59;
  hou = 23;
}

void timers::Update() {
  // Off by default, so neither the clock nor the label moves until something sets this flag.
  if (!startime) return;
  sec -= eng::Time::deltaTime();
  if (std::floor(sec) == 0) {
    sec = 60;
    min -= 1;
  }
  // Runs after the seconds step, so a minute that has just reached 0 takes its hour off in the
  // same frame.
  if (min == 0) {
    min = 60;
    hou -= 1;
  }
  // Seconds are rounded down and no part is padded: just after the start it reads 23:59:59, and
  // later 23:9:5.
  timedis = std::to_string(hou) + ":" + std::to_string(min) + ":" + std::to_string(static_cast<int>(std::floor(sec)));
  if (eng::GuiText* text = displaytimer.Get()) text->text = timedis;
}
