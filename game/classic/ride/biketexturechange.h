#pragma once
// A painted part of the classic bike: takes the texture of the equipped classic bike when it
// starts, and that of the bike viewed in the classic shop 0.75 s after the shop marks a click.
// The part is chosen by the name of its renderer's material instance ("seat (Instance)", ...);
// textures are "BIKES/BIKE<n>/<Part><n>".
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class biketexturechange : public eng::MonoBehaviour {
  ENG_COMPONENT(biketexturechange)
 public:
  // The classic shop asks every part to take the viewed bike's texture.
  static inline bool isbikeclicked = false;

  void Start() override;
  void Update() override;

  void changebiketexture();
  void False();

  // The texture path of a material instance name for bike n, or "" when no part has that name.
  static std::string TexturePath(const std::string& materialName, int n);

 private:
  void TexturePart(int n);
};
