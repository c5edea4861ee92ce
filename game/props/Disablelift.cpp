#include "game/props/Disablelift.h"

#include "engine/core/log.h"
#include "engine/physics3d/physics3d_types.h"

ENG_CLASS(Disablelift, eng::MonoBehaviour)
ENG_FIELD(startpos)
ENG_END()

namespace {
constexpr int kBikeLayer = 8;
constexpr float kReturnDelay = 10;
}  // namespace

void Disablelift::Start() {
  if (eng::Transform* parent = transform()->parent()) {
    startpos = parent->position();
  } else {
    eng::Log::Warning("the lift's return sensor has no lift above it", this);
    warned_ = true;
  }
}

void Disablelift::OnCollisionExit(const eng::Collision& collision) {
  if (!collision.gameObject || collision.gameObject->layer() != kBikeLayer) return;
  StartCoroutine(ReturnLater());
}

eng::Coroutine Disablelift::ReturnLater() {
  co_await eng::WaitForSeconds(kReturnDelay);
  if (eng::Transform* parent = transform()->parent()) {
    parent->SetPosition(startpos);
  } else if (!warned_) {
    eng::Log::Warning("the lift's return sensor has no lift above it", this);
    warned_ = true;
  }
}
