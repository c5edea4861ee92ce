/*
 * Holds the code of several unrelated debug components, each driven by its own engine callback and
 * sharing no state with the others.
 */
#include "game/core/DebugComponents.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/ui/gui.h"

using eng::Log;

ENG_CLASS(dummyClass, eng::MonoBehaviour)
ENG_END()

ENG_CLASS(trimspace, eng::MonoBehaviour)
ENG_FIELD(Str1)
ENG_FIELD(chartrim)
ENG_END()

ENG_CLASS(selectingWorld, eng::MonoBehaviour)
ENG_FIELD(btnTexture)
ENG_END()

ENG_CLASS(checkController, eng::MonoBehaviour)
ENG_END()

ENG_CLASS(OnMouseDownTest, eng::MonoBehaviour)
ENG_END()

ENG_CLASS(TargetPlayerForControls, eng::MonoBehaviour)
ENG_FIELD(ets)
ENG_END()

void dummyClass::Start() { Log::Info(FindDifference(68, 13)); }

// The subtraction is done in long long because the difference of two ints can overflow int, as
// with the largest minus the smallest.
std::string dummyClass::FindDifference(int nr1, int nr2) {
  long long d = static_cast<long long>(nr1) - nr2;
  return std::to_string(d < 0 ? -d : d);
}

void trimspace::Start() {
  // The list may be empty by now, and the next line writes to its first element.
  if (chartrim.empty()) chartrim.emplace_back();
  chartrim[0] = " ";
  Str1.erase(std::remove(Str1.begin(), Str1.end(), ' '), Str1.end());
  Log::Info(Str1);
}

void selectingWorld::OnGUI() { eng::Gui::Button(eng::Rect(10, 70, 50, 30), btnTexture); }

void checkController::Start() { gameObjectSelected = nullptr; }

void OnMouseDownTest::OnMouseDown() {
  Log::Info("----= " + gameObject()->name);
  eng::SceneManager::LoadScene(eng::SceneManager::GetActiveScene().buildIndex);
}

void TargetPlayerForControls::Awake() { transform()->SetParent(nullptr, true); }
