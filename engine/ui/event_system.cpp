/*
 * Connects the static EventSystem calls to the current UiModule, which holds the pointer state and
 * the target providers, and supplies the non-template helpers behind Execute and GetEventHandler.
 * With no module, queries return false, empty or null and registrations do nothing.
 */
#include "engine/ui/event_system.h"

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_module.h"

namespace eng {

// Unregisters itself so the module is not left with a dangling pointer.
PointerTargetProvider::~PointerTargetProvider() { EventSystem::RemoveTargetProvider(this); }

bool EventSystem::IsPointerOverGameObject(int pointerId) {
  UiModule* m = UiModule::Current();
  return m && m->PointerOver(pointerId);
}

std::vector<RaycastResult> EventSystem::RaycastAll(const Vector2& screenPoint) {
  std::vector<RaycastResult> out;
  if (UiModule* m = UiModule::Current()) {
    // The canvas list is rebuilt first, as this may be called outside the event pass.
    m->RebuildCanvasList();
    m->RaycastAll(screenPoint, out);
  }
  return out;
}

const PointerEventData* EventSystem::GetPointerEventData(int pointerId) {
  UiModule* m = UiModule::Current();
  return m ? m->PointerData(pointerId) : nullptr;
}

void EventSystem::AddTargetProvider(PointerTargetProvider* provider) {
  // Without a current module the provider is dropped, not queued, so register once the module
  // exists.
  if (UiModule* m = UiModule::Current()) m->AddProvider(provider);
}

void EventSystem::RemoveTargetProvider(PointerTargetProvider* provider) {
  if (UiModule* m = UiModule::Current()) m->RemoveProvider(provider);
}

GameObject* EventSystem::Parent(GameObject* g) {
  Transform* p = g->transform()->parent();
  return p ? p->gameObject() : nullptr;
}

std::vector<Handle<Component>> EventSystem::InOrderKey(GameObject* g) { return Runtime::ComponentsInOrderKey(g); }

bool EventSystem::ShouldSendTo(Component* c) {
  if (c->IsPendingDestroy()) return false;
  // Only a Behaviour has an enabled flag; other components need just an active object.
  if (auto* b = dynamic_cast<Behaviour*>(c)) return b->IsActiveAndEnabled();
  return c->gameObject() && c->gameObject()->activeInHierarchy();
}

void EventSystem::SafeDispatch(Component* c, const char* callback, const std::function<void()>& fn) {
  if (Runtime::Exists()) Runtime::Get().SafeCall(c, callback, fn);
}

}  // namespace eng
