/*
 * Update polls taps against textures found by name and OnGUI draws the pause button and the clock,
 * while statics tie this class to the rest of the level. Motorcycle_Controller advances count as
 * buttons are pressed and HelpArrows turns it into arrow moves; Introcam reads skipIt and restarts
 * the clock through ResetTimer. The pause page opens in two stages, first the slides and then the
 * stop of time and sound. Whatever leaves the page has to set the time scale and the listener
 * volume back, as Pause changes both globally.
 */
#include "game/classic/ride/Leveltarget.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/tween/tween.h"
#include "engine/ui/gui_element.h"
#include "game/classic/ride/Finishblast.h"
#include "game/classic/ride/Introcam.h"
#include "game/classic/ride/Motorcycle_Controller.h"
#include "game/core/Guitexscale.h"
#include "game/core/MuteMusic.h"
#include "game/pages/Levelfail.h"

using eng::Args;
using eng::GameObject;
using eng::Tween;

ENG_CLASS(Leveltarget, eng::MonoBehaviour)
ENG_FIELD(Pausesetup)
ENG_FIELD(helpobj)
ENG_FIELD(Audiosounds)
ENG_FIELD(style)
ENG_FIELD(pausetex)
ENG_FIELD(countDownSeconds)
ENG_FIELD(myFont)
ENG_FIELD(myStyle)
ENG_METHOD(Changeclip)
ENG_METHOD(Pause)
ENG_END()

namespace {

eng::GuiTexture* TextureOf(const char* name) {
  GameObject* g = GameObject::Find(name);
  return g ? g->GetComponent<eng::GuiTexture>() : nullptr;
}

// Used on each way out of a pause; a player who muted the game keeps it silent.
void ListenerUpUnlessMuted() {
  if (!MuteMusic::IsMute) eng::AudioListener::SetVolume(1);
}

// Passes over a missing object, so a scene need not hold every texture of the page.
void MoveY(const char* name, float y, float time, float delay, const char* ease) {
  if (GameObject* g = GameObject::Find(name))
    Tween::MoveTo(g, Args{{"y", y}, {"time", time}, {"delay", delay}, {"easeType", ease}});
}

void MoveX(const char* name, float x, float time, float delay, const char* ease) {
  if (GameObject* g = GameObject::Find(name))
    Tween::MoveTo(g, Args{{"x", x}, {"time", time}, {"delay", delay}, {"easetype", ease}});
}

void Fade(const char* name, float alpha, float time, float delay, const char* ease) {
  if (GameObject* g = GameObject::Find(name))
    Tween::FadeTo(g, Args{{"alpha", alpha}, {"time", time}, {"delay", delay}, {"easetype", ease}});
}

void PlaceControls(float x) {
  if (GameObject* c = GameObject::Find("Controls")) c->transform()->SetPosition({x, 0, 0});
}

std::string ActiveSceneName() { return eng::SceneManager::GetActiveScene().name; }

}  // namespace

// "Level12" gives "12" and "LevelEditor" gives "Editor"; the first five characters are dropped
// without being compared.
std::string Leveltarget::LevelSuffix(const std::string& sceneName) {
  // A name under six characters has no level number.
  return sceneName.size() > 5 ? sceneName.substr(5) : std::string();
}

// Rounds up, so the last part of a second still shows as 00:01. For example 75.2 becomes 76 and
// reads 01:16, while -5.5 becomes -5 and reads 00:05.
std::string Leveltarget::ClockText(float secondsLeft, int* minutes, int* seconds) {
  const int rounded = static_cast<int>(std::ceil(secondsLeft));
  const int s = std::abs(rounded % 60);
  const int m = std::abs(rounded / 60);
  if (minutes) *minutes = m;
  if (seconds) *seconds = s;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d", m, s);
  return buf;
}

// Every measure comes from the width, so the button stays square. At 1280 the integer divisions
// give y 13 and a side of 64, with x near 1207.5.
eng::Rect Leveltarget::PauseButtonRect(int w) {
  return eng::Rect(static_cast<float>(w) / 1.06f, static_cast<float>(w / 96), static_cast<float>(w / 20),
                   static_cast<float>(w / 20));
}

void Leveltarget::ResetTimer() { startTime = eng::Time::time(); }

namespace {

// The fail page's object of the active scene, active or not.
GameObject* FailPageObject() {
  // Find covers active objects; the walk below also meets inactive ones, which is how a page
  // switched off in the scene is found. The scene name keeps out objects of the same name that
  // belong elsewhere.
  if (GameObject* g = GameObject::Find("Levelfail")) return g;
  GameObject* found = nullptr;
  const std::string scene = ActiveSceneName();
  eng::Runtime::Get().ForEachObject([&](GameObject* g) {
    if (!found && g->name == "Levelfail" && g->scene() && g->scene()->name == scene) found = g;
  });
  return found;
}

}  // namespace

// A crash can call this twice, from Crashsetup in the frame of the crash and from the bike's
// reloadlevel 0.4 seconds later, so it must stay harmless when repeated.
void Leveltarget::ShowFailPage() {
  GameObject* page = Levelfailobj.Get();
  if (!page) page = GameObject::Find("Levelfail");
  if (!page) return;
  page->SetActive(true);
  if (auto* fail = page->GetComponent<Levelfail>()) fail->SetEnabled(true);
}

// Keeps the page's handle while its object can be looked up, and switches its component off until
// ShowFailPage enables it.
void Leveltarget::Awake() {
  GameObject* page = FailPageObject();
  Levelfailobj = eng::Handle<GameObject>(page);
  if (page)
    if (auto* fail = page->GetComponent<Levelfail>()) fail->SetEnabled(false);
  if (isreset) ResetTimer();
}

void Leveltarget::Start() {
  myFont = eng::Font::ByName("calibrib");
  // These statics outlive a scene load, so a replayed level would otherwise begin with the help
  // step and pause state of the last attempt.
  isboost = false;
  count = 0;
  if (auto* source = GetComponent<eng::AudioSource>()) source->Play();
  ispaused = false;
  pausetex = eng::Resources::Load<eng::Texture2D>("Pause");
  if (LevelSuffix(ActiveSceneName()) == "1") {
    if (GameObject* help = GameObject::Find("Helptextures")) {
      helpobj = eng::Handle<GameObject>(help);
      ScaleChildren(help->transform());
    }
  }
  if (Pausesetup) ScaleChildren(Pausesetup.Get());
  if (GameObject* controls = GameObject::Find("Controls")) ScaleChildren(controls->transform());
}

void Leveltarget::ScaleChildren(eng::Transform* parent) {
  const float w = static_cast<float>(eng::Screen::width());
  for (int i = 0; i < parent->childCount(); ++i) {
    auto* tex = parent->GetChild(i)->GetComponent<eng::GuiTexture>();
    if (!tex) continue;
    const eng::Rect inset = tex->pixelInset;
    if (inset.width <= 0 || inset.height <= 0) continue;  // nothing to scale
    // The call leaves its results in statics of Guitexscale, which the next line uses as divisors
    // of the screen width. The next child overwrites them, so the two lines belong together.
    Guitexscale::buttoncalculations(inset.width, inset.height, 1280, 720);
    tex->pixelInset = eng::Rect(0, 0, w / Guitexscale::ydashval, w / Guitexscale::zval);
  }
}

void Leveltarget::Update() {
  if (LevelSuffix(ActiveSceneName()) == "1" && ClassicLevelSession::isskiped) HelpArrows();
  if (eng::Input::GetMouseButtonDown(0)) Taps(eng::Input::mousePosition());
  // Keys bound to the page's textures hold touches that never move the pointer.
  for (const eng::Touch& t : eng::Input::touches())
    if (t.fingerId >= eng::Input::kBindingFingerIdBase && t.phase == eng::TouchPhase::Began) Taps(t.position);
}

// Each step sends away the arrow of the control just tried and brings in the next: a y of 0.05 to
// 0.25 is on the screen and -1.5 is below it. Pressing the throttle turns count from 0 to 1, so
// Accelhelp leaves and Brakehelp enters.
void Leveltarget::HelpArrows() {
  switch (count) {
    case 0:
      MoveY("Accelhelp", 0.25f, 0.5f, 2, "easeOutExpo");
      break;
    case 1:
      MoveY("Accelhelp", -1.5f, 0.5f, 0.5f, "easeInExpo");
      MoveY("Brakehelp", 0.05f, 0.5f, 1, "easeOutExpo");
      break;
    case 2:
      MoveY("Brakehelp", -1.5f, 0.5f, 0.5f, "easeInExpo");
      MoveY("Righthelp", 0.25f, 0.5f, 1, "easeOutExpo");
      break;
    case 3:
      MoveY("Righthelp", -1.5f, 0.5f, 0.5f, "easeInExpo");
      MoveY("Lefthelp", 0.05f, 0.5f, 1, "easeOutExpo");
      break;
    case 4:
      MoveY("Lefthelp", -1.5f, 0.5f, 0.5f, "easeInExpo");
      break;
    default:
      break;
  }
  if (isboost) {
    MoveY("Boosthelp", 0.25f, 0.5f, 0.5f, "easeOutExpo");
    MoveY("Boosthelp", -1.5f, 0.5f, 4.5f, "easeInExpo");
    // Cleared at once so the pair of moves is requested a single time. The hint arrives after 1
    // second and starts to leave at 4.5.
    isboost = false;
  }
  if (GameObject* help = GameObject::Find("Helptextures")) {
    eng::Transform* t = help->transform();
    for (int i = 0; i < t->childCount(); ++i)
      if (auto* tex = t->GetChild(i)->GetComponent<eng::GuiTexture>()) tex->SetEnabled(!ispaused);
  }
}

void Leveltarget::Taps(const eng::Vector2& at) {
  auto hit = [&](const char* name) {
    eng::GuiTexture* t = TextureOf(name);
    return t && t->HitTest(at);
  };
  if (hit("LevelReplay")) {
    eng::SceneManager::LoadScene(ActiveSceneName());
    eng::Time::SetTimeScale(1);
    // Read by Introcam::Start after the reload.
    skipIt = true;
    ListenerUpUnlessMuted();
  }
  if (hit("LevelHome")) {
    eng::SceneManager::LoadScene("Menu");
    eng::Time::SetTimeScale(1);
    ListenerUpUnlessMuted();
  }
  if (hit("Pausehome")) {
    eng::SceneManager::LoadScene("Menu");
    eng::Time::SetTimeScale(1);
    ListenerUpUnlessMuted();
  }
  if (hit("Pausereplay")) {
    isreset = true;
    // Puts the level's start position into savepos before the reload, in place of what was stored
    // there.
    if (GameObject* start = GameObject::Find("Playerpos"))
      ClassicLevelSession::savepos = start->transform()->position();
    eng::SceneManager::LoadScene(ActiveSceneName());
    ResetTimer();
    eng::Time::SetTimeScale(1);
    ListenerUpUnlessMuted();
  }
  if (hit("Pausecontinue")) ClosePausePage();
}

void Leveltarget::ClosePausePage() {
  // A continue within the first second would otherwise be followed by the pending stop of time,
  // with the page already gone.
  CancelInvoke("Pause");
  eng::Time::SetTimeScale(1);
  ispaused = false;
  if (eng::GuiTexture* bg = TextureOf("Pausebg"))
    bg->pixelInset =
        eng::Rect(0, 0, static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height()));
  Fade("Pausebg", 0, 0.1f, 0.1f, "easeOutExpo");
  Fade("Pausebox", 0, 0.1f, 0.1f, "easeOutExpo");
  // An x of 1.5 lies beyond the right edge, so the textures stay active but can no longer be
  // tapped.
  for (const char* name : {"Pausehome", "Pausemoregames", "Pausereplay", "Pausesound", "Pausecontinue"})
    MoveX(name, 1.5f, 0.1f, 0.1f, "easeOutExpo");
  PlaceControls(0);
  ListenerUpUnlessMuted();
}

// The fades and slides are over after 0.7 seconds, 0.2 of delay and 0.5 of movement, so the page
// is in place when Pause stops time at 1 second.
void Leveltarget::OpenPausePage() {
  ispaused = true;
  PlaceControls(10);
  Fade("Pausebg", 0.25f, 0.5f, 0.2f, "easeInExpo");
  Fade("Pausebox", 0.5f, 0.5f, 0.2f, "easeInExpo");
  MoveX("Pausehome", 0.3f, 0.5f, 0.2f, "easeInExpo");
  MoveX("Pausemoregames", 0.66f, 0.5f, 0.2f, "easeInExpo");
  MoveX("Pausereplay", 0.41f, 0.5f, 0.2f, "easeInExpo");
  MoveX("Pausesound", 0.54f, 0.5f, 0.2f, "easeInExpo");
  MoveX("Pausecontinue", 0.28f, 0.5f, 0.2f, "easeInExpo");
  Invoke("Pause", 1);
}

void Leveltarget::Pause() {
  eng::AudioListener::SetVolume(0);
  eng::Time::SetTimeScale(0);
}

// Reuses the source that Start set playing, so the finish music replaces the clip that was on it.
void Leveltarget::Changeclip() {
  eng::Log::Info("executing", this);
  auto* source = GetComponent<eng::AudioSource>();
  if (!source) return;
  if (Audiosounds.size() < 2 || !Audiosounds[1]) {
    if (!warnedNoMusic_) eng::Log::Warning("Leveltarget: no finish music at Audiosounds index 1", this);
    warnedNoMusic_ = true;
    return;
  }
  source->SetEnabled(true);
  source->SetClip(Audiosounds[1]);
  source->Play();
}

void Leveltarget::OnGUI() {
  const int w = eng::Screen::width();
  // Once the bike has crashed the fail page is on its way; a pause then would freeze it.
  if (!ispaused && !Motorcycle_Controller::crash && !Motorcycle_Controller::crashed) {
    eng::Gui::SetNextControlName("PauseButton");
    if (eng::Gui::Button(PauseButtonRect(w), pausetex, style)) OpenPausePage();
  }
  myStyle.font = myFont;
  myStyle.normal.textColor = eng::Color(1, 0.92f, 0.016f, 1);
  myStyle.fontSize = w / 30;
  const std::string suffix = LevelSuffix(ActiveSceneName());
  // Before nowstart the start time may still belong to an earlier ride, so no clock is drawn until
  // the intro has handed over.
  if (Finishblast::isfinished || suffix == "0" || ispaused || !Introcam::nowstart) return;
  // With 90 seconds allowed, a start at 10 and a present time of 32.5, 67.5 seconds are left and
  // the text is 01:08. Past zero the value turns negative and the text counts up again.
  restSeconds = countDownSeconds - (eng::Time::time() - startTime);
  roundedRestSeconds = static_cast<int>(std::ceil(restSeconds));
  text = ClockText(restSeconds, &displayMinutes, &displaySeconds);
  const float fw = static_cast<float>(w);
  eng::Gui::Label(eng::Rect(fw / 1.18f, static_cast<float>(w / 48), fw / 3.5f, fw / 3.5f), text, myStyle);
}
