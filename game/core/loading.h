#pragma once
// The scene loading overlay: lives from its creation to the end of the process, starts background
// loads by scene name, shows a sliding bike picture and the progress while a load runs, and hides
// again once a scene has loaded. A load the engine gives up on (a scene file with errors) is logged
// and hides the overlay too, and `loadFailed` tells the pages that showed a loading page of their
// own, so the current scene stays usable.
#include <memory>
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/text.h"

class loading : public eng::MonoBehaviour {
  ENG_COMPONENT(loading)
 public:
  eng::Handle<eng::GameObject> img;  // the overlay panel
  eng::Handle<eng::Text> progressTxt;
  eng::Handle<eng::GameObject> bikeImg;  // slides sideways while loading

  static inline std::string levelname;                             // set by the classic family; nothing reads it
  static inline std::shared_ptr<eng::AsyncOperation> asyncObject;  // the load in progress
  static inline std::string asyncSceneName;                        // the scene it loads
  static inline eng::Vector3 ImgOrgPos;
  static inline eng::Handle<loading> Instance;
  // Raised with the scene's name when a load started here failed; the current scene stays.
  static inline eng::Event<std::string> loadFailed;

  // Starts loading `str` in place of the current scene. An unknown scene is logged by the scene
  // manager and leaves any load in progress tracked.
  static void LoadTheLevel(const std::string& str);
  void HandleActive(bool On);

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // The progress text for a load's progress (0..1): whole percent, cut toward zero, at most 95.
  static std::string ProgressText(float progress);

 private:
  void OnSceneLoaded(eng::SceneInfo scene, eng::LoadSceneMode mode);
  // Ends a load that failed: log, overlay hidden, loadFailed raised.
  void EndFailedLoad();
  int sceneLoadedHandler_ = 0;
};
