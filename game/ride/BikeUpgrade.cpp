/*
 * Prepares a level's riders and, in multiplayer, its race display. Awake shows the chosen bike
 * before dressing it, because DressRiders works on the Bike that ShowBike picked. In multiplayer
 * Awake also pauses the game and animates a waiting text; StartGame begins the countdown, whose
 * last tick lifts the pause. Update moves both map pointers from the start position and distance
 * that ShowBike recorded.
 */
#include "game/ride/BikeUpgrade.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/tween/tween.h"
#include "game/core/MenuSession.h"
#include "game/core/loading.h"
#include "game/ride/CollisionTester2D.h"
#include "game/ride/RBike.h"
#include "game/ride/RBikeOpponent.h"
#include "game/ride/RCollisionTester.h"

using eng::Log;

ENG_CLASS(BikeUpgrade, eng::MonoBehaviour)
ENG_FIELD(bikes)
ENG_FIELD(Bike)
ENG_FIELD(OpponentBike)
ENG_FIELD(helmets)
ENG_FIELD(jackets)
ENG_FIELD(pants)
ENG_FIELD(opponentBikeIndex)
ENG_FIELD(IsOpponentWin)
ENG_FIELD(OpponentBikeShader)
ENG_FIELD(Pause)
ENG_FIELD(MultiPlayerMap)
ENG_FIELD(PointerSelf)
ENG_FIELD(PointerOpponent)
ENG_FIELD(StartPosition)
ENG_FIELD(FinalPosition)
ENG_FIELD(distance)
ENG_FIELD(PointerToTravel)
ENG_FIELD(StartText)
ENG_FIELD(myPic)
ENG_FIELD(count)
ENG_FIELD(startVal)
ENG_METHOD(StartGame)
ENG_METHOD(ShowStart)
ENG_METHOD(SendPlayerInfo)
ENG_METHOD(waitingAnim)
ENG_END()

namespace {
void Switch(const eng::Handle<eng::GameObject>& g, bool on) {
  if (eng::GameObject* o = g.Get()) o->SetActive(on);
}
}  // namespace

void BikeUpgrade::Awake() {
  Instance = this;
  if (MenuSession::IsMultiPlayer) {
    IsGamePaused = true;
    if (eng::Text* t = StartText.Get()) {
      t->gameObject()->SetActive(true);
      t->text = "CONNECTING";
      t->alignment = eng::TextAnchor::MiddleLeft;
    }
    InvokeRepeating("waitingAnim", 0, 0.2f);
  }
  ShowBike();
  DressRiders();
}

void BikeUpgrade::ShowBike() {
  // Hides the whole list first, so that at most the chosen bike is left showing.
  for (auto& b : bikes) Switch(b, false);
  if (MenuSession::IsMultiPlayer) {
    Switch(Pause, false);
    Switch(MultiPlayerMap, true);
    Switch(OpponentBike, true);
  }
  // The number comes from the showroom's session value; an unknown one shows no bike.
  size_t index = static_cast<size_t>(current_bike - 1);
  // Numbers count from 1: with three bikes, 3 gives index 2 and 4 is refused. For 0 the unsigned
  // index would wrap, so the number itself is tested too.
  if (current_bike < 1 || index >= bikes.size() || !bikes[index]) {
    Log::Error("no bike " + std::to_string(current_bike) + " among the level's " + std::to_string(bikes.size()) +
                   " bikes; none shown",
               this);
    Bike = nullptr;
    return;
  }
  bikes[index]->SetActive(true);
  Bike = bikes[index];
  if (MenuSession::IsMultiPlayer) {
    StartPosition = Bike->transform()->position();
    // Race length counts x alone, and the absolute value allows a finish on either side of the
    // start.
    distance = std::fabs(StartPosition.x - FinalPosition.x);
  }
}

// Turns a 1-based item number into a texture; null tells the caller to leave the rider's present
// texture alone.
std::shared_ptr<eng::Texture2D> BikeUpgrade::TextureAt(const std::vector<std::shared_ptr<eng::Texture2D>>& list,
                                                       int item, const char* what) const {
  if (item < 1 || static_cast<size_t>(item) > list.size() || !list[item - 1]) {
    Log::Error(
        std::string("no ") + what + " texture for item " + std::to_string(item) + "; the rider keeps the one it has",
        this);
    return nullptr;
  }
  return list[item - 1];
}

void BikeUpgrade::DressOpponent() {
  if (!OpponentBike) return;
  // The opponent wears the outfit of the player's bike number, not the player's outfit.
  if (RBikeOpponent* opponent = OpponentBike->GetComponentInChildren<RBikeOpponent>(true)) {
    if (auto t = TextureAt(helmets, current_bike, "opponent's helmet")) opponent->SetHelmetTexture(t);
    if (auto t = TextureAt(jackets, current_bike, "opponent's jacket")) opponent->SetCharJacketTexture(t);
    if (auto t = TextureAt(pants, current_bike, "opponent's pant")) opponent->SetCharPantTexture(t);
  }
  // The true argument reaches testers on inactive children as well, so none is left enabled when
  // such a child is shown later.
  for (auto* c : OpponentBike->GetComponentsInChildren<CollisionTester2D>(true)) c->SetEnabled(false);
  for (auto* c : OpponentBike->GetComponentsInChildren<RCollisionTester>(true)) c->SetEnabled(false);
}

void BikeUpgrade::DressRiders() {
  if (MenuSession::IsMultiPlayer) DressOpponent();
  if (!Bike) return;
  RBike* bike = Bike->GetComponentInChildren<RBike>(true);
  if (!bike) {
    Log::Error("the shown bike " + Bike->name + " has no RBike", this);
    return;
  }
  if (auto t = TextureAt(helmets, current_helmet, "helmet")) bike->SetHelmetTexture(t);
  if (auto t = TextureAt(jackets, current_jacket, "jacket")) bike->SetCharJacketTexture(t);
  if (auto t = TextureAt(pants, current_pant, "pant")) bike->SetCharPantTexture(t);
  // Published last, once the bike is dressed; truckCarrier::Arrive reads this handle to find the
  // current bike.
  RBike::obj = bike;
}

void BikeUpgrade::Start() {
  if (PointerSelf) PointerInitialPosition = PointerSelf->transform()->localPosition();
  if (MenuSession::IsMultiPlayer) InvokeRepeating("SendPlayerInfo", 1, 5);
}

// Both pointers are offset from PointerSelf's starting place. At 50 along a race of 200, p is
// 0.25, and a PointerToTravel of 400 shifts the pointer by 100.
void BikeUpgrade::MovePointer(const eng::Handle<eng::GameObject>& pointer, const eng::Handle<eng::GameObject>& rider) {
  if (!pointer || !rider) return;
  float x = rider->transform()->position().x;
  // No race length puts the pointer at the end of the bar.
  float p = distance > 0 ? eng::Mathf::Clamp(std::fabs(x - StartPosition.x) / distance, 0, 1) : 1;
  pointer->transform()->SetLocalPosition(PointerInitialPosition + eng::Vector3(p * PointerToTravel, 0, 0));
}

void BikeUpgrade::Update() {
  if (!MenuSession::IsMultiPlayer) return;
  MovePointer(PointerSelf, Bike);
  MovePointer(PointerOpponent, OpponentBike);
}

void BikeUpgrade::waitingAnim() {
  static const char* const kDots[] = {"WAITING.", "WAITING..", "WAITING..."};
  // The double modulo keeps the index in 0 to 2 even for a negative count: -1 gives 2.
  if (eng::Text* t = StartText.Get()) t->text = kDots[((count % 3) + 3) % 3];
  count = (count + 1) % 3;
}

void BikeUpgrade::StartGame() {
  if (loading* overlay = loading::Instance.Get()) overlay->HandleActive(false);
  InvokeRepeating("ShowStart", 1, 1);
}

void BikeUpgrade::ShowStart() {
  // The waiting animation writes to the same text and would overwrite the numbers, so it is
  // stopped first.
  CancelInvoke("waitingAnim");
  eng::Text* t = StartText.Get();
  if (t) {
    t->alignment = eng::TextAnchor::MiddleCenter;
    eng::Tween::ScaleFrom(t->gameObject(), eng::Args{{"x", 3}, {"y", 3}});
  }
  static const char* const kSteps[] = {"1", "2", "3", "Go"};
  // One label per call: with startVal at 0, ticks one to four show 1, 2, 3 and Go, and the fifth
  // ends the countdown about five seconds after StartGame.
  if (startVal >= 0 && startVal < 4) {
    if (t) t->text = kSteps[startVal];
    ++startVal;
    return;
  }
  if (startVal == 4) {
    IsGamePaused = false;
    if (t) t->gameObject()->SetActive(false);
    CancelInvoke("ShowStart");
  }
}

void BikeUpgrade::SendPlayerInfo() {}
