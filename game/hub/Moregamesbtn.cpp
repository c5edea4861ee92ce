/*
 * Registers the button component and its MoreGames handler by name.
 */
#include "game/hub/Moregamesbtn.h"

ENG_CLASS(Moregamesbtn, eng::MonoBehaviour)
ENG_METHOD(MoreGames)
ENG_END()
