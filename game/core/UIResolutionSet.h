#pragma once
// Corrects positions, rotations and scales of a list of objects for screens whose shape differs
// from the reference resolution the pages were laid out for. The multiplier is the ratio of the
// orthographic camera's aspect to the reference aspect; it stays for the rest of the run and the
// other layout helpers (adjustToScreen) read it.
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"

enum class TransformProperty { POSITION = 0, ROTATION, SCALE };
enum class Direction { X = 0, Y, Z, XY, YZ, XZ, XYZ };

namespace eng {
ENG_ENUM_NAMES(TransformProperty, POSITION, ROTATION, SCALE)
ENG_ENUM_NAMES(Direction, X, Y, Z, XY, YZ, XZ, XYZ)
}  // namespace eng

// One object to correct: which property, which axes, and the weight k of the correction
// v × M + (−1 / M) × (k × (v × M)), that is v × (M − k).
struct ObjectCustom {
  ENG_RECORD(ObjectCustom)
  eng::Handle<eng::GameObject> MainObject;
  TransformProperty transformPropery = TransformProperty::POSITION;
  Direction direction = Direction::X;
  float Multiply = 0;
};

class UIResolutionSet : public eng::MonoBehaviour {
  ENG_COMPONENT(UIResolutionSet)
 public:
  eng::Handle<eng::Camera> UICamera;  // empty: the camera of the object tagged "MainCamera"
  eng::Vector2 DefaultRes;            // the reference resolution
  std::vector<ObjectCustom> UIObjects;
  float screenHeight = 0, screenWidth = 0;  // the camera's view in world units
  float currentAspectRatio = 0, defaultAspectRatio = 0;

  // 0 until a set has measured its camera; kept across scenes.
  static inline float Multiplier = 0;
  static inline bool isDefaultResolution = false;

  static float newScaleValue(float scaleValue) { return Multiplier * scaleValue; }
  static float newPosX(float posX) { return Multiplier * posX; }
  static eng::Vector3 checkScale(const eng::Vector3& scale) {
    return eng::Vector3(scale.x * Multiplier, scale.y * Multiplier, scale.z);
  }
  static eng::Vector3 checkPosition(const eng::Vector3& position) { return position; }

  void Awake() override;

  // The corrected value of one component: v × M + (−1 / M) × (k × (v × M)).
  static float Corrected(float v, float multiplier, float k);
  // Corrects one entry with the current multiplier (the axes of its direction in order).
  static void Correct(const ObjectCustom& entry);
};
