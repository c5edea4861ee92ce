#pragma once
// Opens EventURL followed by a reference in the browser.
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class PhpEventHandler : public eng::MonoBehaviour {
  ENG_COMPONENT(PhpEventHandler)
 public:
  std::string EventURL = "https://example.com/events/?ref=";
  static inline eng::Handle<PhpEventHandler> Instance;

  void Awake() override;
  void OnDestroy() override;

  void PassEvent(const std::string& Reference);
};
