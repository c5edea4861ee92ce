#pragma once
// The legacy strip of the twenty piece images under "InventoryDisplay", 80 % up the screen: it
// scrolls sideways with the pointer, coasts after the release within [-2, 0], and logs the image
// under a long press. During the editor tutorial it follows the pointer only at step 12.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/render/texture.h"

class TestInventory : public eng::MonoBehaviour {
  ENG_COMPONENT(TestInventory)
 public:
  static constexpr int kPieces = 20;
  // The piece images by index ("Inventory/<name>").
  static const char* const kPieceNames[kPieces];

  eng::Handle<eng::GameObject> Item;
  eng::Handle<eng::GameObject> mainObj;
  float itemWidth = 0;
  std::vector<std::string> imageName;
  std::vector<std::shared_ptr<eng::Texture2D>> imageTexture;
  std::vector<eng::Handle<eng::GameObject>> Items;
  bool mouseDown = false;
  float x_initPos = 0;
  float x_diff = 0;
  float offset = 0.002f;
  float outSpeed = 0;
  int timeCount = 0;
  bool clicked = false;

  void Start() override;
  void Update() override;

 private:
  void Move(float dx);
  void Coast();
};
