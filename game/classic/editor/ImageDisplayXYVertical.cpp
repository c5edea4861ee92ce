/*
 * Registers the vertical palette, including its image slots, as scene fields.
 */
#include "game/classic/editor/ImageDisplayXYVertical.h"

ENG_CLASS(ImageDisplayXYVertical, ImageDisplayXY)
ENG_FIELD(img)
ENG_FIELD_NAMED("expandInputAreaToFullHeight", expandInputArea)
ENG_END()
