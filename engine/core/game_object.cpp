/*
 * Builds game objects, hands out their components, delivers messages to them by method name and
 * searches for them by name, path or tag. An object owns its components, while activation, scene
 * root lists and walks over active objects go through the shared Runtime. Messages end in one
 * delivery routine that works from handles, because a receiver may destroy objects or components
 * while the message is still travelling.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/class_registry.h"
#include "engine/core/log.h"
#include "engine/core/project.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_loader.h"

namespace eng {

// The transform is wired up by hand as the first component, since AddComponent copies transform_
// into each new component and so needs it set already.
GameObject::GameObject(std::string n) {
  name = std::move(n);
  auto t = std::make_unique<Transform>();
  transform_ = t.get();
  t->gameObject_ = this;
  t->objectTransform_ = transform_;
  t->creationSeq_ = 0;
  components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string n) {
  Runtime& rt = Runtime::Get();
  GameObject* g = rt.NewObject(n, rt.activeScene());
  rt.RefreshActivation(g);
  return g;
}

// Only the root's scene_ is read, so a child moved under another root reports that root's scene
// without any update of its own.
Scene* GameObject::scene() const {
  const Transform* r = transform_->root();
  return r->gameObject()->scene_;
}

void GameObject::SetLayer(int l) {
  if (l < 0 || l > 31) {
    Log::Warning("layer " + std::to_string(l) + " is outside 0..31; keeping " + std::to_string(layer_), this);
    return;
  }
  layer_ = l;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // A dying object records the new flag but is not activated again; switching it off still goes
  // through.
  if (pendingDestroy_ && active) return;
  Runtime::Get().RefreshActivation(this);
}

bool GameObject::CompareTag(std::string_view t) const {
  // An undefined tag gives false even when this object's tag holds the same text.
  if (!Project::IsTagDefined(t)) {
    Log::Warning("CompareTag: tag \"" + std::string(t) + "\" is not defined", this);
    return false;
  }
  return tag == t;
}

Component* GameObject::AddComponent(const ClassInfo& cls) {
  if (!cls.factory) {
    Log::Error("AddComponent: " + cls.name + " is abstract", this);
    return nullptr;
  }
  if (cls.singlePerObject) {
    // IsA also matches classes derived from cls. Destroyed components don't count, so a
    // replacement can be added while the old one is still in the list.
    for (auto& c : components_)
      if (!c->destroyed_ && c->GetClass().IsA(cls)) {
        Log::Warning("AddComponent: " + cls.name + " allows one per object; not adding another", this);
        return nullptr;
      }
  }
  std::unique_ptr<Component> c = cls.factory();
  Component* raw = c.get();
  // The back pointers, the list entry and the version bump all come before ComponentAdded, so code
  // run from there can already use the object and find the new component, also through a
  // CachedComponent.
  raw->gameObject_ = this;
  raw->objectTransform_ = transform_;
  components_.push_back(std::move(c));
  ++componentsVersion_;
  Handle<Component> h = raw;
  Runtime::Get().ComponentAdded(raw);
  return h ? raw : nullptr;  // its Awake may have destroyed it at once
}

namespace {
void Deliver(const GameObject* g, std::string_view method, const Value& arg) {
  if (!g->activeInHierarchy()) return;
  // Handles are collected and sorted before the first call: components added by a receiver don't
  // get this message, and ones destroyed on the way read null and are passed over.
  std::vector<Handle<Component>> receivers;
  for (auto& c : g->components())
    if (!c->IsPendingDestroy()) receivers.emplace_back(c.get());
  std::stable_sort(receivers.begin(), receivers.end(), [](auto& a, auto& b) {
    if (a->executionOrder() != b->executionOrder()) return a->executionOrder() < b->executionOrder();
    return a->creationSequence() < b->creationSequence();
  });
  for (auto& h : receivers) {
    Component* c = h.Get();
    if (!c) continue;
    const MethodInfo* m = c->GetClass().FindMethod(method);
    if (!m) continue;
    // An empty Value counts as no argument. A method of arity 1 is then refused (1 > 0), while a
    // method of arity 0 sent an argument is called without it.
    int count = std::holds_alternative<std::monostate>(arg) ? 0 : 1;
    if (m->arity > count) {
      Log::Warning("SendMessage \"" + std::string(method) + "\": " + c->GetClass().name + " expects an argument", c);
      continue;
    }
    // The registered name is passed because a string_view need not end in a null character.
    Runtime::Get().SafeCall(c, m->name.c_str(), [&] {
      std::string why;
      if (!m->call(c, &arg, m->arity, why))
        Log::Warning("SendMessage \"" + std::string(method) + "\" skipped: " + why, c);
    });
  }
}
}  // namespace

void GameObject::SendMessage(std::string_view method, const Value& arg) const { Deliver(this, method, arg); }

void GameObject::SendMessageUpwards(std::string_view method, const Value& arg) const {
  // The chain is fixed before delivery, so a receiver that reparents something doesn't change who
  // is asked next. Deliver checks each object's active state when its turn comes.
  std::vector<Handle<GameObject>> chain;
  for (Transform* t = transform_; t; t = t->parent()) chain.emplace_back(t->gameObject());
  for (auto& h : chain)
    if (GameObject* g = h.Get()) Deliver(g, method, arg);
}

void GameObject::BroadcastMessage(std::string_view method, const Value& arg) const {
  std::vector<Handle<GameObject>> all;
  VisitPreOrder(false, [&](const GameObject* g) {
    all.emplace_back(g);
    return true;
  });
  for (auto& h : all)
    if (GameObject* g = h.Get()) Deliver(g, method, arg);
}

void GameObject::SendMessageTo(std::string_view objectName, std::string_view method, const std::string& arg) {
  // The argument is sent as a string even when empty, so it counts as one argument. Nothing
  // happens if no active object has the name.
  if (GameObject* g = Find(objectName)) g->SendMessage(method, Value(arg));
}

namespace {
// The first active object matching `pred`, pre-order over the active scene's roots, then the
// other loaded scenes and the persistent scene.
GameObject* FindFirst(const std::function<bool(GameObject*)>& pred) { return Runtime::Get().FirstActive(pred); }
}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
  if (nameOrPath.find('/') == std::string_view::npos)
    return FindFirst([&](GameObject* g) { return g->name == nameOrPath; });
  // A path: "/Root/Child" must start at a root; "A/B" may start at any object.
  bool absolute = nameOrPath.front() == '/';
  // "/A/B/C" gives first "A" and tail "B/C"; "/A" leaves the tail empty, so the root itself is the
  // result.
  std::string_view rest = absolute ? nameOrPath.substr(1) : nameOrPath;
  size_t slash = rest.find('/');
  std::string_view first = rest.substr(0, slash);
  std::string_view tail = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
  GameObject* found = nullptr;
  // The walk yields the object where the path starts, so the object at its end is kept in found.
  Runtime::Get().FirstActive([&](GameObject* g) {
    if (g->name != first) return false;
    if (absolute && g->transform()->parent()) return false;
    if (tail.empty()) {
      found = g;
      return true;
    }
    Transform* t = g->transform()->Find(tail);
    // The walk vouches only for the starting object, so the end of the path is checked for being
    // active here. On a miss the search goes on with the next object named first.
    if (t && t->gameObject()->activeInHierarchy()) found = t->gameObject();
    return found != nullptr;
  });
  return found;
}

GameObject* GameObject::FindWithTag(std::string_view t) {
  return FindFirst([&](GameObject* g) { return g->tag == t; });
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
  std::vector<GameObject*> out;
  Runtime::Get().ForEachActive([&](GameObject* g) {
    if (g->tag == t) out.push_back(g);
  });
  return out;
}

void ForEachActiveObject(const std::function<void(GameObject*)>& fn) { Runtime::Get().ForEachActive(fn); }

void DontDestroyOnLoad(GameObject* root) {
  if (!root) return;
  if (root->transform()->parent()) {
    Log::Warning("DontDestroyOnLoad works on root objects only", root);
    return;
  }
  Runtime& rt = Runtime::Get();
  // With no parent, the object's own scene_ is the one that counts. A repeated call stops here and
  // leaves the root lists alone.
  if (root->ownScene() == &rt.persistentScene()) return;
  rt.RemoveRoot(root);
  rt.AddRoot(root, &rt.persistentScene());
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
  return CloneObject(original, parent, nullptr, nullptr);
}

GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  return CloneObject(original, parent, &position, &rotation);
}

namespace detail {
Object* FirstMatching(GameObject* target, const std::function<bool(Object*)>& match) {
  if (!target) return nullptr;
  // The object is tested before its components, so a match that accepts both kinds returns the
  // object.
  if (match(target)) return target;
  for (auto& c : target->components())
    if (match(c.get())) return c.get();
  return nullptr;
}
}  // namespace detail

}  // namespace eng
