#include "engine/app/app_messages.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace eng {

namespace {

// The receivers are gathered first: a callback may destroy objects or create new ones.
void SendToActive(const char* name, const std::function<void(Component*)>& call) {
  if (!Runtime::Exists()) return;
  Runtime& rt = Runtime::Get();
  std::vector<Handle<Component>> receivers;
  rt.ForEachActive([&](GameObject* g) {
    std::vector<Component*> comps;
    for (auto& c : g->components()) comps.push_back(c.get());
    std::stable_sort(comps.begin(), comps.end(), [](const Component* a, const Component* b) {
      if (a->executionOrder() != b->executionOrder()) return a->executionOrder() < b->executionOrder();
      return a->creationSequence() < b->creationSequence();
    });
    receivers.insert(receivers.end(), comps.begin(), comps.end());
  });
  for (Handle<Component>& h : receivers) {
    Component* c = h.Get();
    if (!c || c->IsPendingDestroy() || !c->gameObject()->activeInHierarchy()) continue;
    rt.SafeCall(c, name, [&] { call(c); });
  }
}

}  // namespace

void SendApplicationPause(bool paused) {
  SendToActive("OnApplicationPause", [paused](Component* c) { c->OnApplicationPause(paused); });
}

void SendApplicationFocus(bool hasFocus) {
  SendToActive("OnApplicationFocus", [hasFocus](Component* c) { c->OnApplicationFocus(hasFocus); });
}

}  // namespace eng
