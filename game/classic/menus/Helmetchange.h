#pragma once
// Dresses the classic rider: the helmet (this object's renderer), jersey and trousers textures of
// an item number, viewed or equipped in the classic shop. Outside the menu scene it puts on the
// equipped outfit when it starts.
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

class Helmetchange : public eng::MonoBehaviour {
  ENG_COMPONENT(Helmetchange)
 public:
  eng::Handle<eng::GameObject> Jersey;
  eng::Handle<eng::GameObject> Paint;

  void Start() override;

  void Changehelmettexture();
  void Changejersytexture();
  void Changepainttexture();
  void Changepacktexture();
  void Viewhelmettexture();
  void Viewjersytexture();
  void Viewpainttexture();
  void Viewpacktexture();

  static std::string HelmetPath(int n) { return "Helmets/Helmet" + std::to_string(n); }
  static std::string JerseyPath(int n) { return "Jersey/jersy" + std::to_string(n); }
  static std::string PantsPath(int n) { return "Pants/pant" + std::to_string(n); }

 private:
  void Dress(eng::GameObject* part, const std::string& path);
  void Outfit(int helmet, int jersey, int pants);
};
