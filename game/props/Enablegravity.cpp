#include "game/props/Enablegravity.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "game/props/Checktriggeraction.h"

ENG_CLASS(Enablegravity, eng::MonoBehaviour)
ENG_FIELD(pos)
ENG_FIELD(rot)
ENG_FIELD(allrigids)
ENG_FIELD(Initialpos)
ENG_FIELD(Initialrot)
ENG_FIELD(Triggerobj)
ENG_METHOD(Storepos)
ENG_METHOD(Startnow)
ENG_METHOD(AfterDelay)
ENG_METHOD(Resetagain)
ENG_END()

void Enablegravity::Start() { Storepos(); }

void Enablegravity::Storepos() {
  eng::Transform* root = transform()->root();
  Initialpos = root->position();
  Initialrot = root->eulerAngles();
  for (eng::Transform* child : transform()->children()) {
    auto* rb = child->GetComponentInChildren<eng::Rigidbody2D>();
    if (!rb) continue;
    rb->SetIsKinematic(true);
    pos.push_back(rb->transform()->position());
    rot.push_back(rb->transform()->eulerAngles());
    allrigids.emplace_back(rb);
  }
  if (auto* zone = root->GetComponentInChildren<Checktriggeraction>()) Triggerobj = zone->gameObject();
}

void Enablegravity::Startnow() { Invoke("AfterDelay", 0.5f); }

void Enablegravity::AfterDelay() {
  for (eng::Transform* child : transform()->children())
    if (auto* rb = child->GetComponentInChildren<eng::Rigidbody2D>()) rb->SetIsKinematic(false);
}

void Enablegravity::Resetagain() {
  eng::Transform* root = transform()->root();
  root->SetPosition(Initialpos);
  root->SetEulerAngles(Initialrot);
  eng::Log::Info("Count is " + std::to_string(allrigids.size()));
  // The lists start as the scene holds them and are only appended to, so they may differ in
  // length: only the indices all three hold are restored.
  const size_t n = std::min({pos.size(), rot.size(), allrigids.size()});
  bool mismatch = pos.size() != rot.size() || rot.size() != allrigids.size();
  for (size_t i = 0; i < n; ++i) {
    eng::Rigidbody2D* rb = allrigids[i].Get();
    if (!rb) {
      mismatch = true;
      continue;
    }
    rb->SetIsKinematic(true);
    // A kinematic 2D body keeps the velocity it had: a restored part must stand still.
    rb->SetVelocity(eng::Vector2(0, 0));
    rb->SetAngularVelocity(0);
    rb->transform()->SetPosition(pos[i]);
    rb->transform()->SetEulerAngles(rot[i]);
  }
  if (mismatch && !warnedLists_) {
    eng::Log::Warning("the recorded parts do not match (" + std::to_string(pos.size()) + " positions, " +
                          std::to_string(rot.size()) + " rotations, " + std::to_string(allrigids.size()) +
                          " bodies, some gone); only whole live entries are restored",
                      this);
    warnedLists_ = true;
  }
  if (eng::GameObject* zone = Triggerobj.Get()) zone->SendMessageUpwards("Reset");
}
