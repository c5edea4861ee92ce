/*
 * Handles the touch that collects a coin: it places the star effect, plays a sound, removes the
 * coin, shows the text and pays. Effects, sound and text are each optional, and the payment comes
 * last without depending on them.
 */
#include "game/core/GainCoinScript.h"

#include "engine/core/log.h"
#include "engine/physics2d/collider2d.h"
#include "game/core/GameEffectsControler.h"
#include "game/core/InfoText.h"
#include "game/core/SoundManager.h"
#include "game/core/StoreManager.h"

using eng::Log;

ENG_CLASS(GainCoinScript, eng::MonoBehaviour)
ENG_FIELD(eff)
ENG_END()

void GainCoinScript::OnTriggerEnter2D(eng::Collider2D* other) {
  // A destroyed object can still receive contacts until its removal, so a head and a star collider
  // touching together would otherwise both be paid.
  if (!other || gameObject()->IsPendingDestroy()) return;
  const std::string& name = other->gameObject()->name;
  if (name != "HeadCollision" && name != "StarCollider") return;

  // A level without the effects or the floating text still pays: only their parts are skipped.
  GameEffectsControler* effects = GameEffectsControler::instance.Get();
  if (eng::GameObject* star = effects ? effects->stareffparent.Get() : nullptr)
    star->transform()->SetPosition(transform()->position() + eng::Vector3(0, -1, 0));
  else
    Log::Warning("no star effect in the level to move onto the coin", this);

  if (SoundManager* sound = SoundManager::obj.Get()) sound->PlaySource2Clip(5, 0);

  if (auto* own = GetComponent<eng::Collider2D>()) own->SetEnabled(false);
  Destroy(gameObject());

  if (InfoText* info = InfoText::obj.Get())
    info->ShowText();
  else
    Log::Warning("no floating text in the level to show the coins", this);

  StoreManager::AddCoins(kCoins, true);
}
