#include "game/classic/ride/Pro_Bike.h"

ENG_CLASS(Pro_Bike, eng::MonoBehaviour)
ENG_FIELD(coll_frontWheel)
ENG_FIELD(coll_rearWheel)
ENG_FIELD(frontBrakePower)
ENG_FIELD(MaxEngineRPM)
ENG_FIELD(EngineRedline)
ENG_FIELD(MinEngineRPM)
ENG_FIELD(EngineRPM)
ENG_FIELD(GearRatio)
ENG_FIELD(CurrentGear)
ENG_END()
