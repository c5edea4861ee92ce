#pragma once
// The chapter carousel: sixteen chapter icons in a row on a slider, a lock over each locked
// chapter from the second on, and a drag with inertia between fixed bounds. It tells a tap on an
// icon from a drag; a tap opens nothing.
#include <array>
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/gui_element.h"

class Chapterselection : public eng::MonoBehaviour {
  ENG_COMPONENT(Chapterselection)
 public:
  std::array<eng::Handle<eng::GuiTexture>, 16> icons;         // icon1 … icon16
  std::array<eng::Handle<eng::GuiTexture>, 16> lockTextures;  // lock2 … lock16 at 1 … 15
  eng::Handle<eng::GameObject> sliderpage;
  bool mousedown = false;
  float inix = 0, finx = 0, diff = 0;
  eng::Vector3 sliderpos{};
  float outspeed = 0;
  std::string clickedon;
  bool directclick = false;

  // Element i: chapter i + 1 is locked.
  static inline std::array<bool, 16> locks{false, true, true, true, true, true, true, true,
                                           true,  true, true, true, true, true, true, true};

  static constexpr std::array<float, 16> kIconX{0.1f,  0.3f,  0.49f, 0.69f, 0.89f, 1.09f, 1.29f, 1.49f,
                                                1.69f, 1.89f, 2.09f, 2.29f, 2.49f, 2.69f, 2.89f, 3.09f};
  static constexpr float kMinX = -2.38f, kMaxX = -0.013f;

  void Start() override;
  void Update() override;
  void hideUnnecessary();

  // The locks for a stored "archerylocks": open chapters 1..n when 1 ≤ n ≤ 16, else unchanged.
  static void ApplyOpenCount(int n);
};
