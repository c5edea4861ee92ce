#pragma once
// The classic level-selection pager (`SelectLevelNew`: next and previous slide the tile row over
// five pages and grow the shown page's dot; back returns to the main page) and the theme and
// distance page (`SelectLevelTheme`: three distance buttons lit one at a time; the rest only log).
#include <array>
#include <memory>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/render/texture.h"
#include "engine/ui/gui_element.h"
#include "game/classic/menus/ClassicTap.h"

class SelectLevelNew : public eng::MonoBehaviour {
  ENG_COMPONENT(SelectLevelNew)
 public:
  eng::Handle<eng::GameObject> allLevelsIn;
  int movingLevels = 1;
  eng::Handle<eng::GuiTexture> dots1, dots2, dots3, dots4, dots5;

  // The row's local x for pages 1 to 5.
  static constexpr std::array<float, 5> kPageX{1.39f, 0.39f, -0.613f, -1.612f, -2.58f};

  void Start() override;
  void Update() override;
  void BtnClicks(const eng::Vector2& position);

 private:
  eng::GuiTexture* Dot(int page);
  void Shrink(int page);
  void Grow(int page);
  void Slide();
  classicmenus::NamedTextures textures_;
};

class SelectLevelTheme : public eng::MonoBehaviour {
  ENG_COMPONENT(SelectLevelTheme)
 public:
  std::vector<std::shared_ptr<eng::Texture2D>> selectedTex;
  std::vector<std::shared_ptr<eng::Texture2D>> resetTex;

  void Start() override;
  void Update() override;
  void BtnClicks(const eng::Vector2& position);

 private:
  // Gives the named button element i of `look`; a list too short leaves its texture.
  static void Look(const char* name, const std::vector<std::shared_ptr<eng::Texture2D>>& look, size_t i);
  classicmenus::NamedTextures textures_;
};
