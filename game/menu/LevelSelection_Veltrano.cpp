/*
 * Shows the level-selection page and turns a press on a level tile into the step to the upgrade
 * page. Update finds the tile with a ray through targetCamera and drops tiles that are locked or
 * not yet armed; OpenUpgrade then makes its own check on the tile of SelectedLevel, the value the
 * tiles write as they come into focus. The ways out close this page before the next one opens.
 */
#include "game/menu/LevelSelection_Veltrano.h"

#include <string>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics.h"
#include "game/core/PageEntry.h"
#include "game/core/ServicesHub.h"
#include "game/menu/LevelButtonsCreator_QX.h"
#include "game/menu/LevelSObject.h"
#include "game/menu/Menu_Veltrano.h"
#include "game/menu/PageCall.h"
#include "game/menu/SelectWorld_QX.h"

using eng::Log;

ENG_CLASS(LevelSelection_Veltrano, eng::MonoBehaviour)
ENG_FIELD(menuScriptRef)
ENG_FIELD(upgradeScriptRef)
ENG_FIELD(levelButtonsCreatorRef)
ENG_FIELD(worldSelectionRef)
ENG_FIELD(objs)
ENG_FIELD(objectsType1)
ENG_FIELD(objectsType2)
ENG_FIELD(objectsType3)
ENG_FIELD(title)
ENG_FIELD(titleImgs)
ENG_FIELD(levelsUnlocked)
ENG_FIELD(moveValue)
ENG_FIELD(targetCamera)
ENG_METHOD(Open)
ENG_METHOD(Close)
ENG_METHOD(OpenWorldSelection)
ENG_METHOD(OpenMenu)
ENG_METHOD(OpenUpgrade)
ENG_METHOD(showrating)
ENG_END()

void LevelSelection_Veltrano::Start() { mee = this; }

void LevelSelection_Veltrano::OnEnable() {
  PlayPageEntry(PageEntry::LevelSelection, objectsType1, objectsType2, objectsType3, moveValue, 0);
  MenuSession::isDailyChalLevelPlaying = false;
  int world = MenuSession::selectedWorld;
  // Worlds count from 1 and pictures from 0: with three pictures, world 3 takes index 2, while
  // worlds 0 and 4 leave the title as it is.
  if (world < 1 || world > static_cast<int>(titleImgs.size())) {
    Log::Info("level selection: no title picture for world " + std::to_string(world) + "; the title stays");
    return;
  }
  if (eng::Image* t = title.Get()) t->overrideSprite = titleImgs[world - 1];
}

void LevelSelection_Veltrano::Update() {
  if (!eng::Input::GetMouseButtonDown(0)) return;
  eng::Camera* cam = targetCamera.Get();
  if (!cam) return;
  eng::Vector2 p = eng::Input::mousePosition();
  eng::Ray ray = cam->ScreenPointToRay(eng::Vector3(p.x, p.y, 0));
  if (!eng::Physics::Raycast(ray, hit, eng::Mathf::Infinity, eng::Physics::AllLayers)) return;
  eng::GameObject* hitObject = hit.collider ? hit.collider->gameObject() : nullptr;
  // The text may stand anywhere in the name, and the collider may sit on a child of the tile,
  // hence the search through the parents below.
  if (!hitObject || hitObject->name.find("Level_") == std::string::npos) return;
  LevelSObject* tile = hitObject->GetComponent<LevelSObject>();
  if (tile)
    Log::Info("----- LEVEL :: " + std::to_string(tile->_iLevelNum));
  else
    tile = hitObject->GetComponentInParent<LevelSObject>();
  if (!tile) return;
  // A tile of a row built moments ago may still carry the level of an earlier opening.
  if (!tile->canCheck) return;
  if (tile->isLock == 1) return;
  Log::Info("---- Load Upgrade");
  OpenUpgrade();
}

void LevelSelection_Veltrano::Open() {
  for (auto& o : objs)
    if (eng::GameObject* g = o.Get()) g->SetActive(true);
  if (ServicesHub* hub = ServicesHub::Get()) hub->RunActions(ServicesHub::PageType::LvlSelection, 1, 0);
}

void LevelSelection_Veltrano::Close() {
  for (auto& o : objs)
    if (eng::GameObject* g = o.Get()) g->SetActive(false);
}

void LevelSelection_Veltrano::OpenWorldSelection() {
  Close();
  if (SelectWorld_QX* page = worldSelectionRef.Get()) page->Open();
}

void LevelSelection_Veltrano::OpenMenu() {
  Close();
  if (Menu_Veltrano* main = menuScriptRef.Get()) main->Open(0);
}

// Goes by SelectedLevel and not by the tile that was pressed: with level 4 in focus, a press on an
// unlocked tile 5 still checks and opens level 4. At process start SelectedLevel is 0, which
// matches no tile, so nothing opens.
void LevelSelection_Veltrano::OpenUpgrade() {
  LevelButtonsCreator_QX* row = levelButtonsCreatorRef.Get();
  LevelSObject* focused = row ? row->TileOfLevel(SelectedLevel) : nullptr;
  Log::Info("SelectedLevel " + std::to_string(SelectedLevel) + " stats " +
            (focused ? std::to_string(focused->isLock) : std::string("(no such tile)")));
  if (!focused || focused->isLock != 0) return;
  // The tile is not used after this point, because closing the page may switch off the row, which
  // removes its copied tiles.
  Close();
  if (eng::Behaviour* upgrade = upgradeScriptRef.Get()) CallPage(upgrade, "Open");
}

void LevelSelection_Veltrano::showrating() { Log::Info("showrate"); }
