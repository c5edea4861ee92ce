#pragma once
// Every maths type of the engine in one include.
#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/core/invariant.h"
#include "engine/core/mathf.h"
#include "engine/core/matrix4x4.h"
#include "engine/core/quaternion.h"
#include "engine/core/random.h"
#include "engine/core/vector.h"
