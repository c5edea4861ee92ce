/*
 * Hands its object to DontDestroyOnLoad as soon as it awakes.
 */
#include "game/core/DontDestroy.h"

ENG_CLASS(DontDestroy, eng::MonoBehaviour)
ENG_END()

void DontDestroy::Awake() { eng::DontDestroyOnLoad(gameObject()); }
