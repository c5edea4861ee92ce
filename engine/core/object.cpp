/*
 * Gives every Object a HandleTable slot and an instance id, passes destruction requests to
 * Runtime, and builds the paths shown in log lines. The constructor takes the slot and the
 * destructor gives it back, so slot ids are reused while instance ids keep counting up. A
 * generation number in each slot tells its successive owners apart.
 */
#include "engine/core/object.h"

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/object_path.h"
#include "engine/core/runtime.h"

namespace eng {

uint32_t HandleTable::Register(Object* object, uint32_t& generation) {
  if (slots_.empty()) slots_.emplace_back();  // slot 0 is never used
  uint32_t id;
  if (!free_.empty()) {
    id = free_.back();
    free_.pop_back();
  } else {
    id = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  slots_[id].object = object;
  generation = slots_[id].generation;
  return id;
}

void HandleTable::Unregister(uint32_t id) {
  if (id == 0 || id >= slots_.size()) return;
  slots_[id].object = nullptr;
  // An id and generation pair copied from the old object no longer matches whoever gets this slot
  // next.
  ++slots_[id].generation;
  free_.push_back(id);
}

namespace {
uint64_t g_nextInstanceId = 1;
}

// Registration runs in the body, after the default initializer has set handleGeneration_ to 0;
// done earlier, that 0 would overwrite the stored generation.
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
    // Walks from leaf to root and prepends: Child gives "/Child", then its parent Root gives
    // "/Root/Child".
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
