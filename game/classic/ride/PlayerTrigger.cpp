/*
 * Reacts to whatever the head strikes, with no filter by object. The log comes first, then the
 * reset button appears and Pro_Bike is disabled, which ends its physics steps while the rigid body
 * itself keeps moving.
 */
#include "game/classic/ride/PlayerTrigger.h"

#include <string>

#include "engine/core/log.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics3d_types.h"
#include "game/classic/ride/Pro_Bike.h"

ENG_CLASS(PlayerTrigger, eng::MonoBehaviour)
ENG_FIELD(resetButton)
ENG_FIELD(BikeRef)
ENG_END()

void PlayerTrigger::OnCollisionEnter(const eng::Collision& collision) {
  const std::string other = collision.collider ? collision.collider->gameObject()->name : std::string();
  eng::Log::Info("head hitted " + other, this);
  if (eng::GameObject* button = resetButton.Get()) button->SetActive(true);
  if (eng::GameObject* bike = BikeRef.Get())
    if (Pro_Bike* drive = bike->GetComponent<Pro_Bike>()) drive->SetEnabled(false);
}
