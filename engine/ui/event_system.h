#pragma once
// The pointer event system of the canvas UI. It runs by itself at frame step 9: for the primary
// pointer and every touch it finds the topmost raycast target under the point and sends pointer
// events to the nearest handler on that object or its ancestors. Components (engine or game)
// receive events by implementing the handler interfaces below.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/vector.h"
#include "engine/ui/pointer_source.h"

namespace eng {

class Camera;

struct RaycastResult {
  Handle<GameObject> gameObject;
  float distance = 0;    // metres along the camera ray for 3D targets; 0 for canvas graphics
  int sortingOrder = 0;  // of the canvas (canvas hits only)
  int depth = 0;         // draw position among all canvas graphics (higher is on top)
  bool fromCanvas = true;
  Vector2 screenPosition;  // pixels from the bottom-left
  Vector3 worldPosition;   // 3D targets: the hit point in metres
  GameObject* get() const { return gameObject.Get(); }
};

struct PointerEventData {
  int pointerId = PointerState::kPrimaryPointerId;
  Vector2 position;       // pixels from the bottom-left
  Vector2 delta;          // movement since the last frame, pixels
  Vector2 pressPosition;  // where the current press started
  Vector2 scrollDelta;
  Handle<GameObject> pointerEnter;     // the object under the pointer
  Handle<GameObject> pointerPress;     // the object that took the press (the click candidate)
  Handle<GameObject> rawPointerPress;  // the raycast target under the press
  Handle<GameObject> lastPress;
  Handle<GameObject> pointerDrag;  // the object receiving drag events
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  bool eligibleForClick = false;
  bool dragging = false;
  // Cleared by a drag handler (sliders) to start dragging without the 10-pixel threshold.
  bool useDragThreshold = true;
  // Objects the pointer is over, the target first, then its ancestors.
  std::vector<Handle<GameObject>> hovered;
  int clickCount = 0;
  float clickTime = 0;  // unscaled seconds of the last click
  bool used = false;

  void Use() { used = true; }
  bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& eventData) = 0;
};

// Lets a component refuse pointer hits on its object's graphics, and on those of its
// descendants (a mask refuses points outside its rect).
class ICanvasRaycastFilter {
 public:
  virtual ~ICanvasRaycastFilter() = default;
  // screenPoint in pixels from the bottom-left; eventCamera is null for overlay canvases.
  virtual bool IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) = 0;
};

// A source of pointer targets outside the canvases (3D objects seen by a camera). Registered
// providers are asked after the canvases, so any canvas hit is on top of theirs; their results
// receive the same handler events as canvas targets.
class PointerTargetProvider {
 public:
  virtual ~PointerTargetProvider();
  // Appends the objects under `screenPoint` (pixels from the bottom-left), nearest first.
  virtual void Raycast(const Vector2& screenPoint, std::vector<RaycastResult>& out) = 0;
};

class EventSystem {
 public:
  // Movement in pixels after which a held pointer starts dragging.
  static constexpr float kDragThreshold = 10.0f;

  // Whether the pointer (the primary pointer or a touch's finger id) was over a target at the
  // last event pass (frame step 9).
  static bool IsPointerOverGameObject(int pointerId = PointerState::kPrimaryPointerId);
  // Every target under a screen point (pixels from the bottom-left), topmost first: canvas
  // graphics by canvas order and draw order, then the providers' 3D targets.
  static std::vector<RaycastResult> RaycastAll(const Vector2& screenPoint);
  // The pointer's state from the last event pass, or null when it is unknown.
  static const PointerEventData* GetPointerEventData(int pointerId);

  static void AddTargetProvider(PointerTargetProvider* provider);
  static void RemoveTargetProvider(PointerTargetProvider* provider);

  // The object that would handle H: `from` or its nearest ancestor with an active, enabled
  // component implementing H. Null when none.
  template <class H>
  static GameObject* GetEventHandler(GameObject* from) {
    for (GameObject* g = from; g; g = Parent(g))
      if (HasHandler<H>(g)) return g;
    return nullptr;
  }
  template <class H>
  static bool HasHandler(GameObject* g) {
    if (!g || !g->activeInHierarchy()) return false;
    for (auto& c : g->components())
      if (dynamic_cast<H*>(c.get()) && ShouldSendTo(c.get())) return true;
    return false;
  }
  // Calls `fn` on every active, enabled component of `target` implementing H, in order key (a
  // callback that throws is logged). Returns whether any did.
  template <class H>
  static bool Execute(GameObject* target, PointerEventData& data, void (H::*fn)(PointerEventData&),
                      const char* callback) {
    if (!target || !target->activeInHierarchy()) return false;
    std::vector<Handle<Component>> receivers;
    for (Handle<Component>& h : InOrderKey(target))
      if (dynamic_cast<H*>(h.Get()) && ShouldSendTo(h.Get())) receivers.push_back(h);
    for (Handle<Component>& h : receivers) {
      // An earlier handler may have destroyed, disabled or deactivated this one.
      Component* c = h.Get();
      if (!c || !ShouldSendTo(c)) continue;
      SafeDispatch(c, callback, [&] { (dynamic_cast<H*>(c)->*fn)(data); });
    }
    return !receivers.empty();
  }
  // Execute on the nearest handler of `from`; returns the object that handled it (or null).
  template <class H>
  static GameObject* ExecuteHierarchy(GameObject* from, PointerEventData& data, void (H::*fn)(PointerEventData&),
                                      const char* callback) {
    GameObject* handler = GetEventHandler<H>(from);
    if (handler) Execute<H>(handler, data, fn, callback);
    return handler;
  }

 private:
  static GameObject* Parent(GameObject* g);
  static std::vector<Handle<Component>> InOrderKey(GameObject* g);
  static bool ShouldSendTo(Component* c);
  static void SafeDispatch(Component* c, const char* callback, const std::function<void()>& fn);
};

}  // namespace eng
