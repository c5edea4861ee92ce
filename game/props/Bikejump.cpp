#include "game/props/Bikejump.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics3d/physics3d_types.h"
#include "engine/physics3d/rigidbody.h"

ENG_CLASS(Bikejump, eng::MonoBehaviour)
ENG_FIELD(obj)
ENG_FIELD(isjump)
ENG_METHOD(waitforforce)
ENG_END()

namespace {
constexpr float kLift = 2000;
constexpr float kKick = 10000;
constexpr float kLiftTime = 3;
}  // namespace

void Bikejump::OnCollisionEnter(const eng::Collision& collision) {
  eng::Log::Info("force");
  obj = collision.gameObject;
  StartCoroutine(waitforforce());
}

eng::Coroutine Bikejump::waitforforce() {
  isjump = true;
  co_await eng::WaitForSeconds(kLiftTime);
  isjump = false;
}

void Bikejump::Update() {
  // Forces gather until the next physics step: a paused frame must add none, or the body would
  // be flung on resume with every paused frame's push at once.
  if (isjump && eng::Time::timeScale() > 0)
    if (eng::GameObject* target = obj.Get())
      if (auto* rb = target->GetComponent<eng::Rigidbody>()) rb->AddForce(eng::Vector3(0, kLift, 0));
  if (eng::Input::GetKeyDown(eng::KeyCode::RightControl))
    if (auto* own = GetComponent<eng::Rigidbody>()) own->AddForce(eng::Vector3(0, kKick, 0));
}
