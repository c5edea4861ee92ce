/*
 * Registers the picture list as a field; Tutorialhelp::ShowHelp picks from it.
 */
#include "game/classic/editor/TutSprite.h"

ENG_CLASS(TutSprite, eng::MonoBehaviour)
ENG_FIELD(tutImages)
ENG_END()
