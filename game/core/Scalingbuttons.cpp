/*
 * Registers the component with the engine, without fields or methods.
 */
#include "game/core/Scalingbuttons.h"

ENG_CLASS(Scalingbuttons, eng::MonoBehaviour)
ENG_END()
