/*
 * Start overwrites startpos with the current position, then has create called by name at
 * intervals.
 */
#include "game/props/createcubes.h"

#include "engine/physics3d/rigidbody.h"

ENG_CLASS(createcubes, eng::MonoBehaviour)
ENG_FIELD(startpos)
ENG_METHOD(create)
ENG_END()

void createcubes::Start() {
  startpos = transform()->position();
  InvokeRepeating("create", 1, 5);
}

void createcubes::create() {
  transform()->SetPosition(startpos);
  // Without this the body would keep the speed it had gained.
  if (auto* rb = GetComponent<eng::Rigidbody>()) rb->SetVelocity(eng::Vector3(0, 0, 0));
}
