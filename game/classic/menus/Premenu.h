#pragma once
// The classic splash (`Premenu`): plays its sound, keeps the screen awake, fades the title in and
// opens the classic menu scene after 4 s. `Gotolevel` logs the number of a tapped 3D level marker.
#include <optional>
#include <string_view>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/physics3d/physics.h"
#include "engine/render/camera.h"

class Premenu : public eng::MonoBehaviour {
  ENG_COMPONENT(Premenu)
 public:
  static inline bool runWithOutStop = true;

  void Start() override;
  void Menu();
};

class Gotolevel : public eng::MonoBehaviour {
  ENG_COMPONENT(Gotolevel)
 public:
  eng::Handle<eng::Camera> Cam;
  eng::RaycastHit hit;

  void Update() override;
  // The level number of a marker's name: the characters after the first five as a whole number,
  // when the name contains "Level" and they are one.
  static std::optional<int> LevelNumber(std::string_view name);
};
