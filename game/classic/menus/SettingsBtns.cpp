/*
 * Routes taps on two menu pages to the Menu_Orlek calls that bring one page in and send another
 * away. Each component reads the tap in its own Update, and the page switches come in pairs, so a
 * new button must make both calls or two pages end up shown or none.
 */
#include "game/classic/menus/SettingsBtns.h"

#include "game/classic/menus/ClassicTap.h"
#include "game/classic/menus/Menu_Orlek.h"

ENG_CLASS(SettingsBtns, eng::MonoBehaviour)
ENG_END()

ENG_CLASS(SettingsPageNew, eng::MonoBehaviour)
ENG_END()

void SettingsBtns::Update() {
  if (auto tap = classicmenus::TapThisFrame()) BtnClicksdown(*tap);
}

void SettingsBtns::BtnClicksdown(const eng::Vector2& position) {
  // This component gets taps while other pages are shown too, so without this check its buttons
  // could answer there.
  if (!Menu_Orlek::InOptionsActive) return;
  if (textures_.Hits("SetOptionBtn", position)) {
    Menu_Orlek::MenuUp();
    Menu_Orlek::OptionsDown();
  }
  if (textures_.Hits("SettingsBtn", position)) {
    Menu_Orlek::OptionsDown();
    Menu_Orlek::settingsPageUp();
  }
  // "AchivmentBtn" and "LeaderboardBtn" are hit-tested and do nothing.
  (void)textures_.Hits("AchivmentBtn", position);
  (void)textures_.Hits("LeaderboardBtn", position);
}

void SettingsPageNew::Update() {
  if (auto tap = classicmenus::TapThisFrame()) BtnClicks(*tap);
}

void SettingsPageNew::BtnClicks(const eng::Vector2& position) {
  if (textures_.Hits("backSettingsPage", position)) {
    Menu_Orlek::OptionsUp();
    Menu_Orlek::settingsPageDown();
  }
}
