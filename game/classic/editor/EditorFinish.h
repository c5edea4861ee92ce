#pragma once
// The finish line of a level ridden in the editor: when the bike's front wheel enters its trigger
// (and the bike has not crashed) the finish counts as crossed, the controls stop and "Leveltarget"
// switches to the finish music (Editortarget::Changeclip).
#include "engine/core/class_registry.h"

namespace eng {
class Collider;
}

class EditorFinish : public eng::MonoBehaviour {
  ENG_COMPONENT(EditorFinish)
 public:
  void OnTriggerEnter(eng::Collider* other) override;
};
