/*
 * Puts textures on three parts of the rider: this object as the helmet, Jersey, and Paint for the
 * pants. The Change methods take their numbers from one set of Menu counters and the View methods
 * from another. All of them end in Dress, which does the loading. Outside the "Menu" scene, Start
 * applies the outfit by itself.
 */
#include "game/classic/menus/Helmetchange.h"

#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "game/classic/menus/Menu.h"

ENG_CLASS(Helmetchange, eng::MonoBehaviour)
ENG_FIELD(Jersey)
ENG_FIELD(Paint)
ENG_METHOD(Changehelmettexture)
ENG_METHOD(Changejersytexture)
ENG_METHOD(Changepainttexture)
ENG_METHOD(Changepacktexture)
ENG_METHOD(Viewhelmettexture)
ENG_METHOD(Viewjersytexture)
ENG_METHOD(Viewpainttexture)
ENG_METHOD(Viewpacktexture)
ENG_END()

void Helmetchange::Start() {
  if (eng::SceneManager::GetActiveScene().name == "Menu") return;
  // The value 1 in packcount selects the three separate choices; any other value dresses the rider
  // as a pack, whose number is then read from countpack.
  if (Menu::packcount != 1) {
    Changepacktexture();
  } else {
    Changehelmettexture();
    Changejersytexture();
    Changepainttexture();
  }
}

// A missing part, renderer or material is skipped quietly, so the other parts of an outfit still
// get their textures.
void Helmetchange::Dress(eng::GameObject* part, const std::string& path) {
  if (!part) return;
  auto* renderer = part->GetComponent<eng::Renderer>();
  if (!renderer) return;
  std::shared_ptr<eng::Material> material = renderer->material();
  // A path naming no texture leaves the material without one.
  if (material) material->mainTexture = eng::Resources::Load<eng::Texture2D>(path);
}

// Packs pass one number three times: pack 4 means helmet 4, jersey 4 and pants 4.
void Helmetchange::Outfit(int helmet, int jersey, int pants) {
  Dress(gameObject(), HelmetPath(helmet));
  Dress(Jersey.Get(), JerseyPath(jersey));
  Dress(Paint.Get(), PantsPath(pants));
}

void Helmetchange::Changehelmettexture() { Dress(gameObject(), HelmetPath(Menu::counthelmet)); }
void Helmetchange::Changejersytexture() { Dress(Jersey.Get(), JerseyPath(Menu::countjersey)); }
void Helmetchange::Changepainttexture() { Dress(Paint.Get(), PantsPath(Menu::countpaint)); }
void Helmetchange::Changepacktexture() { Outfit(Menu::countpack, Menu::countpack, Menu::countpack); }
// From here on the counters are the View set, such as helmetcount instead of counthelmet; swapping
// the two would show the wrong choice.
void Helmetchange::Viewhelmettexture() { Dress(gameObject(), HelmetPath(Menu::helmetcount)); }
void Helmetchange::Viewjersytexture() { Dress(Jersey.Get(), JerseyPath(Menu::jerseycount)); }
void Helmetchange::Viewpainttexture() { Dress(Paint.Get(), PantsPath(Menu::paintcount)); }
void Helmetchange::Viewpacktexture() { Outfit(Menu::packcount, Menu::packcount, Menu::packcount); }
