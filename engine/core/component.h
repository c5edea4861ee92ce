#pragma once
// Components: the unit of behaviour attached to a game object, and Behaviour (enable flag,
// delayed calls and coroutines).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/value.h"

namespace eng {

class GameObject;
class Transform;
class ClassInfo;
class Coroutine;
class CoroutineHandle;
class Collider2D;
class Collision2D;
class Collider;
class Collision;
struct ComponentKinds;

class Component : public Object {
 public:
  Component();
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const { return objectTransform_; }
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  void SendMessage(std::string_view method, const Value& arg = {}) const;
  void SendMessageUpwards(std::string_view method, const Value& arg = {}) const;
  void BroadcastMessage(std::string_view method, const Value& arg = {}) const;

  virtual const ClassInfo& GetClass() const = 0;
  static const ClassInfo& StaticClass();

  // Whether the component takes part in frame callbacks when its object is active. Plain
  // components are always enabled; Behaviour overrides this with its flag.
  virtual bool IsEnabledSelf() const { return true; }
  bool IsActiveAndEnabled() const;
  bool IsPendingDestroy() const { return pendingDestroy_; }

  // Lifecycle callbacks (docs/engine.md gives their order).
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnGUI() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Contacts. The records are owned by the dispatcher and valid during the call only.
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionStay2D(const Collision2D&) {}
  virtual void OnCollisionExit2D(const Collision2D&) {}
  virtual void OnTriggerEnter2D(Collider2D*) {}
  virtual void OnTriggerStay2D(Collider2D*) {}
  virtual void OnTriggerExit2D(Collider2D*) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider*) {}
  virtual void OnTriggerStay(Collider*) {}
  virtual void OnTriggerExit(Collider*) {}
  // Pointer on 3D colliders (through the main camera).
  virtual void OnMouseDown() {}
  virtual void OnMouseUp() {}
  virtual void OnMouseUpAsButton() {}
  virtual void OnMouseDrag() {}
  // Application events.
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationFocus(bool) {}
  virtual void OnApplicationQuit() {}

  // Ordering: class execution order first, then creation sequence.
  int executionOrder() const { return executionOrder_; }
  uint64_t creationSequence() const { return creationSeq_; }
  bool awoken() const { return awoken_; }
  bool started() const { return started_; }

  // Engine use: the kind table of this component's own class (engine/core/component_cast.h).
  ComponentKinds& kinds() const { return kinds_ ? *kinds_ : FindKinds(); }

 private:
  ComponentKinds& FindKinds() const;
  friend class GameObject;
  friend class Runtime;
  friend class Lifecycle;
  GameObject* gameObject_ = nullptr;
  Transform* objectTransform_ = nullptr;     // the object's Transform, set with gameObject_
  mutable ComponentKinds* kinds_ = nullptr;  // found on first use, shared by the class
  uint64_t creationSeq_ = 0;
  int executionOrder_ = 0;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and no OnDisable since
  bool pendingDestroy_ = false;
  bool destroyCalled_ = false;  // OnDestroy ran
  bool destroyed_ = false;
  bool inStartQueue_ = false;
};

class Behaviour : public Component {
 public:
  static const ClassInfo& StaticClass();
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool IsEnabledSelf() const override { return enabled_; }

  // Named delayed calls (scaled seconds). The name is a registered method without arguments.
  void Invoke(std::string_view method, float delaySeconds);
  void InvokeRepeating(std::string_view method, float firstDelay, float periodSeconds);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking() const;
  bool IsInvoking(std::string_view method) const;

  // Coroutines hosted by this component.
  CoroutineHandle StartCoroutine(Coroutine co);
  CoroutineHandle StartCoroutine(std::string_view method);
  void StopCoroutine(const CoroutineHandle& handle);
  void StopCoroutine(std::string_view method);
  void StopAllCoroutines();

 private:
  bool enabled_ = true;
};

// Game components derive from this, the way component engines name it.
class MonoBehaviour : public Behaviour {
 public:
  static const ClassInfo& StaticClass();
};

}  // namespace eng
