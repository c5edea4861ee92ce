#include "game/hub/Internaladvertisement.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/platform/open_url.h"
#include "engine/ui/selectable.h"
#include "game/hub/AdManager.h"

ENG_CLASS(Internaladvertisement, eng::MonoBehaviour)
ENG_FIELD(Gameimage)
ENG_FIELD(Advertisementgames)
ENG_FIELD(Gamenavigationlinks)
ENG_FIELD(Gameindexvalue)
ENG_METHOD(Advertisementgamesbuttonclicked)
ENG_END()

std::vector<std::string> Internaladvertisement::DefaultLinks() {
  const std::string base = eng::Application::storeBaseUrl();
  return {base + "com.veltrano.hillclimb", base + "com.veltrano.trucktrials", base + "com.veltrano.stuntcar",
          base + "com.veltrano.dirtjump", base + "com.veltrano.cityrider"};
}

void Internaladvertisement::Hide() { gameObject()->SetActive(false); }

void Internaladvertisement::OnEnable() {
  AdManager* hub = AdManager::instance.Get();
  if (!hub || hub->IsMoreGamesOn == 0) return Hide();
  if (hub->MgLinkToList.empty() || hub->MgImgList.empty()) return Hide();

  Gameindexvalue = static_cast<int>(Advertisementgames);
  if (Gameindexvalue >= static_cast<int>(hub->MgLinkToList.size())) Gameindexvalue = 0;

  // The banner keeps five links: a longer served list gives its first five.
  Gamenavigationlinks.resize(kLinkCount);
  if (hub->MgLinkToList.size() > static_cast<size_t>(kLinkCount))
    eng::Log::Warning("more-games list has " + std::to_string(hub->MgLinkToList.size()) +
                      " apps; the banner keeps the first " + std::to_string(kLinkCount));
  for (size_t i = 0; i < hub->MgLinkToList.size() && i < static_cast<size_t>(kLinkCount); ++i)
    Gamenavigationlinks[i] = hub->MgLinkToList[i];

  // An image list shorter than the link list has not delivered that image yet.
  const bool arrived =
      Gameindexvalue < static_cast<int>(hub->MgImgList.size()) && hub->MgImgList[Gameindexvalue] != nullptr;
  if (!arrived) {
    eng::Log::Error("------ MoreGame Image not loaded yet");
    return Hide();
  }
  if (eng::Image* image = Gameimage.Get()) image->sprite = hub->MgImgList[Gameindexvalue];

  if (!clickAdded_) {
    if (eng::Button* button = gameObject()->GetComponent<eng::Button>()) {
      button->onClick.AddListener(this, &Internaladvertisement::Advertisementgamesbuttonclicked);
      clickAdded_ = true;
    } else {
      eng::Log::Warning("Internaladvertisement on " + gameObject()->name + " has no button");
    }
  }
}

void Internaladvertisement::Advertisementgamesbuttonclicked() {
  if (Gameindexvalue < 0 || Gameindexvalue >= static_cast<int>(Gamenavigationlinks.size())) return;
  eng::OpenURL(Gamenavigationlinks[Gameindexvalue]);
}
