/*
 * Registers the component; its filter, inline in the class, rejects every location.
 */
#include "game/core/GraphicIgnoreRaycast.h"

ENG_CLASS(GraphicIgnoreRaycast, eng::MonoBehaviour)
ENG_END()
