#pragma once
// Component kind checks for the lookups (GetComponent and its kin, the layers' own scans): the
// answer of dynamic_cast for a component's own class and a wanted class, worked out the first
// time that pair is asked and then read from a table kept per class. A lookup so costs a load
// instead of a walk of the type hierarchy, and answers exactly as dynamic_cast would.
// Main thread only, as every component is.
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"

namespace eng {

namespace detail {
// The wanted class's column in every kind table, numbered on first use.
uint32_t NewKindSlot();
template <class T>
uint32_t KindSlot() {
  static const uint32_t slot = NewKindSlot();
  return slot;
}
}  // namespace detail

// One per dynamic class of component: for each wanted class, whether a component of this class
// is one (1), is not (0), or has not been asked yet (-1).
struct ComponentKinds {
  std::vector<int8_t> isA;
  int8_t Known(uint32_t slot) const { return slot < isA.size() ? isA[slot] : int8_t{-1}; }
  void Set(uint32_t slot, bool yes) {
    if (slot >= isA.size()) isA.resize(slot + 1, int8_t{-1});
    isA[slot] = yes ? 1 : 0;
  }
};

// `c` as a T, or null: what dynamic_cast<T*>(c) gives. Wanted classes that are not components
// (interfaces a component may also implement) are cast as before.
template <class T>
T* ComponentCast(Component* c) {
  if constexpr (std::is_base_of_v<Component, T>) {
    if (!c) return nullptr;
    const uint32_t slot = detail::KindSlot<std::remove_cv_t<T>>();
    ComponentKinds& kinds = c->kinds();
    int8_t known = kinds.Known(slot);
    if (known < 0) {
      known = dynamic_cast<T*>(c) != nullptr ? 1 : 0;
      kinds.Set(slot, known != 0);
    }
    return known ? static_cast<T*>(c) : nullptr;
  } else {
    return dynamic_cast<T*>(c);
  }
}
template <class T>
const T* ComponentCast(const Component* c) {
  return ComponentCast<const T>(const_cast<Component*>(c));
}

}  // namespace eng
