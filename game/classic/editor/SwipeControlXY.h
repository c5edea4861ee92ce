#pragma once
// A two-axis swipe value: a pair of numbers dragged with the pointer or a finger inside an area,
// snapped to whole steps in [0, maxValue] on release, flung on by the last movement and eased
// towards the target every physics step. canClickable tells the palettes a tap from a drag.
#include <array>

#include "engine/core/class_registry.h"
#include "engine/core/geometry.h"
#include "engine/core/matrix4x4.h"
#include "engine/core/vector.h"

class SwipeControlXY : public eng::MonoBehaviour {
  ENG_COMPONENT(SwipeControlXY)
 public:
  static constexpr int kTrackedFingers = 20;
  // Touches with an id from 10 on are held by key bindings, not fingers: gestures skip them.
  static constexpr int kFingerIds = 10;

  bool controlEnabled = true;
  bool skipAutoSetup = false;
  bool allowInput = true;
  bool clickEdgeToSwitch = true;
  eng::Vector2 pxDistBetweenValues{200, 50};
  eng::Vector2 partFactor{1, 1};
  eng::Vector2 startValue{0, 0};
  eng::Vector2 currentValue{0, 0};
  eng::Vector2 maxValue{10, 10};
  eng::Rect activeArea;
  eng::Rect leftEdgeRectForClickSwitch, rightEdgeRectForClickSwitch;
  eng::Matrix4x4 matrix = eng::Matrix4x4::identity();
  bool touched = false;
  std::array<int, kTrackedFingers> fingerStartArea{};
  int mouseStartArea = 0;
  eng::Vector2 smoothValue{0, 0};
  eng::Vector2 smoothStartPos{0, 0};
  eng::Vector2 smoothDragOffset{0.2f, 0.2f};
  std::array<float, 5> prevSmoothValueX{}, prevSmoothValueY{};
  float realtimeStamp = 0;
  float xVelocity = 0, yVelocity = 0;
  eng::Vector2 maxSpeed{20, 20};
  eng::Vector2 mStartPos{0, 0};
  eng::Vector3 pos{0, 0, 0};
  eng::Vector2 tPos{0, 0};
  bool debug = false;
  eng::Vector3 tempMove{0, 0, 0};
  bool tempBol = false;

  // The last pointer press did not move at all between its first physics step and its release.
  static inline bool canClickable = false;

  void Start() override;
  void FixedUpdate() override;
  void OnGUI() override;

  void Setup();
  void SetActiveArea(const eng::Rect& myRect) { activeArea = myRect; }
  void CalculateEdgeRectsFromActiveArea() { CalculateEdgeRectsFromActiveArea(activeArea); }
  void CalculateEdgeRectsFromActiveArea(const eng::Rect& myRect);
  void SetEdgeRects(const eng::Rect& leftRect, const eng::Rect& rightRect);

 private:
  void PointerStep();
  void TouchStep();
  void BeginDrag();
  void Drag();
  void ReleaseRule();
  void PushHistory();
  void Ease();
  void MapPosition(eng::Vector2 screenBottomLeft);
};
