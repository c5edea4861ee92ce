#pragma once
// Game objects: named, tagged, layered containers of components, arranged in a hierarchy.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_cast.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace eng {

class Scene;
class ClassInfo;

class GameObject : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  std::string tag = "Untagged";

  int layer() const { return layer_; }
  void SetLayer(int layer);  // 0..31; others are refused with a warning
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  Transform* transform() const { return transform_; }
  Scene* scene() const;
  bool CompareTag(std::string_view tag) const;
  bool IsPendingDestroy() const { return pendingDestroy_; }

  // Creates an object in the active scene (a root) and activates it.
  static GameObject* Create(std::string name = "GameObject");

  template <class T>
  T* AddComponent() {
    return static_cast<T*>(AddComponent(T::StaticClass()));
  }
  Component* AddComponent(const ClassInfo& cls);
  template <class T>
  T* GetOrAddComponent() {
    if (T* c = GetComponent<T>()) return c;
    return AddComponent<T>();
  }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (T* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    ForEachComponent<T>([&](T* t) { out.push_back(t); });
    return out;
  }
  // Calls `fn` with each component that GetComponents<T> would list, in the same order, without
  // building the list. `fn` must not add or remove components of this object.
  template <class T, class F>
  void ForEachComponent(F&& fn) const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (T* t = ComponentCast<T>(c.get())) fn(t);
  }
  // Calls `fn` with every component not yet destroyed, in order. `fn` must not add or remove
  // components of this object.
  template <class F>
  void ForEachLiveComponent(F&& fn) const {
    for (auto& c : components_)
      if (!c->destroyed_) fn(c.get());
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitPreOrder(includeInactive, [&](const GameObject* g) {
      found = g->GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitPreOrder(includeInactive, [&](const GameObject* g) {
      for (T* t : g->GetComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (Transform* t = transform_; t; t = t->parent()) {
      GameObject* g = t->gameObject();
      if (!includeInactive && !g->activeInHierarchy()) continue;
      if (T* c = g->GetComponent<T>()) return c;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Grows whenever a component is added to this object or leaves it, so that a lookup kept
  // beside the version it saw stays right while the version does (see CachedComponent).
  uint32_t componentsVersion() const { return componentsVersion_; }

  // Messages by registered method name (see docs/engine.md).
  void SendMessage(std::string_view method, const Value& arg = {}) const;
  void SendMessageUpwards(std::string_view method, const Value& arg = {}) const;
  void BroadcastMessage(std::string_view method, const Value& arg = {}) const;
  static void SendMessageTo(std::string_view objectName, std::string_view method, const std::string& arg);

  // Search.
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  // Visits this object and its descendants depth-first; skips inactive subtrees unless asked.
  // The visitor returns false to stop.
  template <class F>
  bool VisitPreOrder(bool includeInactive, F&& visit) const {
    if (!includeInactive && !activeInHierarchy_) return true;
    if (!visit(this)) return false;
    for (Transform* child : transform_->children())
      if (!child->gameObject()->VisitPreOrder(includeInactive, visit)) return false;
    return true;
  }

  // Engine use.
  Scene* ownScene() const { return scene_; }
  void SetSceneInternal(Scene* s) { scene_ = s; }

 private:
  friend class Runtime;
  friend class Lifecycle;
  friend class Transform;
  friend class SceneBuilder;
  std::vector<std::unique_ptr<Component>> components_;
  Transform* transform_ = nullptr;
  Scene* scene_ = nullptr;  // set on roots; children use their root's
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool pendingDestroy_ = false;
  bool constructing_ = false;  // built by a loader; activation waits for the whole file
  size_t runtimeSlot_ = 0;     // index in the runtime's object list, for removal in O(1)
  uint32_t componentsVersion_ = 0;
};

// GetComponent<T> on one object, looked up again only when that object's components change.
// For engine code that asks the same object for the same component every frame.
template <class T>
class CachedComponent {
 public:
  T* Get(const GameObject* g) const {
    if (g != owner_ || g->componentsVersion() != version_) {
      found_ = g->GetComponent<T>();
      owner_ = g;
      version_ = g->componentsVersion();
    }
    return found_;
  }

 private:
  mutable const GameObject* owner_ = nullptr;
  mutable uint32_t version_ = 0;
  mutable T* found_ = nullptr;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool i) const {
  return gameObject_->GetComponentInChildren<T>(i);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool i) const {
  return gameObject_->GetComponentsInChildren<T>(i);
}
template <class T>
T* Component::GetComponentInParent(bool i) const {
  return gameObject_->GetComponentInParent<T>(i);
}

// Object search helpers over active objects of the loaded scenes.
template <class T>
T* FindObjectOfType();
template <class T>
std::vector<T*> FindObjectsOfType();
void ForEachActiveObject(const std::function<void(GameObject*)>& fn);

template <class T>
T* FindObjectOfType() {
  T* found = nullptr;
  ForEachActiveObject([&](GameObject* g) {
    if (!found) found = g->GetComponent<T>();
  });
  return found;
}
template <class T>
std::vector<T*> FindObjectsOfType() {
  std::vector<T*> out;
  ForEachActiveObject([&](GameObject* g) {
    for (T* t : g->GetComponents<T>()) out.push_back(t);
  });
  return out;
}

// Instantiate: deep copy named "<name>(Clone)"; references inside the copy are remapped.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
template <class T>
T* Instantiate(const T* original) requires std::is_base_of_v<Component, T> {
  if (!original) return nullptr;
  GameObject* copy = Instantiate(original->gameObject());
  return copy ? copy->GetComponent<T>() : nullptr;
}
void DontDestroyOnLoad(GameObject* root);

}  // namespace eng
