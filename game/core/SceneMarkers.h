/*
 * The types here only hold data, and the fields that the engine knows are those listed in
 * SceneMarkers.cpp, so a field added here needs an entry there too.
 */
#pragma once
// Records and components without behaviour that scenes and prefabs may carry.
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

struct BaseObj {
  ENG_RECORD(BaseObj)
  std::string name;
  int xx = 0, yy = 0, zz = 0;
};

// A new record starts with these placeholder values, not with empty ones: 5 stars, for instance.
struct LVO {
  ENG_RECORD(LVO)
  std::string uname = "dummyUname";
  std::string levelname = "dummyLeveName";
  int stars = 5;
  std::string played = "111";
};

class LevelObject : public eng::MonoBehaviour {
  ENG_COMPONENT(LevelObject)
};

class ScoreManager : public eng::MonoBehaviour {
  ENG_COMPONENT(ScoreManager)
 public:
  static inline int score = 0;  // not used
};

class Cardrifting : public eng::MonoBehaviour {
  ENG_COMPONENT(Cardrifting)
 public:
  // Handles refer to objects without owning them.
  std::vector<eng::Handle<eng::GameObject>> Movepoints;
  float Timetodrift = 5;
};

class ReloadThisScene : public eng::MonoBehaviour {
  ENG_COMPONENT(ReloadThisScene)
};

class groundhit : public eng::MonoBehaviour {
  ENG_COMPONENT(groundhit)
};
