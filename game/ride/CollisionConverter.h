#pragma once
// Switches a level piece between its 2D colliders (for riding) and its 3D mesh colliders (for
// the ragdoll and the bike's 3D copy after a crash). The root's direct children with a mesh
// renderer are the solid parts; each has one child carrying its 2D collider.
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics3d/collider.h"

class CollisionConverter : public eng::MonoBehaviour {
  ENG_COMPONENT(CollisionConverter)
 public:
  std::string _in = "2D";
  std::vector<eng::Handle<eng::Collider2D>> PCollisers;
  std::vector<eng::Handle<eng::MeshCollider>> MColliders;

  void Start() override;
  void ConvertCollisionTo2D();
  void ConvertCollisionTo3D();
};
