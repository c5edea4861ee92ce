#pragma once
// The level scene's bike holder: shows the bike chosen in the showroom among the scene's ten,
// dresses both copies of its rider in the chosen outfit and makes it the current bike. In
// multiplayer it also holds the start (connecting, countdown) and the progress pointers.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/text.h"

class BikeUpgrade : public eng::MonoBehaviour {
  ENG_COMPONENT(BikeUpgrade)
 public:
  // The showroom's choice, 1-based; session only.
  static inline int current_bike = 1;
  static inline int current_jacket = 1;
  static inline int current_pant = 1;
  static inline int current_helmet = 1;

  std::vector<eng::Handle<eng::GameObject>> bikes;  // each with an RBike
  static inline eng::Handle<BikeUpgrade> Instance;
  eng::Handle<eng::GameObject> Bike;
  eng::Handle<eng::GameObject> OpponentBike;
  std::vector<std::shared_ptr<eng::Texture2D>> helmets, jackets, pants;  // index = item number − 1
  static inline eng::Vector3 SafePoint;
  static constexpr int MAX_NO_OF_CHANCES = 3;
  int opponentBikeIndex = -1;
  bool IsOpponentWin = false;
  std::string OpponentBikeShader;
  eng::Handle<eng::GameObject> Pause;
  eng::Handle<eng::GameObject> MultiPlayerMap;
  eng::Handle<eng::GameObject> PointerSelf, PointerOpponent;
  eng::Vector3 StartPosition, FinalPosition;
  float distance = 0;
  eng::Vector3 PointerInitialPosition;
  float PointerToTravel = 1000;
  // While set the current bike does not drive.
  static inline bool IsGamePaused = false;
  eng::Handle<eng::Text> StartText;
  eng::Handle<eng::Renderer> myPic;
  int count = 0;
  int startVal = 0;

  void Awake() override;
  void Start() override;
  void Update() override;

  void StartGame();
  void ShowStart();
  void SendPlayerInfo();
  void waitingAnim();

 private:
  void ShowBike();
  void DressRiders();
  void DressOpponent();
  void MovePointer(const eng::Handle<eng::GameObject>& pointer, const eng::Handle<eng::GameObject>& rider);
  // The texture for a 1-based item number, or null (logged) when the number names no texture.
  std::shared_ptr<eng::Texture2D> TextureAt(const std::vector<std::shared_ptr<eng::Texture2D>>& list, int item,
                                            const char* what) const;
};
