/*
 * Awake measures the camera, compares its aspect with the reference one and stores the ratio in
 * the static Multiplier; only when the two differ does it pass each entry to Correct. Correct
 * reads one transform property, runs the chosen axes through Corrected and writes the result back.
 * The statics are written only after both ratios prove usable, so a set that gives up early leaves
 * the values of an earlier set in place.
 */
#include "game/core/UIResolutionSet.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/mathf.h"

using eng::Log;
using eng::Vector3;

ENG_RECORD_DEF(ObjectCustom)
ENG_FIELD(MainObject)
ENG_FIELD(transformPropery)
ENG_FIELD(direction)
ENG_FIELD(Multiply)
ENG_END()

ENG_CLASS(UIResolutionSet, eng::MonoBehaviour)
ENG_FIELD(UICamera)
ENG_FIELD(DefaultRes)
ENG_FIELD(UIObjects)
ENG_FIELD(screenHeight)
ENG_FIELD(screenWidth)
ENG_FIELD(currentAspectRatio)
ENG_FIELD(defaultAspectRatio)
ENG_END()

namespace {
// Rejects what a division by a zero side yields (infinity or NaN) as well as zero and negative
// ratios.
bool UsableRatio(float r) { return std::isfinite(r) && r > 0; }
}  // namespace

void UIResolutionSet::Awake() {
  // Rounding to three places lets sizes of the same shape compare equal: 1280 x 720 and 1920 x
  // 1080 both give 1.778.
  defaultAspectRatio = eng::Mathf::Round(DefaultRes.x / DefaultRes.y, 3);
  eng::Camera* cam = UICamera.Get();
  if (!cam)
    if (eng::GameObject* tagged = eng::GameObject::FindWithTag("MainCamera")) cam = tagged->GetComponent<eng::Camera>();
  if (!cam) {
    Log::Info("No Camera found with the tag MainCamera", this);
    return;
  }
  if (!cam->orthographic) {
    Log::Info("It works for only OrthoGraphic Cameras", this);
    return;
  }
  currentAspectRatio = eng::Mathf::Round(cam->aspect(), 3);
  // orthographicSize is half the view's height: size 5 at aspect 1.778 gives a view 10 high and
  // 17.78 wide.
  screenHeight = 2 * cam->orthographicSize;
  screenWidth = screenHeight * currentAspectRatio;
  // A reference side of 0 or a camera without a shape gives no ratio to correct by.
  if (!UsableRatio(defaultAspectRatio) || !UsableRatio(currentAspectRatio)) {
    Log::Warning("screen layout: no usable aspect ratio (reference " + std::to_string(DefaultRes.x) + " x " +
                     std::to_string(DefaultRes.y) + ", camera " + std::to_string(currentAspectRatio) +
                     "); nothing corrected",
                 this);
    return;
  }
  isDefaultResolution = eng::Mathf::Approximately(currentAspectRatio, defaultAspectRatio);
  // Set before the early return below, because adjustToScreen needs it on a screen of the
  // reference shape too. A 4:3 camera against 16:9 gives 1.333 / 1.778, about 0.75.
  Multiplier = currentAspectRatio / defaultAspectRatio;
  if (isDefaultResolution) return;
  for (const ObjectCustom& entry : UIObjects) Correct(entry);
}

// With v 10, multiplier 1.25 and k 0.25: 12.5 + (-0.8 x 3.125) = 10, the same as 10 x (1.25 -
// 0.25). With k 0 the result is the plain 12.5. The multiplier must not be 0.
float UIResolutionSet::Corrected(float v, float multiplier, float k) {
  return v * multiplier + (-1 / multiplier) * (k * (v * multiplier));
}

void UIResolutionSet::Correct(const ObjectCustom& entry) {
  eng::GameObject* g = entry.MainObject.Get();
  if (!g) {
    Log::Warning("screen layout: an entry names no object; skipped");
    return;
  }
  eng::Transform* t = g->transform();
  // Position is taken in world space, rotation and scale in local space. When a parent and its
  // child are both listed for position, the child's value is read after the parent has moved it,
  // so the order of the entries matters.
  auto read = [&]() -> Vector3 {
    switch (entry.transformPropery) {
      case TransformProperty::POSITION:
        return t->position();
      case TransformProperty::ROTATION:
        return t->localEulerAngles();
      case TransformProperty::SCALE:
        break;
    }
    return t->localScale();
  };
  auto write = [&](const Vector3& v) {
    switch (entry.transformPropery) {
      case TransformProperty::POSITION:
        t->SetPosition(v);
        return;
      case TransformProperty::ROTATION:
        t->SetLocalEulerAngles(v);
        return;
      case TransformProperty::SCALE:
        t->SetLocalScale(v);
        return;
    }
  };
  // Each axis reads the current value and writes its result before the next.
  auto axis = [&](int i) {
    Vector3 v = read();
    v[i] = Corrected(v[i], Multiplier, entry.Multiply);
    write(v);
  };
  switch (entry.direction) {
    case Direction::X:
      axis(0);
      break;
    case Direction::Y:
      axis(1);
      break;
    case Direction::Z:
      axis(2);
      break;
    case Direction::XY:
      axis(0);
      axis(1);
      break;
    case Direction::YZ:
      axis(1);
      axis(2);
      break;
    case Direction::XZ:
      axis(0);
      axis(2);
      break;
    case Direction::XYZ:
      axis(0);
      axis(1);
      axis(2);
      break;
  }
}
