#pragma once
// The more-games list under the hub's canvas: one entry per promoted app, one shown per opening,
// the next after the one shown last ("LastShownMGIndex"), also across runs.
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class MoreGamesHandler : public eng::MonoBehaviour {
  ENG_COMPONENT(MoreGamesHandler)
 public:
  std::vector<eng::Handle<eng::GameObject>> MGList;  // each entry holds an Image and a Button
  static inline eng::Handle<MoreGamesHandler> instance;
  bool IsCreatedMGList = false;
  int MgListCount = 0;

  void Awake() override;
  void OnDestroy() override;

  void CreateMGList(int count);
  void Open();
  void Close();
  void SetMGList();
  void MGBtnClick(int index);

  // The entry after `last`: last + 1, or 0 when that is negative or not below both `count` and
  // `entries`.
  static int NextIndex(int last, int count, int entries);
};
