#pragma once
// The UI layer's engine module. Frame step 9: canvas layout and the pointer event system.
// Step 17: the immediate-mode pass brackets OnGUI; after it (GuiEnd) the canvases and legacy
// GUI emit their Draw2D commands (layers LegacyGui and Canvas, sorted by the backend).
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/geometry.h"
#include "engine/core/runtime.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_source.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_layout.h"

namespace eng {

class Canvas;
class CanvasGroup;
class Mask;
class RectMask2D;
class Component;
struct ComponentKinds;
class GuiElement;
class RectTransform;
class Selectable;

// Screen size and pointer source shared by the UI layers.
class Ui {
 public:
  // Pixels: the runtime's screen size unless overridden.
  static int screenWidth();
  static int screenHeight();
  // Overrides the screen size for the UI layers (tests, letterboxing); 0 × 0 restores it.
  static void SetScreenSize(int width, int height);
};

// Reused storage of the hierarchy-order sorts of canvases and legacy GUI elements.
struct HierarchySortScratch {
  struct Entry {
    void* item = nullptr;
    float first = 0;
    std::vector<int> key;  // sibling indices from the scene down to the object
  };
  std::vector<Entry> entries;
  struct Root {
    GameObject* root;
    int sceneIndex, rootIndex;
  };
  std::vector<Root> roots;  // of one sort
};

class UiModule : public EngineModule {
 public:
  static UiModule* Current();  // null without a runtime

  void OnStep(FrameStep step) override;
  void OnSceneSwitched() override;

  // Registries, kept by the components themselves while enabled.
  void AddCanvas(Canvas* c);
  void RemoveCanvas(Canvas* c);
  void AddGuiElement(GuiElement* e);
  void RemoveGuiElement(GuiElement* e);
  void AddSelectable(Selectable* s);
  void RemoveSelectable(Selectable* s);
  void AddProvider(PointerTargetProvider* p);
  void RemoveProvider(PointerTargetProvider* p);

  // Lays out every canvas and collects its graphics in draw order (bottom first).
  void BuildCanvasList();
  // BuildCanvasList, unless everything the last build read is still as it was then (its list
  // stands: see docs/engine.md, UI); true when it built.
  bool RebuildCanvasList();
  void RaycastAll(const Vector2& screenPoint, std::vector<RaycastResult>& out);
  const PointerEventData* PointerData(int id) const;
  bool PointerOver(int id) const;

  int screenWidthOverride = 0;
  int screenHeightOverride = 0;
  PointerSource pointerSource;

  // Immediate-mode pointer state of the current pass (GUI space = top-left pixels).
  struct ImState {
    bool down = false, up = false, held = false, hasPointer = false;
    Vector2 position;     // top-left pixels
    int ordinal = 0;      // buttons drawn so far this pass
    bool hasHot = false;  // a button took the current press
    int hot = -1;
    Rect hotRect;          // that button's screen rect (top-left pixels)
    bool fired = false;    // the press already produced its click
    std::string nextName;  // the name for the next control (Gui::SetNextControlName)
    // Screen rects (bottom-left pixels) of the named controls of this pass and the last one.
    std::unordered_map<std::string, Rect> named, lastNamed;
    // Line layouts of the texts of the last pass, in drawing order, and what each was made from:
    // the n-th text of a pass reuses the n-th layout of the last one when those inputs match.
    struct TextEntry {
      std::shared_ptr<Font> font;
      std::string text;
      int pixelSize = 0;
      float maxWidth = 0;
      TextLayoutResult layout;
    };
    std::vector<TextEntry> texts;
    size_t textCount = 0;  // texts drawn so far this pass
    // Font::Default() as last answered, while the asset cache stays (Resources::generation()).
    std::shared_ptr<Font> defaultFont;
    uint64_t defaultFontGeneration = 0;
  } im;

 private:
  struct Entry {
    Graphic* graphic;
    int sortingOrder;
    float alpha;
    bool blocksRaycasts;
    bool visible;
    bool hasClip;
    Rect clip;
    bool hasRect;  // the graphic's object has a rect transform, whose rect() is `rect`
    Rect rect;
  };
  struct Bucket {
    int sortingOrder;
    std::vector<Entry> entries;
  };
  struct WalkState {
    float alpha = 1;
    bool blocks = true;
    bool hasClip = false;
    Rect clip;
    int bucket = 0;
  };
  // `parent` is the parent object's rect transform (null for none) and `parentSize` its size,
  // for the objects below a root.
  void Walk(GameObject* g, WalkState st, bool isRoot, RectTransform* parent, Vector2 parentSize);
  // What a component is to the canvas walk (kRole bits), worked out once per class.
  uint8_t RolesOf(Component* c) {
    const ComponentKinds* kinds = &c->kinds();
    // A class's kind table lives as long as the class, so its address stands for the class.
    const RoleSlot& slot = roleSlots_[(reinterpret_cast<uintptr_t>(kinds) >> 4) % kRoleSlots];
    return slot.kinds == kinds ? slot.roles : LookUpRoles(c, kinds);
  }
  uint8_t LookUpRoles(Component* c, const ComponentKinds* kinds);
  // What the last build read, in the walk's order, so that a later build can tell whether it
  // would come out the same.
  struct WalkRecord {
    // The object and its instance id (never reused): an object at the same address with another
    // id is another object.
    GameObject* object = nullptr;
    uint64_t id = 0;
    bool active = false;
    bool walked = false;  // went past its canvas to its groups, graphics and children
    uint32_t componentsVersion = 0;
    Canvas* canvas = nullptr;  // a nested canvas
    bool canvasEnabled = false, overrideSorting = false;
    int sortingOrder = 0;
    RectTransform* rt = nullptr;
    RectTransform::LayoutInputs layout{};
    uint64_t stamp = 0;  // of the transform, once placed
    Mask* mask = nullptr;
    bool maskEnabled = false, showMaskGraphic = false;
    RectMask2D* rectMask = nullptr;
    bool rectMaskEnabled = false;
    uint32_t firstGroup = 0, groupCount = 0, firstGraphic = 0, graphicCount = 0;
  };
  struct GroupRecord {
    CanvasGroup* group;
    bool enabled, ignoreParentGroups, blocksRaycasts;
    float alpha;
  };
  struct GraphicRecord {
    Graphic* graphic;
    bool activeAndEnabled;
  };
  struct RootRecord {
    Canvas* canvas;
    int sortingOrder;
    float scale;           // the canvas scale its layout used
    std::vector<int> key;  // its place in the hierarchy, with more than one root
  };
  struct BuildRecord {
    bool valid = false;
    int width = 0, height = 0;
    std::vector<Canvas*> roots;  // the active root canvases, before sorting
    std::vector<RootRecord> rootInfo;
    std::vector<WalkRecord> walk;
    std::vector<GroupRecord> groups;
    std::vector<GraphicRecord> graphics;
  };
  bool BuildStillHolds();
  // `g` is a live object (a root canvas's, or a child of a live object).
  bool WalkStillHolds(GameObject* g, size_t& at);
  int OpenBucket(int sortingOrder);  // the index of a fresh bucket
  // Reads the pointer source once per frame, for both the event pass and the GUI pass.
  void ReadFrame();
  void ProcessPointers();
  void ProcessPointer(const PointerState& p);
  void ReleasePointer(PointerEventData& d, GameObject* current);
  void UpdateEnterExit(PointerEventData& d, GameObject* newEnter);
  void EmitCanvas();
  void EmitLegacy();
  // Whether the last legacy sort's order stands for `items` (the enabled elements, listed).
  bool LegacyOrderHolds(const std::vector<GuiElement*>& items);
  void BeginImmediate();
  void EndImmediate();

  std::vector<Canvas*> canvases_;
  std::vector<GuiElement*> guiElements_;
  std::vector<Selectable*> selectables_;
  std::vector<PointerTargetProvider*> providers_;
  std::vector<Bucket> buckets_;  // the first bucketCount_ are this build's
  size_t bucketCount_ = 0;
  std::vector<size_t> bucketOrder_;
  std::vector<Canvas*> rootScratch_;
  std::vector<const Entry*> drawOrder_;
  std::map<int, PointerEventData> pointers_;
  std::map<int, bool> pointerOver_;
  std::vector<PointerState> frame_;
  int64_t frameRead_ = -1;
  std::vector<RaycastResult> hits_;
  std::unordered_map<const ComponentKinds*, uint8_t> roles_;  // by the class's kind table
  // The last classes looked up, by their kind table's address, in front of roles_.
  struct RoleSlot {
    const ComponentKinds* kinds = nullptr;
    uint8_t roles = 0;
  };
  static constexpr size_t kRoleSlots = 64;
  std::array<RoleSlot, kRoleSlots> roleSlots_{};
  std::vector<CanvasGroup*> walkGroups_;  // of the object being walked
  std::vector<Graphic*> walkGraphics_;
  HierarchySortScratch sortScratch_;
  std::vector<GuiElement*> legacyScratch_;
  // The last legacy sort: its elements as listed before sorting, and its entries.
  std::vector<GuiElement*> legacyListed_;
  HierarchySortScratch legacySort_;
  std::vector<int> servedScratch_;
  BuildRecord record_;
  std::vector<Canvas*> rootCheck_;
};

}  // namespace eng
