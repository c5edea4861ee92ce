#include "game/core/gameEnum.h"

// The key texts live inline in the header so every user shares one copy. No scene carries the
// class, so it is not registered as a component: its users only read the static names, as they do
// those of PlayerPrefManager.
