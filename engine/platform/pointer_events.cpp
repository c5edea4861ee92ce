// Pointer events on 3D colliders (frame step 9, after the canvas event system): OnMouseDown goes
// to the collider's object under the primary pointer, OnMouseDrag while held, OnMouseUp to the
// object that received the press and OnMouseUpAsButton when the release is over it. The ray goes
// through the topmost camera (highest depth) whose viewport holds the pointer and whose culling
// mask sees the hit collider's layer, so overlay cameras (on-screen controls, hints) take taps
// before the level camera.
#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics.h"
#include "engine/render/camera.h"

namespace eng {
namespace {

class PointerEventsModule : public EngineModule {
 public:
  uint32_t Steps() const override { return StepBit(FrameStep::PointerEvents); }
  void OnStep(FrameStep step) override {
    if (step != FrameStep::PointerEvents) return;
    bool down = Input::GetMouseButtonDown(0);
    bool held = Input::GetMouseButton(0);
    bool up = Input::GetMouseButtonUp(0);
    if (!down && !held && !up && !pressed_) return;
    Vector2 p = Input::mousePosition();
    if (down) {
      pressed_ = Handle<GameObject>(Pick(p));
      Send(pressed_.Get(), &Component::OnMouseDown, "OnMouseDown");
    } else if (held && pressed_) {
      Send(pressed_.Get(), &Component::OnMouseDrag, "OnMouseDrag");
    }
    if (up && pressed_) {
      GameObject* target = pressed_.Get();
      GameObject* over = Pick(p);
      Send(target, &Component::OnMouseUp, "OnMouseUp");
      if (over == target) Send(pressed_.Get(), &Component::OnMouseUpAsButton, "OnMouseUpAsButton");
      pressed_ = nullptr;
    }
    if (!held && !up) pressed_ = nullptr;
  }

 private:
  static GameObject* Pick(const Vector2& screen) {
    std::vector<Camera*> cams = Camera::allCameras();
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth > b->depth; });
    for (Camera* cam : cams) {
      if (!cam->pixelRect().Contains(screen)) continue;
      Ray ray = cam->ScreenPointToRay(Vector3(screen.x, screen.y, 0));
      RaycastHit hit;
      if (!Physics::Raycast(ray, hit, cam->farClipPlane, cam->cullingMask & Physics::DefaultRaycastLayers)) continue;
      if (hit.collider) return hit.collider->gameObject();
    }
    return nullptr;
  }

  // Every component of the object, in order key (into a kept list: a held pointer sends every
  // frame).
  void Send(GameObject* g, void (Component::*cb)(), const char* name) {
    if (!g || !g->activeInHierarchy()) return;
    Runtime::ComponentsInOrderKey(g, receivers_);
    for (auto& h : receivers_)
      if (Component* c = h.Get(); c && !c->IsPendingDestroy())
        Runtime::Get().SafeCall(c, name, [c, &cb] { (c->*cb)(); });
  }

  Handle<GameObject> pressed_;
  std::vector<Handle<Component>> receivers_;
};

ENG_MODULE(PointerEventsModule, 260)

}  // namespace
}  // namespace eng
