/*
 * Both contact callbacks go through Mark, which picks the flag by the object's own name; objects
 * with other names set nothing.
 */
#include "game/ride/CollisionTester2D.h"

ENG_CLASS(CollisionTester2D, eng::MonoBehaviour)
ENG_END()

void CollisionTester2D::Mark() {
  const std::string& name = gameObject()->name;
  if (name == "coll_front_wheel")
    front_collided = true;
  else if (name == "coll_rear_wheel")
    rear_collided = true;
}

void CollisionTester2D::OnCollisionEnter2D(const eng::Collision2D&) { Mark(); }
void CollisionTester2D::OnCollisionStay2D(const eng::Collision2D&) { Mark(); }

void CollisionTester2D::Update() { front_collided = false; }
