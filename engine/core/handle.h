#pragma once
// Generation-checked handles: a handle reads null once its object's destruction has run, and a
// reused slot never revives an old handle.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace eng {

class Object;

// Thrown by `->` on a dead handle; the callback boundary logs it and abandons only that callback.
class DeadHandle : public std::runtime_error {
 public:
  explicit DeadHandle(const std::string& what) : std::runtime_error(what) {}
};

// Slot table of every live engine object. Owned by the process; objects register on construction.
class HandleTable {
 public:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  static uint32_t Register(Object* object, uint32_t& generation);
  static void Unregister(uint32_t id);
  static Object* Lookup(uint32_t id, uint32_t generation) {
    if (id == 0 || id >= slots_.size()) return nullptr;
    const Slot& s = slots_[id];
    return s.generation == generation ? s.object : nullptr;
  }

 private:
  // Constant-initialised (empty until the first object registers, when slot 0 is set aside), so
  // objects made during static initialisation find the table ready, and a lookup reads it
  // directly.
  static constinit inline std::vector<Slot> slots_;
  static constinit inline std::vector<uint32_t> free_;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(const T* object);  // defined in object.h (needs Object's layout)
  // Every engine object is an Object, so that conversion needs no complete type; the pointer
  // test keeps variants of handles to still-incomplete classes compiling.
  template <class U, class = std::enable_if_t<std::disjunction_v<std::is_same<T, Object>, std::is_convertible<U*, T*>>>>
  Handle(const Handle<U>& other) : id_(other.id()), generation_(other.generation()) {}

  T* Get() const { return static_cast<T*>(HandleTable::Lookup(id_, generation_)); }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const {
    T* p = Get();
    if (!p) throw DeadHandle("access through a destroyed or empty handle");
    return p;
  }
  T& operator*() const { return *operator->(); }
  template <class U>
  bool operator==(const Handle<U>& o) const {
    return id_ == o.id() && generation_ == o.generation();
  }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

  uint32_t id() const { return id_; }
  uint32_t generation() const { return generation_; }
  // Reinterprets the handle as another type; the caller must know the object is a U.
  template <class U>
  Handle<U> UncheckedCast() const {
    Handle<U> h;
    h.Assign(id_, generation_);
    return h;
  }
  void Assign(uint32_t id, uint32_t generation) {
    id_ = id;
    generation_ = generation;
  }

 private:
  uint32_t id_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace eng
