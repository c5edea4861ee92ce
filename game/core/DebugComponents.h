#pragma once
// Small test and debug components that scenes may carry. Each acts only through its own engine
// callbacks and writes what it finds to the log.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/render/texture.h"

// First frame: logs the difference of 68 and 13 (55).
class dummyClass : public eng::MonoBehaviour {
  ENG_COMPONENT(dummyClass)
 public:
  void Start() override;
  // The absolute difference, as decimal text.
  static std::string FindDifference(int nr1, int nr2);
};

// First frame: removes every space of Str1 and logs it.
class trimspace : public eng::MonoBehaviour {
  ENG_COMPONENT(trimspace)
 public:
  std::string Str1 = "I am legend";
  std::vector<std::string> chartrim{std::string()};  // one character; the first frame makes it a space
  void Start() override;
};

// An immediate-mode button showing btnTexture at (10, 70), 50 × 30 pixels; pressing it does
// nothing.
class selectingWorld : public eng::MonoBehaviour {
  ENG_COMPONENT(selectingWorld)
 public:
  std::shared_ptr<eng::Texture2D> btnTexture;
  void OnGUI() override;
};

// First frame: clears gameObjectSelected (nothing reads it).
class checkController : public eng::MonoBehaviour {
  ENG_COMPONENT(checkController)
 public:
  static inline eng::Handle<eng::GameObject> gameObjectSelected;
  void Start() override;
};

// A click on its object's collider logs "----= " and the object's name and reloads the running
// scene.
class OnMouseDownTest : public eng::MonoBehaviour {
  ENG_COMPONENT(OnMouseDownTest)
 public:
  void OnMouseDown() override;
};

// When created, detaches its object from its parent, keeping the world pose.
class TargetPlayerForControls : public eng::MonoBehaviour {
  ENG_COMPONENT(TargetPlayerForControls)
 public:
  std::vector<eng::Handle<eng::GameObject>> ets;  // the event triggers; not used
  void Awake() override;
};
