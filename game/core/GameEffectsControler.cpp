/*
 * Publishes itself on waking as the static instance that GainCoinScript uses; a later one replaces
 * it.
 */
#include "game/core/GameEffectsControler.h"

ENG_CLASS(GameEffectsControler, eng::MonoBehaviour)
ENG_FIELD(EndParticleEffects)
ENG_FIELD(particleSystems)
ENG_FIELD(savePointEffect)
ENG_FIELD(savePointEffect2)
ENG_FIELD(savePointEffect3)
ENG_FIELD(stareffparent)
ENG_END()

void GameEffectsControler::Awake() { instance = this; }
