#pragma once
// The classic options page's buttons (`SettingsBtns`, only while the options page is in) and the
// settings page's back button (`SettingsPageNew`).
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class SettingsBtns : public eng::MonoBehaviour {
  ENG_COMPONENT(SettingsBtns)
 public:
  void Update() override;
  void BtnClicksdown(const eng::Vector2& position);
};

class SettingsPageNew : public eng::MonoBehaviour {
  ENG_COMPONENT(SettingsPageNew)
 public:
  void Update() override;
  void BtnClicks(const eng::Vector2& position);
};
