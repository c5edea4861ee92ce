/*
 * Turns a sensor's 2D contacts into a crash of the current bike, which it reaches through
 * RBike::obj. In single player the first crash also starts a timed chain: slow motion, then
 * makefast, then camoff, which sets holded to 2 and so ends the camera's follow.
 */
#include "game/ride/RCollisionTester.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/core/MenuSession.h"
#include "game/ride/CollisionConverter.h"
#include "game/ride/RBike.h"
#include "game/ride/SmoothFollowCs.h"

ENG_CLASS(RCollisionTester, eng::MonoBehaviour)
ENG_FIELD(mes)
ENG_METHOD(makefast)
ENG_METHOD(camoff)
ENG_END()

namespace {
bool IsOpponent(const eng::GameObject* g) { return g && g->CompareTag("Opponent"); }
}  // namespace

void RCollisionTester::Start() { collided = false; }

void RCollisionTester::ConvertPieceOf(const eng::Collider2D* collider) {
  // With no collider, no grandparent or no converter on it, the level stays as it is.
  if (!collider) return;
  eng::Transform* parent = collider->transform()->parent();
  eng::Transform* grand = parent ? parent->parent() : nullptr;
  if (!grand) return;
  if (auto* converter = grand->gameObject()->GetComponent<CollisionConverter>()) converter->ConvertCollisionTo3D();
}

void RCollisionTester::OnCollisionEnter2D(const eng::Collision2D& collision) {
  if (collided || IsOpponent(collision.gameObject) || CompareTag("Opponent")) return;
  collided = true;
  RBike* bike = RBike::obj.Get();
  if (!bike) {
    eng::Log::Warning("rider contact without a current bike", this);
    return;
  }
  // Several sensors may touch in one step; only the first crash slows time and moves the camera.
  bool firstCrash = !bike->crashStarted();
  // crashStarted is read above, before the conversions, so it tells the bike's state before this
  // contact.
  bike->ConvertAnimToPhyChar();
  bike->ConvertBodyTo3D();
  // In multiplayer the contact ends here: time, camera and level piece are left alone.
  if (MenuSession::IsMultiPlayer) return;
  ConvertPieceOf(collision.collider);
  if (!firstCrash) return;
  if (SmoothFollowCs* cam = SmoothFollowCs::mee.Get()) cam->player = cam->playerhead;
  eng::Time::SetTimeScale(kSlowTimeScale);
  // At scale 0.3, the 0.2 s of game time last about 0.67 s of real time.
  Invoke("makefast", kSlowSeconds);
}

void RCollisionTester::makefast() {
  eng::Log::Info("normal");
  eng::Time::SetTimeScale(1);
  Invoke("camoff", kCameraHoldSeconds);
}

void RCollisionTester::camoff() {
  if (RBike* bike = RBike::obj.Get()) bike->holded = 2;
}

void RCollisionTester::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!other) return;
  eng::GameObject* g = other->gameObject();
  if (IsOpponent(g) || CompareTag("Opponent") || g->name == "OpponentBike" || g->layer() == 22) return;
  if (g->name != "waterTrigger") return;
  if (RBike* bike = RBike::obj.Get()) {
    bike->ConvertAnimToPhyChar();
    bike->ConvertBodyTo3D();
  }
}

void RCollisionTester::OnTriggerStay2D(eng::Collider2D* other) {
  RBike* bike = RBike::obj.Get();
  // Runs for as long as the overlap lasts, but converts only while holded is 1; camoff ends that.
  if (bike && bike->holded == 1) ConvertPieceOf(other);
}
