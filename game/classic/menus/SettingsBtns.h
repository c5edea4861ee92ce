#pragma once
// The classic options page's buttons (`SettingsBtns`, only while the options page is in) and the
// settings page's back button (`SettingsPageNew`).
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "game/classic/menus/ClassicTap.h"

class SettingsBtns : public eng::MonoBehaviour {
  ENG_COMPONENT(SettingsBtns)
 public:
  void Update() override;
  void BtnClicksdown(const eng::Vector2& position);

 private:
  classicmenus::NamedTextures textures_;
};

class SettingsPageNew : public eng::MonoBehaviour {
  ENG_COMPONENT(SettingsPageNew)
 public:
  void Update() override;
  void BtnClicks(const eng::Vector2& position);

 private:
  classicmenus::NamedTextures textures_;
};
