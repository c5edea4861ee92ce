/*
 * Fills a banner from the hub's more-games lists and opens the matching link on a click. OnEnable
 * chooses the index, copies the links and then either shows the banner or sets waiting_, in which
 * case Update polls until the image is there and calls Show. Gameindexvalue selects both the image
 * and the link, so the two served lists must be in the same order.
 */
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
  // One link for each value of Games, in the same order, because the enum value becomes the index.
  return {base + "com.veltrano.hillclimb", base + "com.veltrano.trucktrials", base + "com.veltrano.stuntcar",
          base + "com.veltrano.dirtjump", base + "com.veltrano.cityrider"};
}

void Internaladvertisement::Hide() {
  waiting_ = false;
  gameObject()->SetActive(false);
}

// An image list shorter than the link list has not delivered that image yet.
bool Internaladvertisement::ImageArrived(const AdManager& hub) const {
  // The bounds are tested before the element is read. Index 3 needs a list of at least four
  // images, and a null entry counts as not arrived too.
  return Gameindexvalue >= 0 && Gameindexvalue < static_cast<int>(hub.MgImgList.size()) &&
         hub.MgImgList[Gameindexvalue] != nullptr;
}

void Internaladvertisement::SetShown(bool shown) {
  // The image is disabled rather than the whole object, because an inactive object would get no
  // Update and the wait for the picture would never end.
  if (eng::Image* image = Gameimage.Get()) image->SetEnabled(shown);
  if (eng::Button* button = gameObject()->GetComponent<eng::Button>()) button->interactable = shown;
}

void Internaladvertisement::OnEnable() {
  waiting_ = false;
  AdManager* hub = AdManager::instance.Get();
  if (!hub || hub->IsMoreGamesOn == 0) return Hide();
  if (hub->MgLinkToList.empty() || hub->MgImgList.empty()) return Hide();

  Gameindexvalue = static_cast<int>(Advertisementgames);
  // With three served apps, Game5 (index 4) falls back to app 0, while Game3 (index 2) keeps its
  // own.
  if (Gameindexvalue >= static_cast<int>(hub->MgLinkToList.size())) Gameindexvalue = 0;

  // The banner keeps five links: a longer served list gives its first five.
  Gamenavigationlinks.resize(kLinkCount);
  if (hub->MgLinkToList.size() > static_cast<size_t>(kLinkCount))
    eng::Log::Warning("more-games list has " + std::to_string(hub->MgLinkToList.size()) +
                      " apps; the banner keeps the first " + std::to_string(kLinkCount));
  // A shorter served list leaves the remaining links as they were: with three apps, entries 3 and
  // 4 are untouched, and the fallback above keeps the index off them.
  for (size_t i = 0; i < hub->MgLinkToList.size() && i < static_cast<size_t>(kLinkCount); ++i)
    Gamenavigationlinks[i] = hub->MgLinkToList[i];

  if (!ImageArrived(*hub)) {
    eng::Log::Error("------ MoreGame Image not loaded yet");
    SetShown(false);
    waiting_ = true;
    return;
  }
  Show(*hub);
}

void Internaladvertisement::Update() {
  if (!waiting_) return;
  AdManager* hub = AdManager::instance.Get();
  // The hub and its image list are looked up afresh each frame, while the index stays as OnEnable
  // set it.
  if (!hub || !ImageArrived(*hub)) return;
  waiting_ = false;
  Show(*hub);
}

void Internaladvertisement::Show(const AdManager& hub) {
  if (eng::Image* image = Gameimage.Get()) image->sprite = hub.MgImgList[Gameindexvalue];
  SetShown(true);
  // Show runs again after later enables; without this flag each run would add a listener and one
  // click would open the link several times.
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
  if (waiting_) return;
  // The index is a public field that can change after OnEnable, so it is checked again before use.
  if (Gameindexvalue < 0 || Gameindexvalue >= static_cast<int>(Gamenavigationlinks.size())) return;
  eng::OpenURL(Gamenavigationlinks[Gameindexvalue]);
}
