#pragma once
// Cycles its object's legacy screen texture through the four "Moregamestex" frames, `speed`
// seconds each, for as long as the object lives.
#include <memory>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/render/texture.h"

class Moregamesanim : public eng::MonoBehaviour {
  ENG_COMPONENT(Moregamesanim)
 public:
  std::shared_ptr<eng::Texture2D> M1, M2, M3, M4;  // loaded on the first frame
  float speed = 0.5f;

  void Start() override;
  void Moregame1();
  void Moregame2();
  void Moregame3();
  void Moregame4();

 private:
  void Show(const std::shared_ptr<eng::Texture2D>& frame, const char* next);
};
