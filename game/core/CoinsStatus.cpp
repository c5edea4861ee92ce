/*
 * Writes the coin balance into a text when enabled, and again at each coin event until disabled.
 */
#include "game/core/CoinsStatus.h"

#include "engine/core/log.h"
#include "game/core/StoreManager.h"

ENG_CLASS(CoinsStatus, eng::MonoBehaviour)
ENG_FIELD(txt)
ENG_METHOD(updateCoins)
ENG_END()

void CoinsStatus::OnEnable() {
  // Subscribing comes before the text check, so OnDisable has a handler to remove even when no
  // text was found.
  handler_ = StoreManager::coinsUpdatedEvent().Add(eng::Handle<CoinsStatus>(this), &CoinsStatus::updateCoins);
  if (!txt) txt = GetComponent<eng::Text>();
  if (!txt) {
    eng::Log::Warning("coin counter has no text to show the balance in", this);
    return;
  }
  txt->text = std::to_string(StoreManager::GetCoins());
}

void CoinsStatus::OnDisable() { StoreManager::coinsUpdatedEvent().Remove(handler_); }

void CoinsStatus::updateCoins() {
  if (eng::Text* t = txt.Get()) t->text = std::to_string(StoreManager::GetCoins());
}
