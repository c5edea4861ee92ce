#pragma once
// The level camera: follows its target from the side and a little ahead, with a heading offset
// for a slight three-quarter view, three long views switched by level triggers, a crash zoom, and
// a freeze once the crash camera is released.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class SmoothFollowCs : public eng::MonoBehaviour {
  ENG_COMPONENT(SmoothFollowCs)
 public:
  eng::Handle<eng::Transform> player;       // the followed target
  eng::Handle<eng::Transform> playerhead;   // the rider's hips, followed after a crash
  float distance = 1;                       // metres behind the target
  float height = 2;                         // metres above the target
  float heightDamping = 2;                  // per second
  float rotationDamping = 3;                // per second
  eng::Handle<eng::GameObject> wantedBike;  // not used
  static inline eng::Handle<SmoothFollowCs> mee;
  float Fardistance = 0;
  float Normaldistance = 0;
  bool Islongview = false;
  bool Islongview2 = false;
  bool Islongview3 = false;
  float bba = 0.65f;  // not used for the view
  // Heading offset in degrees; carries its last value into the next level.
  static inline float angle = 20;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  void Follow(float dt);
  void Zoom(float dt);
};
