#pragma once
// What the props read from a contact: the other side's object, its name and its tag.
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/physics2d/physics2d_types.h"
#include "engine/physics3d/physics3d_types.h"

namespace props {

// The other body's object (or the other collider's) of a 3D contact; null once it is gone.
inline eng::GameObject* Other(const eng::Collision& col) { return col.gameObject; }

// Tags are compared as text: a prop may meet objects before the project lists their tag.
inline bool HasTag(const eng::GameObject* o, std::string_view tag) { return o && o->tag == tag; }

// A classic bike's rear wheel: a 3D body tagged "Rearwheel".
inline bool IsRearWheel(const eng::Collision& col) { return HasTag(Other(col), "Rearwheel"); }

}  // namespace props
