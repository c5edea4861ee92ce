/*
 * Builds the piece strip once and then moves it as a single object. Start creates the image
 * objects as children of mainObj, so Update only has to shift that parent for the whole strip to
 * follow. While the button is held, each frame turns the pointer's movement into outSpeed; once it
 * is released, Coast keeps applying that same outSpeed as it fades. Both paths meet at the clamp
 * that ends Update. If Start finds no parent object, the strip is never built and Update returns
 * at once.
 */
#include "game/classic/editor/TestInventory.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/ui/gui_element.h"
#include "game/classic/editor/TutorialCheck.h"

ENG_CLASS(TestInventory, eng::MonoBehaviour)
ENG_END()

const char* const TestInventory::kPieceNames[kPieces] = {
    "BoxBiglThin",    "BoxSmallThin",  "Curve90",       "One4CircleSmall", "One4Circle",   "Ramp",     "InsideCurve",
    "SmallCone",      "HalfCircle",    "BoxAngle",      "BoxSmallThick",   "BoxBiglThick", "HalfRamp", "BigCone",
    "CurveConeSmall", "CurveConeLong", "CircleRotater", "circle",          "rocket",       "bomb"};

void TestInventory::Start() {
  itemWidth = static_cast<float>(eng::Screen::width()) * 0.15f;
  mainObj = eng::Handle<eng::GameObject>(eng::GameObject::Find("InventoryDisplay"));
  if (!mainObj) {
    eng::Log::Error("TestInventory: no object \"InventoryDisplay\", no piece strip", this);
    return;
  }
  // The three lists are filled in step, so one index names the same piece in each; clearing them
  // first keeps that true if Start runs again.
  imageName.clear();
  imageTexture.clear();
  Items.clear();
  for (const char* name : kPieceNames) imageName.push_back(std::string("Inventory/") + name);
  for (const std::string& path : imageName) imageTexture.push_back(eng::Resources::Load<eng::Texture2D>(path));
  for (int j = 0; j < kPieces; ++j) {
    eng::GameObject* item = eng::GameObject::Create("Item_" + std::to_string(j));
    auto* gui = item->AddComponent<eng::GuiTexture>();
    gui->texture = imageTexture[static_cast<size_t>(j)];
    // The items share one position and only the inset spreads them out: on a screen 1000 pixels
    // wide, itemWidth is 150 and item 3 starts at pixel 450.
    gui->pixelInset = eng::Rect(itemWidth * static_cast<float>(j), 0, itemWidth, itemWidth);
    item->transform()->SetParent(mainObj->transform(), true);
    item->transform()->SetLocalScale(eng::Vector3(0, 0, 0));
    item->transform()->SetPosition(eng::Vector3(0, 0.8f, 0));
    Item = eng::Handle<eng::GameObject>(item);
    Items.push_back(Item);
  }
}

void TestInventory::Move(float dx) {
  eng::Transform* t = mainObj->transform();
  t->SetPosition(t->position() + eng::Vector3(dx, 0, 0));
}

// Shrinks the speed before using it: a last outSpeed of 0.02 moves the strip by 0.0178, then by
// about 0.0158, and so on.
void TestInventory::Coast() {
  outSpeed *= 0.89f;
  Move(outSpeed);
}

void TestInventory::Update() {
  if (!mainObj) return;
  const float px = eng::Input::mousePosition().x;
  if (eng::Input::GetMouseButtonDown(0)) {
    mouseDown = true;
    x_initPos = px;
  }
  if (eng::Input::GetMouseButtonUp(0)) {
    mouseDown = false;
    timeCount = 0;
    clicked = false;
    Coast();
  } else if (mouseDown) {
    // Returning here also skips the clamp, which is harmless because the strip has not moved in
    // this frame.
    if (TutorialCheck::inTutorialMoode && TutorialCheck::HelpCount != 12) return;
    timeCount += 1;
    // x_diff is the movement since the previous frame, not since the press, because x_initPos is
    // moved along each time. Ten pixels give an outSpeed of 0.02.
    x_diff = px - x_initPos;
    x_initPos = px;
    outSpeed = x_diff * offset;
    Move(outSpeed);
    // The press frame already counts as 1, so the test first passes in the sixth held frame, and
    // only if the pointer is nearly still in that frame. Setting clicked before the search allows
    // one search per press, even when no image is hit.
    if (!clicked && timeCount > 5 && x_diff >= -1 && x_diff <= 1) {
      clicked = true;
      for (const auto& item : Items) {
        auto* gui = item ? item->GetComponent<eng::GuiTexture>() : nullptr;
        if (gui && gui->HitTest(eng::Input::mousePosition())) {
          eng::Log::Info("clicked obj: " + (gui->texture ? gui->texture->name : std::string()), this);
          break;
        }
      }
    }
  } else {
    Coast();
  }
  eng::Transform* t = mainObj->transform();
  const eng::Vector3 p = t->position();
  // The strip is 20 × 0.15 = 3 screen widths long, so -2 brings its last screenful into view and 0
  // its first.
  if (p.x > 0 || p.x < -2) {
    t->SetPosition(eng::Vector3(p.x > 0 ? 0.0f : -2.0f, p.y, p.z));
    x_diff = 0;
  }
}
