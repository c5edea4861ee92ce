/*
 * Turns a menu's choice of world and level into a built level. Awake hides both decoration roots,
 * instantiates the chosen template and only then applies that world's sky and lighting, so a
 * failed build leaves the roots hidden and the render settings untouched. Start runs later and, in
 * multiplayer, looks for the finish inside the copy kept in gob to give BikeUpgrade the race
 * distance. A world number outside 1 to 5 builds nothing.
 */
#include "game/ride/LevelsManager.h"

#include <cmath>

#include "engine/core/invariant.h"
#include "engine/core/log.h"
#include "engine/render/render_settings.h"
#include "game/core/MenuSession.h"
#include "game/ride/BikeUpgrade.h"
#include "game/ride/LevelFinishTrigger.h"

using eng::Log;
using eng::RenderSettings;

ENG_CLASS(LevelsManager, eng::MonoBehaviour)
ENG_FIELD(Level_obj)
ENG_FIELD(WorldSky)
ENG_FIELD(levels)
ENG_FIELD(levels_w2)
ENG_FIELD(MultiPlayerLevels)
ENG_FIELD(MultiPlayerWorldLevels)
ENG_FIELD(MultiPlayerWorldList)
ENG_END()

std::string LevelsManager::GetThemeFrmLvl(int) { return ""; }

// An index past the list or an empty handle is skipped, so a scene may leave out a root.
void LevelsManager::SwitchRoot(size_t index, bool on) {
  if (index < Level_obj.size())
    if (eng::GameObject* g = Level_obj[index].Get()) g->SetActive(on);
}

namespace {
// Gives null past the end of the list, which Awake then assigns as the skybox.
std::shared_ptr<eng::Material> SkyAt(const std::vector<std::shared_ptr<eng::Material>>& skies, size_t i) {
  return i < skies.size() ? skies[i] : nullptr;
}
}  // namespace

// Tells Awake whether a copy now exists in gob; on false it must stop before touching the sky. The
// index is 0-based: levelToLoad 4 with ten entries builds the fifth, while 10 or -1 builds none.
bool LevelsManager::BuildFrom(const std::vector<eng::LazyAsset<eng::Prefab>>& list, const char* tag) {
  Log::Info("GOT NO:" + std::to_string(levelToLoad));
  // The index comes from a menu's session value; an unknown one builds no level.
  std::shared_ptr<eng::Prefab> level;
  if (levelToLoad >= 0 && static_cast<size_t>(levelToLoad) < list.size()) level = list[levelToLoad].Get();
  if (!level) {
    Log::Error("no level template at index " + std::to_string(levelToLoad) + " of world " +
                   std::to_string(MenuSession::selectedWorld) + "; no level built",
               this);
    return false;
  }
  Log::Info(std::string(tag) + level->name);
  gob = eng::Handle<eng::GameObject>(eng::Instantiate(level));
  return true;
}

void LevelsManager::Awake() {
  Log::Info("GOT NO: a d " + eng::ToString(RenderSettings::ambientSkyColor));
  Log::Info("--- " + std::to_string(MenuSession::selectedWorld));
  SwitchRoot(0, false);
  SwitchRoot(1, false);
  switch (MenuSession::selectedWorld) {
    case 1:
      if (!BuildFrom(levels, "SC:a ")) return;
      RenderSettings::skybox = SkyAt(WorldSky, 0);
      RenderSettings::fog = false;
      SwitchRoot(0, true);
      RenderSettings::ambientSkyColor = eng::Color(0.735f, 0.664f, 0.535f, 1);
      break;
    // Fog and ambient light are not set for world 2, so they keep the values they had.
    case 2:
      if (!BuildFrom(levels_w2, "SC:b ")) return;
      RenderSettings::skybox = SkyAt(WorldSky, 1);
      SwitchRoot(1, true);
      break;
    case 3:
    case 4:
    // Worlds 3, 4 and 5 map to packages 0, 1 and 2; with two packages listed, world 5 stops at the
    // size check.
    case 5: {
      size_t package = static_cast<size_t>(MenuSession::selectedWorld - 3);
      if (package >= MultiPlayerWorldList.size()) {
        Log::Error(
            "no multiplayer package for world " + std::to_string(MenuSession::selectedWorld) + "; no level built",
            this);
        return;
      }
      const auto& entries = MultiPlayerWorldList[package].Levels;
      std::shared_ptr<eng::Prefab> level;
      if (levelToLoad >= 0 && static_cast<size_t>(levelToLoad) < entries.size())
        level = entries[levelToLoad].Level.Get();
      if (!level) {
        Log::Error("no multiplayer level at index " + std::to_string(levelToLoad) + " of world " +
                       std::to_string(MenuSession::selectedWorld) + "; no level built",
                   this);
        return;
      }
      const MultiPlayerWorlds& entry = entries[levelToLoad];
      gob = eng::Handle<eng::GameObject>(eng::Instantiate(level));
      RenderSettings::skybox = entry.SkyBox;
      SwitchRoot(0, true);
      RenderSettings::fog = false;
      RenderSettings::ambientSkyColor = eng::Color(0.976f, 0.89f, 0.725f, 1);
      break;
    }
    default:
      break;
  }
}

namespace {
// Inactive children are searched too; a level without a finish gives null.
eng::Transform* FinishOf(eng::GameObject* level) {
  if (!level) return nullptr;
  auto* trigger = level->GetComponentInChildren<LevelFinishTrigger>(true);
  return trigger ? trigger->transform() : nullptr;
}
}  // namespace

void LevelsManager::Start() {
  if (!MenuSession::IsMultiPlayer) return;
  BikeUpgrade* holder = BikeUpgrade::Instance.Get();
  eng::Transform* finish = FinishOf(gob.Get());
  if (!holder || !finish) {
    Log::Error(std::string("multiplayer distance not measured: no ") + (holder ? "finish in the level" : "bike holder"),
               this);
    return;
  }
  holder->FinalPosition = finish->position();
  // Only the horizontal gap counts: a start at x = -5 and a finish at x = 120 give 125, whatever
  // the height difference.
  holder->distance = std::fabs(holder->StartPosition.x - holder->FinalPosition.x);
  Log::Info(" multiplayer Distance is " + eng::FormatFloat(holder->distance));
}
