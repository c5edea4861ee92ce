#pragma once
// Entry animations of the menu pages: every page animates its elements in from an offset when it
// is shown. Each page hands its three element groups, its distance and (for the pages that take
// one) a delay; the table of tweens per page lives in PageEntry.cpp.
//
// Every element ends at its rest pose: its local position, local scale and alpha as they were the
// first time the element was animated in. A page shown again while its elements are still moving
// starts from that rest pose, so it never stays displaced.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"

enum class PageEntry {
  MainController,
  MainPage,
  Upgrade,
  WorldSelection,
  Settings,
  DailyBonus,
  DailyChallenge,
  LevelSelection
};

// Starts the entry tweens of `page` on the three groups (null entries are skipped). `distance` is
// the page's vertical distance, `delay` the delay of the pages whose tweens take one (the main
// controller and the main page); the others ignore it.
void PlayPageEntry(PageEntry page, const std::vector<eng::Handle<eng::GameObject>>& group1,
                   const std::vector<eng::Handle<eng::GameObject>>& group2,
                   const std::vector<eng::Handle<eng::GameObject>>& group3, float distance, float delay);
