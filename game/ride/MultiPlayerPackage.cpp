/*
 * Registers the fields of the multiplayer level records by member name.
 */
#include "game/ride/MultiPlayerPackage.h"

ENG_RECORD_DEF(MultiPlayerWorlds)
ENG_FIELD(Level)
ENG_FIELD(SkyBox)
ENG_END()

ENG_RECORD_DEF(MultiPlayerPackage)
ENG_FIELD(Levels)
ENG_END()
