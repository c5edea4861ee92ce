#include "game/core/loading.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "game/core/MenuSession.h"

using eng::Log;

ENG_CLASS(loading, eng::MonoBehaviour)
ENG_FIELD(img)
ENG_FIELD(progressTxt)
ENG_FIELD(bikeImg)
ENG_METHOD(HandleActive)
ENG_END()

namespace {
constexpr float kBikeStep = 2;  // canvas units per frame, whatever the frame time
constexpr int kShownPercentMax = 95;
const char* const kLoadedText = "90%";
}  // namespace

void loading::LoadTheLevel(const std::string& str) {
  Log::Info("--- loading lvl" + str);
  if (auto op = eng::SceneManager::LoadSceneAsync(str)) {
    asyncObject = std::move(op);
    asyncSceneName = str;
  }
}

void loading::Awake() {
  // The overlay of a scene loaded again must not replace the one that has lived since the first.
  if (loading* first = Instance.Get(); first && first != this) {
    Log::Info("a loading overlay already exists; this copy removes itself", this);
    Destroy(gameObject());
    return;
  }
  eng::DontDestroyOnLoad(gameObject());
  Instance = this;
  if (eng::GameObject* bike = bikeImg.Get()) {
    // The canvas has not been laid out yet when the overlay is created.
    if (auto* rt = bike->GetComponent<eng::RectTransform>()) rt->SyncChain();
    ImgOrgPos = bike->transform()->position();
  }
  sceneLoadedHandler_ = eng::SceneManager::sceneLoaded().Add(eng::Handle<loading>(this), &loading::OnSceneLoaded);
}

void loading::OnDestroy() {
  if (sceneLoadedHandler_) eng::SceneManager::sceneLoaded().Remove(sceneLoadedHandler_);
}

std::string loading::ProgressText(float progress) {
  int percent = std::clamp(static_cast<int>(progress * 100), 0, kShownPercentMax);
  return "Loading..  " + std::to_string(percent) + " %";
}

void loading::Update() {
  if (!asyncObject) return;
  if (asyncObject->isDone() && asyncObject->failed()) {
    EndFailedLoad();
    return;
  }
  eng::GameObject* panel = img.Get();
  eng::GameObject* bike = bikeImg.Get();
  if (panel && !panel->activeInHierarchy()) {
    panel->SetActive(true);
    if (bike) bike->transform()->SetPosition(ImgOrgPos);
    // The engine's fades leave canvas graphics alone, so the panel stays fully shown.
    eng::Tween::FadeTo(panel, eng::Args{{"a", 0}, {"time", 0.5}});
  }
  if (bike) bike->transform()->Translate(eng::Vector3(kBikeStep, 0, 0));
  if (eng::Text* t = progressTxt.Get()) t->text = ProgressText(asyncObject->progress());
}

void loading::OnSceneLoaded(eng::SceneInfo scene, eng::LoadSceneMode) {
  if (eng::Text* t = progressTxt.Get()) t->text = kLoadedText;
  // A multiplayer level keeps the overlay until its countdown ends (HandleActive(false)).
  bool keep = scene.name.find("Game") != std::string::npos && MenuSession::IsMultiPlayer;
  if (!keep)
    if (eng::GameObject* panel = img.Get()) panel->SetActive(false);
  asyncObject.reset();
  asyncSceneName.clear();
}

void loading::EndFailedLoad() {
  std::string name = asyncSceneName;
  Log::Warning("the scene \"" + name + "\" could not be loaded; the loading overlay hides and the current scene stays",
               this);
  asyncObject.reset();
  asyncSceneName.clear();
  if (eng::GameObject* panel = img.Get()) panel->SetActive(false);
  loadFailed.Raise(name);
}

void loading::HandleActive(bool On) {
  if (eng::GameObject* panel = img.Get()) panel->SetActive(On);
  if (On)
    if (eng::Text* t = progressTxt.Get()) t->text = kLoadedText;
}
