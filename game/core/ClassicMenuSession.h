#pragma once
// The classic menu's selection values that the classic riding code reads: the selected level
// (1-based), the daily mode, and the viewed and equipped bike numbers. The classic menu
// (`Menu.Levelnumber`, `Menu.Isdialymode`, `Menu.bikenumber`, `Menu.countbike`) owns and writes
// these same variables; they live here so that the riding code needs no include from the menus.
// None of them is stored.
struct ClassicMenuSession {
  static inline int Levelnumber = 1;
  static inline bool Isdialymode = false;
  static inline int bikenumber = 1;  // the bike viewed in the classic shop
  static inline int countbike = 1;   // the bike equipped
};
