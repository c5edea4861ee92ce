/*
 * Lists the fields of the two records and of Cardrifting for the engine's class registry; the
 * other four components are entered without any fields.
 */
#include "game/core/SceneMarkers.h"

ENG_RECORD_DEF(BaseObj)
ENG_FIELD(name)
ENG_FIELD(xx)
ENG_FIELD(yy)
ENG_FIELD(zz)
ENG_END()

ENG_RECORD_DEF(LVO)
ENG_FIELD(uname)
ENG_FIELD(levelname)
ENG_FIELD(stars)
ENG_FIELD(played)
ENG_END()

ENG_CLASS(LevelObject, eng::MonoBehaviour)
ENG_END()

ENG_CLASS(ScoreManager, eng::MonoBehaviour)
ENG_END()

ENG_CLASS(Cardrifting, eng::MonoBehaviour)
ENG_FIELD(Movepoints)
ENG_FIELD(Timetodrift)
ENG_END()

ENG_CLASS(ReloadThisScene, eng::MonoBehaviour)
ENG_END()

ENG_CLASS(groundhit, eng::MonoBehaviour)
ENG_END()
