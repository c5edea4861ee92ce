#pragma once
// A debug probe: every frame it casts 150 rays straight down along the line from `start` towards
// `end`, 0.5 m apart, and joins the hit points into a polyline. The lines are recorded in
// `debugLines` for whoever inspects them; nothing is drawn for the player.
#include <utility>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/physics3d/physics3d_types.h"

class PolyGenerator : public eng::MonoBehaviour {
  ENG_COMPONENT(PolyGenerator)
 public:
  static constexpr int kRays = 150;
  static constexpr float kStep = 0.5f;

  eng::Handle<eng::Transform> start, end;
  float precesion = 0.5f;  // not used
  eng::RaycastHit info;
  std::vector<eng::Vector3> points;
  eng::Vector3 dir;
  // The debug lines of the last frame: one per pair of consecutive points.
  std::vector<std::pair<eng::Vector3, eng::Vector3>> debugLines;

  void Start() override;
  void Update() override;
};
