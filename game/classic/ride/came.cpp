/*
 * Logs a fixed word per trigger entry, ignoring the collider.
 */
#include "game/classic/ride/came.h"

#include "engine/core/log.h"

ENG_CLASS(came, eng::MonoBehaviour)
ENG_END()

void came::OnTriggerEnter(eng::Collider*) { eng::Log::Info("came", this); }
