#pragma once
// A triggered mover. With `Ismove` false, "Startnow" sends it along the named path `Pathstring`
// (a NamedPath of the scene). With `Ismove` true it lifts by `Heightvalue`, then moves to
// `Pointmove`, and re-arms its trigger zone afterwards while `Count` stays below the length of
// `Movepos` less one, so it answers at most that many further "Startnow" messages.
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class Moveinpath : public eng::MonoBehaviour {
  ENG_COMPONENT(Moveinpath)
 public:
  eng::Handle<eng::GameObject> Triggerobj;
  float Timetofinish = 3;
  eng::Handle<eng::GameObject> Pointmove;
  float Heightvalue = 2;
  std::vector<eng::Vector3> Movepos;
  bool Ismove = false;
  std::string Pathstring;
  int Count = 0;

  void Start() override;
  void Startnow();
  void Resettrigger();
};
