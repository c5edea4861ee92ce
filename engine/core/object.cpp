#include "engine/core/object.h"

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/object_path.h"
#include "engine/core/runtime.h"

namespace eng {

std::vector<HandleTable::Slot>& HandleTable::Slots() {
  static std::vector<Slot> slots(1);  // slot 0 is never used
  return slots;
}

std::vector<uint32_t>& HandleTable::FreeList() {
  static std::vector<uint32_t> free;
  return free;
}

uint32_t HandleTable::Register(Object* object, uint32_t& generation) {
  auto& slots = Slots();
  auto& free = FreeList();
  uint32_t id;
  if (!free.empty()) {
    id = free.back();
    free.pop_back();
  } else {
    id = static_cast<uint32_t>(slots.size());
    slots.push_back({});
  }
  slots[id].object = object;
  generation = slots[id].generation;
  return id;
}

void HandleTable::Unregister(uint32_t id) {
  auto& slots = Slots();
  if (id == 0 || id >= slots.size()) return;
  slots[id].object = nullptr;
  ++slots[id].generation;
  FreeList().push_back(id);
}

namespace {
uint64_t g_nextInstanceId = 1;
}

Object::Object() : instanceId_(g_nextInstanceId++) { handleId_ = HandleTable::Register(this, handleGeneration_); }

Object::~Object() { HandleTable::Unregister(handleId_); }

void Object::Destroy(Object* object, float delaySeconds) {
  if (!object) return;
  Runtime::Get().RequestDestroy(object, delaySeconds);
}

void Object::DestroyImmediate(Object* object) {
  if (!object) return;
  Runtime::Get().DestroyNow(object);
}

std::string ObjectPathForLog(const Object* object) {
  if (!object) return "<null>";
  const GameObject* g = dynamic_cast<const GameObject*>(object);
  const Component* c = dynamic_cast<const Component*>(object);
  if (c) g = c->gameObject();
  std::string path;
  if (g) {
    for (const Transform* t = g->transform(); t; t = t->parent()) {
      path = "/" + t->gameObject()->name + path;
    }
  } else {
    path = object->name;
  }
  if (c && !dynamic_cast<const Transform*>(c)) path += ":" + c->GetClass().name;
  return path;
}

}  // namespace eng
