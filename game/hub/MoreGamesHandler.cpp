/*
 * Shows one entry of a list of promoted apps per opening and opens the link of a tapped one.
 * CreateMGList takes the entry count and puts the hub's sprites into the entries; Open hides the
 * entries and lets SetMGList activate the next one, whose index is kept in the preferences.
 * Sprites, links and entries are matched by position.
 */
#include "game/hub/MoreGamesHandler.h"

#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "engine/ui/graphic.h"
#include "game/hub/AdManager.h"
#include "game/hub/RemoteText.h"

using eng::Log;

ENG_CLASS(MoreGamesHandler, eng::MonoBehaviour)
ENG_FIELD(MGList)
ENG_METHOD(Open)
ENG_METHOD(Close)
ENG_METHOD(MGBtnClick)
ENG_END()

// The list is active in the scene so that this runs at start-up; it hides itself.
void MoreGamesHandler::Awake() {
  instance = eng::Handle<MoreGamesHandler>(this);
  gameObject()->SetActive(false);
}

void MoreGamesHandler::OnDestroy() {
  if (instance.Get() == this) instance = nullptr;
}

void MoreGamesHandler::CreateMGList(int count) {
  // The count and the flag are recorded even without a hub; only the sprites need it.
  MgListCount = count;
  IsCreatedMGList = true;
  AdManager* hub = AdManager::instance.Get();
  if (!hub) return;
  for (size_t i = 0; i < hub->MgImgList.size() && i < MGList.size(); ++i) {
    eng::GameObject* entry = MGList[i].Get();
    eng::Image* image = entry ? entry->GetComponent<eng::Image>() : nullptr;
    if (image) image->sprite = hub->MgImgList[i];
  }
}

void MoreGamesHandler::Open() {
  AdManager* hub = AdManager::instance.Get();
  if (!hub || hub->MgImgList.empty()) return;
  gameObject()->SetActive(true);
  for (auto& entry : MGList)
    if (eng::GameObject* g = entry.Get()) g->SetActive(false);
  SetMGList();
}

void MoreGamesHandler::Close() { gameObject()->SetActive(false); }

int MoreGamesHandler::NextIndex(int last, int count, int entries) {
  // A stored value no run wrote (below -1, or the largest int) reads as "before the first".
  if (last < -1 || last >= count || last >= entries) return 0;
  // With count 3 and entries 5, last 1 gives 2, while last 2 reaches 3 and wraps to 0.
  const int next = last + 1;
  return next >= count || next >= entries ? 0 : next;
}

void MoreGamesHandler::SetMGList() {
  // NextIndex returns 0 even for an empty list, so the subscript below needs this check.
  if (MGList.empty()) return;
  const int next = NextIndex(eng::Prefs::GetInt("LastShownMGIndex", -1), MgListCount, static_cast<int>(MGList.size()));
  if (eng::GameObject* g = MGList[next].Get()) g->SetActive(true);
  eng::Prefs::SetInt("LastShownMGIndex", next);
}

void MoreGamesHandler::MGBtnClick(int index) {
  AdManager* hub = AdManager::instance.Get();
  if (!hub || index < 0 || index >= static_cast<int>(hub->MgLinkToList.size())) {
    Log::Warning("MGBtnClick: no link for entry " + std::to_string(index) + "; nothing opened");
    return;
  }
  const std::string& link = hub->MgLinkToList[index];
  // An entry can have a position in the list and still carry an empty link.
  if (link.empty()) {
    Log::Info("MGBtnClick: entry " + std::to_string(index) + " has no link; nothing opened");
    return;
  }
  hub->OpenLink(link);
}
