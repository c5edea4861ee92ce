#pragma once
// The bridge to the app's own phone-side activity: toasts, the more-games and exit web views, and
// the three messages the activity sends back (OpenLink, ExitApp, androidhideWebView).
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class WebViewController : public eng::MonoBehaviour {
  ENG_COMPONENT(WebViewController)
 public:
  bool showWebView = false;   // the more-games web view is shown
  bool showExitView = false;  // the exit web view is shown
  static inline eng::Handle<WebViewController> instance;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void SetToastObj();
  void LoadDummyUrls();
  void ShowToastMsg(const std::string& msg);
  void ShowMoreGames();
  // The back key's step: hides a shown web view, or shows the exit view.
  void BackPressedAction();
  // Messages from the activity.
  void OpenLink(const std::string& str);
  void ExitApp(const std::string& str);
  void androidhideWebView(const std::string& str);

  // An app identifier: 1 to 255 letters, digits, '_' and '.'.
  static bool IsAppIdentifier(const std::string& id);

 private:
  // Messages of the activity come back to this object by its name.
  void ListenHere();
};
