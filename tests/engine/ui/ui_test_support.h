#pragma once
// Shared by the UI tests: the runtime fixture on an 800 × 600 screen, a scripted pointer, builders
// for canvas elements, and the frame's Draw2D list as the render step saw it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/project.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_loader.h"
#include "engine/core/transform.h"
#include "engine/render/draw2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_source.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_module.h"
#include "support/runtime_test.h"

namespace uitest {

// The commands in the Draw2D list at the render step of the last frame.
inline std::vector<eng::Draw2DCommand>& CapturedDraws() {
  static std::vector<eng::Draw2DCommand> list;
  return list;
}

// Registered with ENG_MODULE by ui_test_support.cpp.
class DrawCaptureModule : public eng::EngineModule {
 public:
  void OnStep(eng::FrameStep step) override {
    if (step == eng::FrameStep::Render) CapturedDraws() = eng::Draw2D::Commands();
  }
};

// Pointer states the test sets before each frame; the source hands them to the UI.
struct ScriptedPointers {
  std::vector<eng::PointerState> now;
};

class UiTest : public testsupport::RuntimeTest {
 protected:
  static constexpr int kW = 800, kH = 600;

  void SetUp() override {
    testsupport::RuntimeTest::SetUp();
    // The project's assets, for the real font and its metrics.
    ASSERT_TRUE(eng::Resources::Init(testsupport::AssetsDir()));
    eng::Ui::SetScreenSize(kW, kH);
    eng::PointerInput::SetSource([this](std::vector<eng::PointerState>& out) { out = pointers_.now; });
    CapturedDraws().clear();
  }
  void TearDown() override {
    testsupport::RuntimeTest::TearDown();
    CapturedDraws().clear();
  }

  // One frame with the primary pointer (or a finger, id >= 0) in a given state; pixels from the
  // bottom-left.
  void PointerFrame(eng::Vector2 at, bool pressed, bool held, bool released,
                    int id = eng::PointerState::kPrimaryPointerId) {
    eng::PointerState p;
    p.id = id;
    p.position = at;
    p.pressed = pressed;
    p.held = held;
    p.released = released;
    pointers_.now = {p};
    rt().Frame();
    pointers_.now = {};
  }
  void Press(eng::Vector2 at) { PointerFrame(at, true, true, false); }
  void Hold(eng::Vector2 at) { PointerFrame(at, false, true, false); }
  void Release(eng::Vector2 at) { PointerFrame(at, false, false, true); }
  void Tap(eng::Vector2 at) {
    Press(at);
    Release(at);
  }
  // Several pointers in one frame.
  void MultiFrame(const std::vector<eng::PointerState>& ps) {
    pointers_.now = ps;
    rt().Frame();
    pointers_.now = {};
  }

  // A root canvas with a constant scale of 1 (canvas units are pixels).
  eng::Canvas* NewCanvas(const std::string& name, int sortingOrder = 0) {
    eng::GameObject* g = eng::GameObject::Create(name);
    auto* c = g->AddComponent<eng::Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
  }
  // A child element with a fixed size centred on `centre` (pixels from the canvas's bottom-left
  // corner), anchored at the parent's bottom-left corner.
  template <class G = eng::Image>
  G* NewElement(const std::string& name, eng::Component* parent, eng::Vector2 centre, eng::Vector2 size) {
    eng::GameObject* g = eng::GameObject::Create(name);
    g->transform()->SetParent(parent->transform(), false);
    auto* rt = g->AddComponent<eng::RectTransform>();
    rt->anchorMin = rt->anchorMax = eng::Vector2(0, 0);
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(centre);
    return g->AddComponent<G>();
  }
  eng::Button* NewButton(const std::string& name, eng::Component* parent, eng::Vector2 centre, eng::Vector2 size,
                         int* clicks) {
    eng::Image* img = NewElement<eng::Image>(name, parent, centre, size);
    auto* b = img->gameObject()->AddComponent<eng::Button>();
    if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }

  // Builds and activates objects from their scene-file form; returns the load errors.
  std::vector<std::string> Load(const nlohmann::json& objects, std::vector<eng::GameObject*>* roots = nullptr) {
    nlohmann::json doc = {{"format", 1}, {"objects", objects}};
    eng::LoadResult r = eng::BuildSceneObjects("ui_test.json", doc, rt().activeScene());
    if (r.ok) {
      eng::ActivateLoaded(r.roots);
      if (roots) *roots = r.roots;
    }
    return r.errors;
  }

  ScriptedPointers pointers_;
};

inline ::testing::AssertionResult SameRect(const eng::Rect& a, const eng::Rect& b, float tol = 1e-3f) {
  if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.width - b.width) <= tol &&
      std::fabs(a.height - b.height) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " vs " << b;
}

}  // namespace uitest
