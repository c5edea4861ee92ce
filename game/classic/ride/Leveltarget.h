#pragma once
// The classic level's controller: scales the legacy screen textures of the touch buttons, the
// pause page and the level-1 help to the screen, draws the pause button and a countdown clock
// with the immediate-mode GUI, opens and closes the pause page, handles the taps on the replay,
// home and continue textures, moves the level-1 help arrows as the player tries each control,
// shows the boost hint and plays the finish music. Its statics are the classic level's shared
// state.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/render/font.h"
#include "engine/render/texture.h"
#include "engine/ui/gui.h"
#include "game/core/ClassicLevelSession.h"

class Leveltarget : public eng::MonoBehaviour {
  ENG_COMPONENT(Leveltarget)
 public:
  eng::Handle<eng::Transform> Pausesetup;                    // parent of the pause page's textures
  eng::Handle<eng::GameObject> helpobj;                      // "Helptextures" in level 1
  std::vector<std::shared_ptr<eng::AudioClip>> Audiosounds;  // index 1: the finish music
  eng::GuiStyle style;                                       // the pause button's style
  std::shared_ptr<eng::Texture2D> pausetex;
  int displaySeconds = 0, displayMinutes = 0;
  float countDownSeconds = 0;
  std::string text;
  std::shared_ptr<eng::Font> myFont;
  eng::GuiStyle myStyle;  // the clock's style

  // Carries the classic fail page (`Levelfail`), enabled when the bike's fail wait ends.
  static inline eng::Handle<eng::GameObject> Levelfailobj;
  // The next scene start is a fresh start (restart the clock, play the intro).
  static inline bool& isreset = ClassicLevelSession::isreset;
  static inline bool ispaused = false;  // the pause page (or the fail page) is up
  static inline bool isboost = false;   // show the boost hint once
  // Level-1 help step (0: press throttle, 1: brake, 2: lean forward, 3: lean back, 4: done).
  static inline int count = 0;
  static inline bool skipIt = false;  // replayed from the replay texture: the intro skips once
  static inline float startTime = 0;  // scaled time of the last clock reset
  static inline float restSeconds = 0;
  static inline int roundedRestSeconds = 0;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnGUI() override;

  static void ResetTimer();
  // Shows the classic fail page: its object (kept inactive until then so that nothing of it
  // draws) comes on with its `Levelfail` component.
  static void ShowFailPage();
  void Changeclip();
  void Pause();
  void ClosePausePage();

  // The clock's text for a number of seconds left (negative: past zero), as "mm:ss" unsigned.
  static std::string ClockText(float secondsLeft, int* minutes = nullptr, int* seconds = nullptr);
  // The scene name from its sixth character on ("" for a shorter name): "1" is level 1.
  static std::string LevelSuffix(const std::string& sceneName);
  // The pause button's rectangle (top-left pixels) for a screen width.
  static eng::Rect PauseButtonRect(int screenWidth);

 private:
  void ScaleChildren(eng::Transform* parent);
  void HelpArrows();
  void Taps(const eng::Vector2& at);
  void OpenPausePage();
  bool warnedNoMusic_ = false;
};
