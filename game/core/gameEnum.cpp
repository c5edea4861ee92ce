#include "game/core/gameEnum.h"

// The key texts live inline in the header so every user shares one copy; this unit is the
// class's home for its registration as a component.
