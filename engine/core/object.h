#pragma once
// Base of every engine object (game objects, components). Holds the name and the handle slot.
#include <cstdint>
#include <string>

#include "engine/core/handle.h"

namespace eng {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::string name;

  uint32_t handleId() const { return handleId_; }
  uint32_t handleGeneration() const { return handleGeneration_; }
  // Unique per object for the life of the process (never reused).
  uint64_t GetInstanceID() const { return instanceId_; }

  // Destroy(object | component, delay): marks at once, destroys at the end of the update phase.
  static void Destroy(Object* object, float delaySeconds = 0.0f);
  template <class T>
  static void Destroy(const Handle<T>& h, float delaySeconds = 0.0f) {
    Destroy(static_cast<Object*>(h.Get()), delaySeconds);
  }
  static void DestroyImmediate(Object* object);

 private:
  uint32_t handleId_ = 0;
  uint32_t handleGeneration_ = 0;
  uint64_t instanceId_ = 0;
};

template <class T>
Handle<T>::Handle(const T* object) {
  if (object) {
    const Object* o = object;
    id_ = o->handleId();
    generation_ = o->handleGeneration();
  }
}

template <class T>
Handle<T> MakeHandle(const T* object) {
  return Handle<T>(object);
}

}  // namespace eng
