#pragma once
// Takes up to two photos of the screen in memory: a vertical strip ⌈W / 1.75⌉ pixels wide from
// x = W div 4, read after the frame is drawn and kept as PNG bytes in a static store.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/render/texture.h"
#include "engine/ui/gui_element.h"

class capture : public eng::MonoBehaviour {
  ENG_COMPONENT(capture)
 public:
  std::string Path1;                                // not used
  std::vector<eng::Handle<eng::GuiTexture>> Photo;  // not used
  std::array<std::shared_ptr<eng::Texture2D>, 10> tex;

  static inline int Count = 0;  // photos taken since the last reset
  static inline std::array<std::vector<uint8_t>, 10> Photosarray;
  static inline eng::Handle<capture> Mee;

  void Start() override;

  // Takes the next photo at the end of this frame; does nothing once two are stored. `Snap` is
  // not used.
  eng::Coroutine Capturedata1(int Snap);
  void Resetcapture() { ResetStore(); }
  // Empties the store (the component need not exist).
  static void ResetStore();

  // The strip a photo covers on a screen of that size: x, width and height in pixels.
  static eng::Rect PhotoRect(int screenWidth, int screenHeight);
};
