#pragma once
// The in-level hint overlay: on the first level of a run it fades in a hint at each of the four
// on-screen controls in turn, then hides itself. A tap on the overlay hides it at once.
#include "engine/core/class_registry.h"
#include "engine/core/color.h"
#include "engine/core/game_object.h"

class Help : public eng::MonoBehaviour {
  ENG_COMPONENT(Help)
 public:
  static inline eng::Handle<Help> obj;
  eng::Handle<eng::Transform> leftlean;     // lean back
  eng::Handle<eng::Transform> rightlean;    // lean forward
  eng::Handle<eng::Transform> forwardbtn;   // throttle
  eng::Handle<eng::Transform> backwardbtn;  // brake
  // The hints were shown in this run.
  static inline bool helpshown = false;
  eng::Color clr;

  void Start() override;
  // A tap on the overlay's collider, which sits behind the on-screen controls.
  void OnMouseDown() override;

  void ShowIngameHelp();
  void HideHelp();

 private:
  void MakeInvisible(eng::Transform* hint);
};
