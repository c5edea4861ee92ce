/*
 * Registers the horizontal palette and its own scene name for expandInputArea.
 */
#include "game/classic/editor/ImageDisplayXYHorizontal.h"

ENG_CLASS(ImageDisplayXYHorizontal, ImageDisplayXY)
ENG_FIELD_NAMED("expandInputAreaToFullWidth", expandInputArea)
ENG_END()
