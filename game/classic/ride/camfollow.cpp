/*
 * Smooths an orbit in two stages each frame: the proxy eases toward the tagged player and copies
 * its yaw, then the camera eases its own yaw and height toward the proxy's. The proxy is found
 * once at start, the player anew each frame. Without a player the camera still orbits the proxy;
 * without a proxy it stays put.
 */
#include "game/classic/ride/camfollow.h"

#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/quaternion.h"
#include "engine/core/time.h"
#include "engine/input/input.h"

ENG_CLASS(camfollow, eng::MonoBehaviour)
ENG_FIELD(distance)
ENG_FIELD(heightDamping)
ENG_FIELD(rotationDamping)
ENG_END()

void camfollow::Start() {
  if (eng::GameObject* proxy = eng::GameObject::Find("Player1"))
    Player1 = eng::Handle<eng::Transform>(proxy->transform());
}

void camfollow::Update() {
  const float dt = eng::Time::deltaTime();
  eng::Transform* proxy = Player1.Get();
  eng::GameObject* followed = eng::GameObject::FindWithTag("Player");
  if ((!proxy || !followed) && !warned_) {
    eng::Log::Error("the orbit camera needs an object named \"Player1\" and one tagged \"Player\"", this);
    warned_ = true;
  }
  if (proxy && followed) {
    proxy->SetPosition(eng::Vector3::Lerp(proxy->position(), followed->transform()->position(), dt * 5));
    const eng::Vector3 own = proxy->eulerAngles();
    proxy->SetRotation(eng::Quaternion::Euler(own.x, followed->transform()->rotation().eulerAngleY(), own.z));
  }
  // One degree per frame while held, not scaled by dt. The angle is static, so it carries over to
  // the next scene.
  if (eng::Input::GetKey(eng::KeyCode::P)) angle += 1;
  if (eng::Input::GetKey(eng::KeyCode::O)) angle -= 1;
  if (!proxy) return;
  eng::Transform* t = transform();
  // With the proxy heading 90 and angle 180 this is -90, which places the camera on the side the
  // proxy faces.
  const float wantedAngle = proxy->rotation().eulerAngleY() - angle;
  const float wantedHeight = proxy->position().y + height;
  const float currentAngle = eng::Mathf::LerpAngle(t->rotation().eulerAngleY(), wantedAngle, rotationDamping * dt);
  const float currentHeight = eng::Mathf::Lerp(t->position().y, wantedHeight, heightDamping * dt);
  eng::Vector3 pos =
      proxy->position() - eng::Quaternion::Euler(0, currentAngle, 0) * eng::Vector3::forward() * distance;
  pos.y = currentHeight;
  t->SetPosition(pos);
  t->LookAt(proxy);
}
