/*
 * Registers the marker component, with no fields or methods listed.
 */
#include "game/props/ScenarioTrigger.h"

ENG_CLASS(ScenarioTrigger, eng::MonoBehaviour)
ENG_END()
