/*
 * Runs the like page on values kept in preferences, so they outlast a session. Open activates the
 * object, which makes the engine call OnEnable, and that is where a showing is counted. The like
 * button starts its event only while the "FBlikeEvent" key is absent, but asks for a share on each
 * click.
 */
#include "game/hub/FBLikeNewHandler.h"

#include "engine/core/random.h"
#include "engine/io/prefs.h"
#include "game/hub/AdManager.h"

ENG_CLASS(FBLikeNewHandler, eng::MonoBehaviour)
ENG_METHOD(Open)
ENG_METHOD(Close)
ENG_METHOD(LikeBtnClick)
ENG_END()

ENG_CLASS(CBMessages, eng::MonoBehaviour)
ENG_METHOD(showInterstitial)
ENG_METHOD(hideInterstitial)
ENG_END()

void FBLikeNewHandler::OnEnable() {
  // The key check keeps the drawn number the same on later showings.
  if (!eng::Prefs::HasKey("FBLikeCount")) eng::Prefs::SetInt("FBLikeCount", eng::Random::Range(103, 200));
  eng::Prefs::SetInt("ThisPageNavCount", eng::Prefs::GetInt("ThisPageNavCount", 0) + 1);
}

void FBLikeNewHandler::Open() { gameObject()->SetActive(true); }
void FBLikeNewHandler::Close() { gameObject()->SetActive(false); }

void FBLikeNewHandler::LikeBtnClick() {
  AdManager* hub = AdManager::instance.Get();
  if (!eng::Prefs::HasKey("FBlikeEvent")) {
    // The event sequence runs on this page's own component.
    if (hub) StartCoroutine(hub->PassEvent("FBlikeEvent"));
    eng::Prefs::SetInt("FBlikeEvent", 1);
  }
  if (hub) hub->FacebookShare(0);
}
