/*
 * Runs the UI's share of a frame: it keeps a flat draw list of the canvas graphics, sends pointer
 * events to objects and draws legacy and canvas elements. OnStep brings the list up to date and
 * serves the pointers against it, later opens the immediate-mode pass, and at the end updates the
 * controls, checks the list again and draws. A build walks the canvas trees and records the state
 * it depended on; the next request compares that record with the present state and rebuilds only
 * on a difference. Drawing reads the list from its start and raycasts read it from its end, so the
 * graphic drawn last is hit first.
 */
#include "engine/ui/ui_module.h"

#include <algorithm>
#include <bit>

#include "engine/core/component_cast.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/gui.h"
#include "engine/ui/gui_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace eng {

ENG_MODULE(UiModule, 250)

// ---- screen -------------------------------------------------------------------------------

int Ui::screenWidth() {
  // An override above 0 goes before the runtime's option; without a runtime the width is 0.
  UiModule* m = UiModule::Current();
  if (m && m->screenWidthOverride > 0) return m->screenWidthOverride;
  return Runtime::Exists() ? Runtime::Get().options().screenWidth : 0;
}

int Ui::screenHeight() {
  UiModule* m = UiModule::Current();
  if (m && m->screenHeightOverride > 0) return m->screenHeightOverride;
  return Runtime::Exists() ? Runtime::Get().options().screenHeight : 0;
}

void Ui::SetScreenSize(int width, int height) {
  UiModule* m = UiModule::Current();
  if (!m) return;
  // The two overrides are cleared together: (800, 0) drops both, and the runtime's own size counts
  // again. BuildStillHolds compares the size, so a change leads to a new layout at the next check.
  if (width <= 0 || height <= 0) width = height = 0;
  m->screenWidthOverride = width;
  m->screenHeightOverride = height;
}

// ---- helpers ------------------------------------------------------------------------------

namespace {

// Keeps the order of registration and ignores a second add, so each list holds an object at most
// once.
template <class T>
void AddUnique(std::vector<T*>& v, T* x) {
  if (std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
}
template <class T>
void RemoveOne(std::vector<T*>& v, T* x) {
  v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

GameObject* ParentOf(GameObject* g) {
  Transform* p = g->transform()->parent();
  return p ? p->gameObject() : nullptr;
}

// Position of an object in the pre-order of all scenes (the active scene first, the persistent
// scene last), as a path of indices: scene, root, then the sibling index of each object below the
// root. `roots` remembers the scene and root indices of the roots seen in one sort.
void HierarchyKey(GameObject* g, std::vector<int>& key, std::vector<HierarchySortScratch::Root>& roots) {
  // The first two places are kept for scene and root. The sibling indices are gathered from the
  // object upwards and then turned round: child 2 of child 0 of the second root in the active
  // scene gets {0, 1, 0, 2}. A parent's key is the beginning of its child's key, so the parent
  // sorts first.
  key.assign(2, 0);
  Transform* t = g->transform();
  for (; t->parent(); t = t->parent()) key.push_back(t->GetSiblingIndex());
  std::reverse(key.begin() + 2, key.end());
  GameObject* root = t->gameObject();
  for (const HierarchySortScratch::Root& r : roots)
    if (r.root == root) {
      key[0] = r.sceneIndex;
      key[1] = r.rootIndex;
      return;
    }
  Scene* scene = root->scene();
  // Without a listed scene the object sorts after the loaded scenes, which get i + 1, and before
  // the persistent one at 1 << 21.
  int sceneIndex = 1 << 20, rootIndex = 0;
  Runtime& rt = Runtime::Get();
  if (scene) {
    if (scene == rt.activeScene())
      sceneIndex = 0;
    else if (scene == &rt.persistentScene())
      sceneIndex = 1 << 21;
    else
      for (size_t i = 0; i < rt.scenes().size(); ++i)
        if (rt.scenes()[i].get() == scene) sceneIndex = static_cast<int>(i) + 1;
    auto& list = scene->roots;
    rootIndex = static_cast<int>(std::find(list.begin(), list.end(), root) - list.begin());
  }
  roots.push_back({root, sceneIndex, rootIndex});
  key[0] = sceneIndex;
  key[1] = rootIndex;
}

// Sorts by `first`, then by place in the hierarchy, keeping the given order for ties. The scratch
// keeps its key lists from call to call, so a warm sort allocates nothing.
template <class T, class First>
void SortByHierarchy(std::vector<T*>& items, HierarchySortScratch& scratch, First&& first) {
  using Entry = HierarchySortScratch::Entry;
  // On return entries[i] belongs to items[i]. BuildCanvasList takes the keys from there and
  // EmitLegacy the z values, so the scratch must not be reused in between.
  std::vector<Entry>& e = scratch.entries;
  const size_t n = items.size();
  // The list grows but does not shrink, so entries from n on may be left from an earlier, longer
  // sort and must not be read.
  if (e.size() < n) e.resize(n);
  scratch.roots.clear();
  for (size_t i = 0; i < n; ++i) {
    e[i].item = items[i];
    e[i].first = first(items[i]);
    // A lone item gets no key, and its entry may still hold an old one; callers test the count
    // before they use a key.
    if (n > 1) HierarchyKey(items[i]->gameObject(), e[i].key, scratch.roots);
  }
  auto less = [](const Entry& a, const Entry& b) {
    if (a.first != b.first) return a.first < b.first;
    return a.key < b.key;
  };
  if (n <= 32) {
    // Insertion sort: stable, and without the buffer a stable sort asks for; the lists come
    // nearly in order.
    for (size_t i = 1; i < n; ++i)
      for (size_t j = i; j > 0 && less(e[j], e[j - 1]); --j) std::swap(e[j], e[j - 1]);
  } else {
    std::stable_sort(e.begin(), e.begin() + static_cast<long>(n), less);
  }
  for (size_t i = 0; i < n; ++i) items[i] = static_cast<T*>(e[i].item);
}

// Asks the filters on the object and on its ancestors, so a filter on a parent also rules over its
// children. One refusal is enough. A disabled Behaviour has no say, while a filter that is not a
// Behaviour is asked regardless.
bool PassesFilters(GameObject* g, const Vector2& point) {
  for (GameObject* o = g; o; o = ParentOf(o))
    for (auto& c : o->components())
      if (auto* f = dynamic_cast<ICanvasRaycastFilter*>(c.get())) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (b && !b->IsActiveAndEnabled()) continue;
        if (!f->IsRaycastLocationValid(point, nullptr)) return false;
      }
  return true;
}

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Rects that do not meet give an empty rect and not a negative size: x ranges 0 to 10 and 20 to
  // 30 give x0 = 20 and x1 = 10, and the upper bound is raised to 20.
  return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

}  // namespace

UiModule* UiModule::Current() { return Runtime::Exists() ? Runtime::Get().GetModule<UiModule>() : nullptr; }

// The lists hold bare pointers that are followed without a liveness test, so whatever is added has
// to be removed before it is destroyed.
void UiModule::AddCanvas(Canvas* c) { AddUnique(canvases_, c); }
void UiModule::RemoveCanvas(Canvas* c) { RemoveOne(canvases_, c); }
void UiModule::AddGuiElement(GuiElement* e) { AddUnique(guiElements_, e); }
void UiModule::RemoveGuiElement(GuiElement* e) { RemoveOne(guiElements_, e); }
void UiModule::AddSelectable(Selectable* s) { AddUnique(selectables_, s); }
void UiModule::RemoveSelectable(Selectable* s) { RemoveOne(selectables_, s); }
void UiModule::AddProvider(PointerTargetProvider* p) { AddUnique(providers_, p); }
void UiModule::RemoveProvider(PointerTargetProvider* p) { RemoveOne(providers_, p); }

void UiModule::OnStep(FrameStep step) {
  switch (step) {
    case FrameStep::PointerEvents:
      // The raycasts use the rects stored in the draw list, so the list has to be current before
      // the pointers are served.
      RebuildCanvasList();
      ProcessPointers();
      break;
    case FrameStep::GuiBegin:
      BeginImmediate();
      break;
    case FrameStep::GuiEnd: {
      // A copy is walked so that controls can come and go during UpdateVisuals; the lookup passes
      // over a copied control that has been removed meanwhile.
      std::vector<Selectable*> controls = selectables_;
      for (Selectable* s : controls)
        if (std::find(selectables_.begin(), selectables_.end(), s) != selectables_.end()) s->UpdateVisuals();
      // Checked again because the UI may have changed since the pointer step, by UpdateVisuals
      // just above for one. When nothing did, the cost is the comparison alone.
      RebuildCanvasList();
      EmitLegacy();
      EmitCanvas();
      EndImmediate();
      break;
    }
    default:
      break;
  }
}

// Drops presses, drags and hover without sending up, exit or end-drag events. The pointer entries
// themselves stay, so the next delta is still measured from the last known position.
void UiModule::OnSceneSwitched() {
  pointerOver_.clear();
  for (auto& [id, d] : pointers_) {
    d.pointerPress = d.rawPointerPress = d.pointerDrag = d.pointerEnter = nullptr;
    d.hovered.clear();
    d.dragging = d.eligibleForClick = false;
  }
  im.hasHot = false;
}

// ---- canvases -----------------------------------------------------------------------------

int UiModule::OpenBucket(int sortingOrder) {
  // Buckets and their entry lists are kept from build to build, so a warm build allocates
  // nothing.
  if (bucketCount_ == buckets_.size()) buckets_.emplace_back();
  Bucket& b = buckets_[bucketCount_];
  b.sortingOrder = sortingOrder;
  b.entries.clear();
  // An index stays good when a nested canvas opens another bucket and `buckets_` grows.
  return static_cast<int>(bucketCount_++);
}

void UiModule::BuildCanvasList() {
  bucketCount_ = 0;
  drawOrder_.clear();
  BuildRecord& rec = record_;
  // Set to true at the very end, so a build that stops early, as without a runtime, is not taken
  // for a standing one.
  rec.valid = false;
  rec.walk.clear();
  rec.groups.clear();
  rec.graphics.clear();
  if (!Runtime::Exists()) return;
  std::vector<Canvas*>& roots = rootScratch_;
  roots.clear();
  for (Canvas* c : canvases_)
    if (c->IsActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
  // Copied before the sort: BuildStillHolds gathers the roots in order of registration and
  // compares the two lists as they are.
  rec.roots = roots;
  const int W = roots.empty() ? 0 : Ui::screenWidth(), H = roots.empty() ? 0 : Ui::screenHeight();
  rec.width = W;
  rec.height = H;
  // The first sort value is the same for all roots, which leaves their place in the hierarchy to
  // decide.
  if (roots.size() > 1) SortByHierarchy(roots, sortScratch_, [](Canvas*) { return 0.0f; });
  // Kept from build to build (with their key lists), so a warm build allocates nothing.
  rec.rootInfo.resize(roots.size());
  for (size_t i = 0; i < roots.size(); ++i) {
    RootRecord& r = rec.rootInfo[i];
    r.canvas = roots[i];
    r.sortingOrder = roots[i]->sortingOrder;
    if (roots.size() > 1)
      r.key.assign(sortScratch_.entries[i].key.begin(), sortScratch_.entries[i].key.end());
    else
      r.key.clear();
  }
  for (size_t i = 0; i < roots.size(); ++i) {
    Canvas* root = roots[i];
    // The root is laid out before the walk, which works out the children's sizes from the root's
    // size.
    root->LayoutRoot(W, H);
    rec.rootInfo[i].scale = root->ScaleFor(static_cast<float>(W), static_cast<float>(H));
    WalkState st;
    // Roots get separate buckets even at equal sorting orders; the stable sort below then keeps
    // them in hierarchy order.
    st.bucket = OpenBucket(root->sortingOrder);
    Walk(root->gameObject(), st, true, nullptr, Vector2());
  }
  bucketOrder_.resize(bucketCount_);
  for (size_t i = 0; i < bucketOrder_.size(); ++i) bucketOrder_[i] = i;
  // Stable by sorting order; for a few buckets an insertion sort, which needs no buffer.
  auto lower = [&](size_t a, size_t b) { return buckets_[a].sortingOrder < buckets_[b].sortingOrder; };
  if (bucketOrder_.size() <= 16) {
    for (size_t i = 1; i < bucketOrder_.size(); ++i)
      for (size_t j = i; j > 0 && lower(bucketOrder_[j], bucketOrder_[j - 1]); --j)
        std::swap(bucketOrder_[j], bucketOrder_[j - 1]);
  } else {
    std::stable_sort(bucketOrder_.begin(), bucketOrder_.end(), lower);
  }
  // Pointers to the entries are taken only now that no more are added, since a growing list could
  // move them. They hold until the next build.
  for (size_t b : bucketOrder_)
    for (const Entry& e : buckets_[b].entries) drawOrder_.push_back(&e);
  rec.valid = true;
}

// True when the list was built anew; false when the last one still stood and was left as it is.
bool UiModule::RebuildCanvasList() {
  if (BuildStillHolds()) return false;
  BuildCanvasList();
  return true;
}

namespace {
// Compares bits, so an unchanged NaN counts as equal, where == would ask for a rebuild every time.
// 0.0 and -0.0 count as different, which costs no more than one extra rebuild.
bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

// Whether `g` still has the place in the hierarchy HierarchyKey gave it as `key`, checked without
// searching: each sibling index must still name the object on the way up.
bool KeyStillHolds(GameObject* g, const std::vector<int>& key) {
  if (key.size() < 2) return false;
  Transform* t = g->transform();
  // Climbs one parent per index, from the last index down to place 2. For {0, 1, 0, 2} it tests
  // that the object is child 2 of its parent, and then that the parent is child 0 of the root.
  for (size_t i = key.size(); i-- > 2;) {
    Transform* p = t->parent();
    if (!p) return false;
    const std::vector<Transform*>& children = p->children();
    const size_t at = static_cast<size_t>(key[i]);
    if (at >= children.size() || children[at] != t) return false;
    t = p;
  }
  // The indices are used up, so this must be a root; a parent here means the object now lies
  // deeper than it did.
  if (t->parent()) return false;
  GameObject* root = t->gameObject();
  Scene* scene = root->scene();
  if (!scene) return false;  // no scene: rare, and not worth a check of its own
  Runtime& rt = Runtime::Get();
  if (scene == rt.activeScene()) {
    if (key[0] != 0) return false;
  } else if (scene == &rt.persistentScene()) {
    if (key[0] != 1 << 21) return false;
  } else {
    // Loaded scenes were given i + 1, so a key of 3 stands for scenes()[2]. The subtraction wraps
    // round for 0, but the test for key[0] < 1 refuses that before the index is used.
    const size_t at = static_cast<size_t>(key[0]) - 1;
    if (key[0] < 1 || at >= rt.scenes().size() || rt.scenes()[at].get() != scene) return false;
  }
  const auto& list = scene->roots;
  const size_t at = static_cast<size_t>(key[1]);
  return at < list.size() && list[at] == root;
}
}  // namespace

// Answering false is harmless, as it only leads to a rebuild. Answering true wrongly leaves an
// outdated list, so any further value that Walk or the sort comes to depend on has to be recorded
// and compared here as well.
bool UiModule::BuildStillHolds() {
  const BuildRecord& rec = record_;
  if (!rec.valid || !Runtime::Exists()) return false;
  std::vector<Canvas*>& roots = rootCheck_;
  roots.clear();
  for (Canvas* c : canvases_)
    if (c->IsActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
  // Equal lists also show that the recorded canvases are still registered, which is why their
  // pointers may be followed below.
  if (roots != rec.roots) return false;
  if (!roots.empty()) {
    // Ui::screenWidth() and Ui::screenHeight(), without looking this module up again.
    const RuntimeOptions& o = Runtime::Get().options();
    if ((screenWidthOverride > 0 ? screenWidthOverride : o.screenWidth) != rec.width ||
        (screenHeightOverride > 0 ? screenHeightOverride : o.screenHeight) != rec.height)
      return false;
  }
  if (roots.size() > 1) {
    // The roots were sorted by their places in the hierarchy: each must still have its place.
    for (const RootRecord& r : rec.rootInfo)
      if (!KeyStillHolds(r.canvas->gameObject(), r.key)) return false;
  }
  size_t at = 0;
  for (const RootRecord& r : rec.rootInfo) {
    Canvas* root = r.canvas;
    if (root->sortingOrder != r.sortingOrder ||
        !SameBits(root->ScaleFor(static_cast<float>(rec.width), static_cast<float>(rec.height)), r.scale))
      return false;
    if (!WalkStillHolds(root->gameObject(), at)) return false;
  }
  // One cursor runs through the records of all the roots. Records left over at the end belong to
  // objects the walk would no longer reach.
  return at == rec.walk.size();
}

// Goes over the records of one object's walk (and its children's) as the walk would, from `at`,
// leaving `at` past them.
bool UiModule::WalkStillHolds(GameObject* g, size_t& at) {
  const BuildRecord& rec = record_;
  if (at >= rec.walk.size()) return false;
  const WalkRecord& w = rec.walk[at++];
  // The recorded address is compared but not followed, and the instance id tells a new object from
  // an old one that had the same address.
  if (g != w.object || g->GetInstanceID() != w.id || g->activeInHierarchy() != w.active) return false;
  if (!w.active) return true;
  // Comes before any recorded component pointer is followed: an unchanged version stands for the
  // same components as at the build.
  if (g->componentsVersion() != w.componentsVersion) return false;
  if (w.canvas && w.canvas->enabled() != w.canvasEnabled) return false;
  // Not walked means that a disabled nested canvas ended the walk here, so there are no records
  // for graphics or children to compare.
  if (!w.walked) return true;
  if (w.canvas && (w.canvas->overrideSorting != w.overrideSorting || w.canvas->sortingOrder != w.sortingOrder))
    return false;
  // The stored rects and clips come from the layout inputs and the transform together, so a change
  // in either calls for a rebuild.
  if (w.rt && (!(w.rt->layoutInputs() == w.layout) || g->transform()->changedSince(w.stamp))) return false;
  if (w.mask && (w.mask->enabled() != w.maskEnabled || w.mask->showMaskGraphic != w.showMaskGraphic)) return false;
  if (w.rectMask && w.rectMask->enabled() != w.rectMaskEnabled) return false;
  // The groups of one object lie side by side, because Walk adds them before it goes on to the
  // children.
  for (uint32_t i = 0; i < w.groupCount; ++i) {
    const GroupRecord& r = rec.groups[w.firstGroup + i];
    const CanvasGroup* cg = r.group;
    if (cg->enabled() != r.enabled || cg->ignoreParentGroups != r.ignoreParentGroups ||
        cg->blocksRaycasts != r.blocksRaycasts || !SameBits(cg->alpha, r.alpha))
      return false;
  }
  for (uint32_t i = 0; i < w.graphicCount; ++i) {
    const GraphicRecord& r = rec.graphics[w.firstGraphic + i];
    // raycastTarget is left out of the record, since RaycastAll reads it from the graphic itself.
    if (r.graphic->IsActiveAndEnabled() != r.activeAndEnabled) return false;
  }
  // An added, removed or moved child puts the cursor out of step, so a later comparison meets
  // another object or the final count differs.
  for (Transform* child : g->transform()->children())
    if (!WalkStillHolds(child->gameObject(), at)) return false;
  return true;
}

namespace {
// Flags, so that one component can have several roles; 0 marks a component the walk has no use
// for.
enum : uint8_t {
  kRoleCanvas = 1,
  kRoleRect = 2,
  kRoleGroup = 4,
  kRoleMask = 8,
  kRoleRectMask = 16,
  kRoleGraphic = 32,
};
}  // namespace

// The casts run once for each `kinds` and their outcome stays in the map; a repeated lookup
// refills the slot from there. This rests on components with the same `kinds` casting alike.
uint8_t UiModule::LookUpRoles(Component* c, const ComponentKinds* kinds) {
  RoleSlot& slot = roleSlots_[(reinterpret_cast<uintptr_t>(kinds) >> 4) % kRoleSlots];
  uint8_t roles;
  if (auto it = roles_.find(kinds); it != roles_.end()) {
    roles = it->second;
  } else {
    roles = (ComponentCast<Canvas>(c) ? kRoleCanvas : 0) | (ComponentCast<RectTransform>(c) ? kRoleRect : 0) |
            (ComponentCast<CanvasGroup>(c) ? kRoleGroup : 0) | (ComponentCast<Mask>(c) ? kRoleMask : 0) |
            (ComponentCast<RectMask2D>(c) ? kRoleRectMask : 0) | (ComponentCast<Graphic>(c) ? kRoleGraphic : 0);
    roles_.emplace(kinds, roles);
  }
  // Two `kinds` may fall on the same slot and the later one replaces the earlier, so a slot's
  // answer counts only when its `kinds` matches.
  slot = RoleSlot{kinds, roles};
  return roles;
}

// Lists the object's graphics before those of its children, so within a bucket a parent lies under
// its descendants. `st` is passed by value: changes to alpha, clip and bucket reach the
// descendants but not the siblings. An inactive object also leaves a record, because
// WalkStillHolds expects one for each object visited.
void UiModule::Walk(GameObject* g, WalkState st, bool isRoot, RectTransform* parent, Vector2 parentSize) {
  const size_t self = record_.walk.size();
  record_.walk.emplace_back();
  record_.walk[self].object = g;
  record_.walk[self].id = g->GetInstanceID();
  if (!g->activeInHierarchy()) return;
  record_.walk[self].active = true;
  record_.walk[self].componentsVersion = g->componentsVersion();
  // One look at the object's components: the first canvas, rect transform, mask and rect mask,
  // and every canvas group and graphic in order.
  Canvas* canvas = nullptr;
  RectTransform* rt = nullptr;
  Mask* mask = nullptr;
  RectMask2D* rectMask = nullptr;
  walkGroups_.clear();
  walkGraphics_.clear();
  g->ForEachLiveComponent([&](Component* c) {
    uint8_t roles = RolesOf(c);
    if (!roles) return;
    if ((roles & kRoleCanvas) && !canvas) canvas = static_cast<Canvas*>(c);
    if ((roles & kRoleRect) && !rt) rt = static_cast<RectTransform*>(c);
    if (roles & kRoleGroup) walkGroups_.push_back(static_cast<CanvasGroup*>(c));
    if ((roles & kRoleMask) && !mask) mask = static_cast<Mask*>(c);
    if ((roles & kRoleRectMask) && !rectMask) rectMask = static_cast<RectMask2D*>(c);
    if (roles & kRoleGraphic) walkGraphics_.push_back(static_cast<Graphic*>(c));
  });
  // A root has passed its active test in BuildCanvasList and already has a bucket. A disabled
  // nested canvas hides its whole subtree.
  if (!isRoot && canvas) {
    record_.walk[self].canvas = canvas;
    record_.walk[self].canvasEnabled = canvas->enabled();
    if (!canvas->enabled()) return;
    record_.walk[self].overrideSorting = canvas->overrideSorting;
    record_.walk[self].sortingOrder = canvas->sortingOrder;
    // From here on the object and its descendants go to a bucket of their own, which is sorted
    // independently of the parent canvas.
    if (canvas->overrideSorting) st.bucket = OpenBucket(canvas->sortingOrder);
  }
  // Children are synced from their parent's size worked out here, rather than each asking for its
  // parent's size up to the root.
  Vector2 size;
  if (rt) {
    if (isRoot) {
      rt->Sync();
      size = rt->size();
    } else {
      rt->SyncUnder(parent, parentSize);
      size = rt->SizeUnder(parent ? parentSize : Vector2());
    }
  }
  const uint32_t firstGroup = static_cast<uint32_t>(record_.groups.size());
  for (CanvasGroup* cg : walkGroups_) {
    // Recorded even when disabled, so that enabling the group later is noticed.
    record_.groups.push_back({cg, cg->enabled(), cg->ignoreParentGroups, cg->blocksRaycasts, cg->alpha});
    if (!cg->enabled()) continue;
    // Under an alpha of 0.5, a group with 0.8 gives 0.4; if it ignores its parents it starts
    // afresh and gives 0.8. Raycast blocking follows the same pattern, with one parent that does
    // not block being enough to turn it off.
    if (cg->ignoreParentGroups) {
      st.alpha = cg->alpha;
      st.blocks = cg->blocksRaycasts;
    } else {
      st.alpha *= cg->alpha;
      st.blocks = st.blocks && cg->blocksRaycasts;
    }
  }
  bool masking = mask && mask->enabled();
  if (rectMask && rectMask->enabled()) masking = true;
  // Governs only the drawing of this object's own graphics. With showMaskGraphic off they are
  // still listed, so they can take hits, and the mask still clips.
  bool visible = !(mask && mask->enabled() && !mask->showMaskGraphic);
  // The rect the graphics draw in: rect() from the size found above.
  const Rect rect = rt ? Rect(-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y) : Rect();
  const uint32_t firstGraphic = static_cast<uint32_t>(record_.graphics.size());
  for (Graphic* gr : walkGraphics_) {
    const bool on = gr->IsActiveAndEnabled();
    record_.graphics.push_back({gr, on});
    if (!on) continue;
    Entry e{gr,  buckets_[st.bucket].sortingOrder, st.alpha, st.blocks, visible, st.hasClip, st.clip, rt != nullptr,
            rect};
    buckets_[st.bucket].entries.push_back(e);
  }
  // Comes after the object's own graphics, so a mask clips its descendants and not itself. Nested
  // clips are intersected, so the area can only shrink on the way down.
  if (masking && rt) {
    Rect wr = rt->worldRect();
    st.clip = st.hasClip ? Intersect(st.clip, wr) : wr;
    st.hasClip = true;
  }
  {
    WalkRecord& w = record_.walk[self];
    w.walked = true;
    w.rt = rt;
    if (rt) {
      w.layout = rt->layoutInputs();
      w.stamp = g->transform()->changeStamp();
    }
    // Masks are recorded whether enabled or not, since switching one on changes the clip of
    // everything below it.
    w.mask = mask;
    w.maskEnabled = mask && mask->enabled();
    w.showMaskGraphic = mask && mask->showMaskGraphic;
    w.rectMask = rectMask;
    w.rectMaskEnabled = rectMask && rectMask->enabled();
    w.firstGroup = firstGroup;
    w.groupCount = static_cast<uint32_t>(record_.groups.size()) - firstGroup;
    w.firstGraphic = firstGraphic;
    w.graphicCount = static_cast<uint32_t>(record_.graphics.size()) - firstGraphic;
  }
  // The lists above are done with: each child's walk reuses them.
  for (Transform* child : g->transform()->children()) Walk(child->gameObject(), st, false, rt, size);
}

// Hits come topmost first, canvas graphics before those of the providers; ProcessPointer takes the
// first one as its target.
void UiModule::RaycastAll(const Vector2& point, std::vector<RaycastResult>& out) {
  out.clear();
  for (size_t i = drawOrder_.size(); i-- > 0;) {
    const Entry* e = drawOrder_[i];
    Graphic* g = e->graphic;
    // Asked again although the list is current, because a handler run for an earlier pointer in
    // this step may have switched the graphic off.
    if (!g->raycastTarget || !e->blocksRaycasts || !g->IsActiveAndEnabled()) continue;
    // The list was built or found standing just before, so the layout is in place.
    if (!e->hasRect || !g->RaycastLaidOut(point, e->rect) || !PassesFilters(g->gameObject(), point)) continue;
    RaycastResult r;
    r.gameObject = Handle<GameObject>(g->gameObject());
    r.sortingOrder = e->sortingOrder;
    // The place in the draw list: a higher number is drawn later.
    r.depth = static_cast<int>(i);
    r.fromCanvas = true;
    r.screenPosition = point;
    r.worldPosition = Vector3(point.x, point.y, g->transform()->position().z);
    out.push_back(r);
  }
  // A copy, with a lookup before each use, so that a provider may be removed while another one is
  // being asked.
  std::vector<PointerTargetProvider*> providers = providers_;
  std::vector<RaycastResult> extra;
  for (PointerTargetProvider* p : providers) {
    if (std::find(providers_.begin(), providers_.end(), p) == providers_.end()) continue;
    extra.clear();
    p->Raycast(point, extra);
    for (RaycastResult& r : extra) {
      r.fromCanvas = false;
      r.screenPosition = point;
      // A result without an object could not receive events, so it is dropped.
      if (r.gameObject) out.push_back(r);
    }
  }
}

void UiModule::EmitCanvas() {
  for (const Entry* e : drawOrder_) {
    // The enabled state is read again here because the list is not rebuilt between the draws of
    // single graphics.
    if (!e->visible || !e->graphic->IsActiveAndEnabled()) continue;
    GraphicDrawContext ctx;
    // Graphics of one bucket share this order, so what is left to tell them apart is the sequence
    // of the Draw calls.
    ctx.order = static_cast<float>(e->sortingOrder);
    ctx.alpha = e->alpha;
    ctx.hasClip = e->hasClip;
    ctx.clip = e->clip;
    ctx.hasRect = e->hasRect;
    ctx.rect = e->rect;
    e->graphic->Draw(ctx);
  }
}

// ---- legacy GUI ---------------------------------------------------------------------------

void UiModule::EmitLegacy() {
  std::vector<GuiElement*>& items = legacyScratch_;
  items.clear();
  for (GuiElement* e : guiElements_)
    if (e->IsActiveAndEnabled()) items.push_back(e);
  if (items.empty()) return;
  HierarchySortScratch& sorted = legacySort_;
  if (!LegacyOrderHolds(items)) {
    // Saved before the sort changes `items`, because LegacyOrderHolds compares against the order
    // of registration.
    legacyListed_ = items;
    SortByHierarchy(items, sorted, [](GuiElement* e) { return e->transform()->position().z; });
  } else {
    for (size_t i = 0; i < items.size(); ++i) items[i] = static_cast<GuiElement*>(sorted.entries[i].item);
  }
  const float W = static_cast<float>(Ui::screenWidth()), H = static_cast<float>(Ui::screenHeight());
  // The sort's entries hold each element's z (its draw order), in the sorted order.
  for (size_t i = 0; i < items.size(); ++i) items[i]->Draw(sorted.entries[i].first, W, H);
}

bool UiModule::LegacyOrderHolds(const std::vector<GuiElement*>& items) {
  // The same elements listed in the same order, each at the z and the place in the hierarchy the
  // last sort gave it, sort the same way again.
  if (items != legacyListed_) return false;
  const size_t n = items.size();
  for (size_t i = 0; i < n; ++i) {
    const HierarchySortScratch::Entry& e = legacySort_.entries[i];
    // Listed again, so alive: the sorted entries hold the same elements.
    auto* g = static_cast<GuiElement*>(e.item);
    if (std::bit_cast<uint32_t>(g->transform()->position().z) != std::bit_cast<uint32_t>(e.first)) return false;
    if (n > 1 && !KeyStillHolds(g->gameObject(), e.key)) return false;
  }
  return true;
}

// ---- pointer events -----------------------------------------------------------------------

const PointerEventData* UiModule::PointerData(int id) const {
  // The result points into `pointers_`. A touch's entry is erased on release, so the pointer
  // should not be kept across frames.
  auto it = pointers_.find(id);
  return it == pointers_.end() ? nullptr : &it->second;
}

bool UiModule::PointerOver(int id) const {
  auto it = pointerOver_.find(id);
  return it != pointerOver_.end() && it->second;
}

void UiModule::ReadFrame() {
  int64_t frame = Time::frameCount();
  // Input is read once per frame, whoever asks first, so the pointer step and the immediate-mode
  // pass see the same states.
  if (frameRead_ == frame) return;
  frameRead_ = frame;
  PointerInput::Read(frame_);
}

void UiModule::ProcessPointers() {
  ReadFrame();
  // Ids from 0 up are touches. While one is present, pointers with negative ids are not served;
  // their entries wait unchanged, since the clean-up below takes only touches.
  bool anyTouch = std::any_of(frame_.begin(), frame_.end(), [](const PointerState& p) { return p.id >= 0; });
  std::vector<int>& served = servedScratch_;
  served.clear();
  for (const PointerState& p : frame_) {
    if (anyTouch && p.id < 0) continue;
    served.push_back(p.id);
    ProcessPointer(p);
  }
  // Touches that vanished without an end are released where they are, without a click.
  std::vector<int> gone;
  // The ids are gathered first because erasing from the map inside this loop would break its
  // iteration.
  for (auto& [id, d] : pointers_)
    if (id >= 0 && std::find(served.begin(), served.end(), id) == served.end()) gone.push_back(id);
  for (int id : gone) {
    PointerEventData& d = pointers_[id];
    d.eligibleForClick = false;
    ReleasePointer(d, nullptr);
    UpdateEnterExit(d, nullptr);
    pointers_.erase(id);
    pointerOver_.erase(id);
  }
}

void UiModule::ProcessPointer(const PointerState& p) {
  bool fresh = pointers_.find(p.id) == pointers_.end();
  PointerEventData& d = pointers_[p.id];
  // A new pointer starts at its present position, so its first delta is zero and not a jump from
  // the origin.
  if (fresh) {
    d.pointerId = p.id;
    d.position = p.position;
  }
  d.delta = p.position - d.position;
  d.position = p.position;
  d.scrollDelta = p.scrollDelta;
  d.used = false;
  RaycastAll(p.position, hits_);
  GameObject* current = hits_.empty() ? nullptr : hits_[0].get();
  d.pointerCurrentRaycast = hits_.empty() ? RaycastResult{} : hits_[0];
  pointerOver_[p.id] = current != nullptr;
  bool isTouch = p.id >= 0;

  if (p.pressed) {
    // A touch may be seen here for the first time, so enter events go out before the down event.
    UpdateEnterExit(d, current);
    d.eligibleForClick = true;
    d.delta = Vector2();
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    GameObject* pressed = EventSystem::ExecuteHierarchy<IPointerDownHandler>(
        current, d, &IPointerDownHandler::OnPointerDown, "OnPointerDown");
    // When nothing handles the down event, the object that would take the click counts as pressed,
    // so a control that handles only clicks still works.
    if (!pressed) pressed = EventSystem::GetEventHandler<IPointerClickHandler>(current);
    float now = Time::unscaledTime();
    // Presses on the same object count up while each comes less than 0.3 s after the one before:
    // presses at 1.0, 1.2 and 1.6 s count 1, 2 and 1.
    if (pressed && pressed == d.lastPress.Get() && now - d.clickTime < 0.3f)
      ++d.clickCount;
    else
      d.clickCount = 1;
    d.clickTime = now;
    d.pointerPress = Handle<GameObject>(pressed);
    d.rawPointerPress = Handle<GameObject>(current);
    // Kept apart from pointerPress, which is cleared on release, so that the next press can be
    // compared with this one.
    d.lastPress = Handle<GameObject>(pressed);
    GameObject* drag = EventSystem::GetEventHandler<IDragHandler>(current);
    d.pointerDrag = Handle<GameObject>(drag);
    // useDragThreshold was set above, before any handler runs, so a handler that clears it here
    // makes the drag begin with the first movement.
    if (drag)
      EventSystem::Execute<IInitializePotentialDragHandler>(
          drag, d, &IInitializePotentialDragHandler::OnInitializePotentialDrag, "OnInitializePotentialDrag");
  } else if (!(isTouch && p.released)) {
    // A touch being released does not come here: its exit events follow the up and click events
    // further down.
    UpdateEnterExit(d, current);
  }

  // Drags follow movement only.
  if (p.held && !p.released && d.IsPointerMoving()) {
    if (GameObject* drag = d.pointerDrag.Get()) {
      if (!d.dragging) {
        float threshold = EventSystem::kDragThreshold;
        // The distance is taken from the press position and not from the last frame, so a slow
        // drag also gets past the threshold.
        if (!d.useDragThreshold || (d.position - d.pressPosition).sqrMagnitude() >= threshold * threshold) {
          EventSystem::Execute<IBeginDragHandler>(drag, d, &IBeginDragHandler::OnBeginDrag, "OnBeginDrag");
          d.dragging = true;
        }
      }
      if (d.dragging) {
        // A drag that leaves the pressed control ends its press: no click afterwards.
        GameObject* press = d.pointerPress.Get();
        // If the same object handles press and drag, the press stands, and releasing over it still
        // gives a click after the drag.
        if (press && press != drag) {
          EventSystem::Execute<IPointerUpHandler>(press, d, &IPointerUpHandler::OnPointerUp, "OnPointerUp");
          d.eligibleForClick = false;
          d.pointerPress = nullptr;
          d.rawPointerPress = nullptr;
        }
        EventSystem::Execute<IDragHandler>(drag, d, &IDragHandler::OnDrag, "OnDrag");
      }
    }
  }

  if (p.scrollDelta.sqrMagnitude() > 0)
    EventSystem::ExecuteHierarchy<IScrollHandler>(current, d, &IScrollHandler::OnScroll, "OnScroll");

  // A press and release within one frame pass through both branches, so a quick tap still gets
  // down, up and click in that order.
  if (p.released) {
    ReleasePointer(d, current);
    if (isTouch) {
      UpdateEnterExit(d, nullptr);
      pointers_.erase(p.id);
    }
  }
}

void UiModule::ReleasePointer(PointerEventData& d, GameObject* current) {
  if (GameObject* press = d.pointerPress.Get()) {
    EventSystem::Execute<IPointerUpHandler>(press, d, &IPointerUpHandler::OnPointerUp, "OnPointerUp");
    // Click handlers are compared and not the graphics hit: pressing on one child of a button and
    // letting go over another still clicks the button. With nothing under the pointer there is no
    // click.
    GameObject* upHandler = EventSystem::GetEventHandler<IPointerClickHandler>(current);
    if (d.eligibleForClick && upHandler == press)
      EventSystem::Execute<IPointerClickHandler>(press, d, &IPointerClickHandler::OnPointerClick, "OnPointerClick");
  }
  // End-drag goes out only if the drag has begun; a press that stayed within the threshold ends
  // without one.
  if (GameObject* drag = d.pointerDrag.Get(); drag && d.dragging)
    EventSystem::Execute<IEndDragHandler>(drag, d, &IEndDragHandler::OnEndDrag, "OnEndDrag");
  d.eligibleForClick = false;
  d.pointerPress = nullptr;
  d.rawPointerPress = nullptr;
  d.pointerDrag = nullptr;
  d.dragging = false;
}

// Compares the chain from the new object up to its root with the one from the last call. Moving
// from A/B to A/C sends exit to B and enter to C, while A is in both chains and gets neither. A
// null `newEnter` sends exits only.
void UiModule::UpdateEnterExit(PointerEventData& d, GameObject* newEnter) {
  std::vector<GameObject*> chain;
  for (GameObject* g = newEnter; g; g = ParentOf(g)) chain.push_back(g);
  std::vector<Handle<GameObject>> old = d.hovered;
  d.pointerEnter = Handle<GameObject>(newEnter);
  // The new chain is stored before any handler is called, so handlers see the new hover state in
  // `d`; the comparison works on the copy in `old`.
  d.hovered.clear();
  for (GameObject* g : chain) d.hovered.push_back(Handle<GameObject>(g));
  for (auto& h : old)
    if (GameObject* g = h.Get(); g && std::find(chain.begin(), chain.end(), g) == chain.end())
      EventSystem::Execute<IPointerExitHandler>(g, d, &IPointerExitHandler::OnPointerExit, "OnPointerExit");
  for (GameObject* g : chain) {
    Handle<GameObject> h(g);
    if (std::find(old.begin(), old.end(), h) == old.end())
      EventSystem::Execute<IPointerEnterHandler>(g, d, &IPointerEnterHandler::OnPointerEnter, "OnPointerEnter");
  }
}

// ---- immediate-mode GUI -------------------------------------------------------------------

void UiModule::BeginImmediate() {
  Gui::BeginPass();
  im.ordinal = 0;
  im.textCount = 0;
  ReadFrame();
  const PointerState* primary = nullptr;
  for (const PointerState& p : frame_)
    if (p.id == PointerState::kPrimaryPointerId) primary = &p;
  // Without the primary pointer the lowest id stands in: of 2 and 5, pointer 2 is taken.
  if (!primary)
    for (const PointerState& p : frame_)
      if (!primary || p.id < primary->id) primary = &p;
  im.hasPointer = primary != nullptr;
  if (primary) {
    // Pointer positions count up from the bottom, while the immediate-mode GUI counts down from
    // the top: at a height of 600, y = 100 becomes 500.
    im.position = Vector2(primary->position.x, static_cast<float>(Ui::screenHeight()) - primary->position.y);
    im.down = primary->pressed;
    im.up = primary->released;
    im.held = primary->held;
  } else {
    im.down = im.up = im.held = false;
  }
  // The hot state outlives the frame of the release, where `up` is set, so that controls can still
  // act on it during the pass; EndImmediate drops it afterwards.
  if (!im.held && !im.down && !im.up) im.hasHot = false;
}

void UiModule::EndImmediate() {
  // Layouts of texts this pass did not draw (and their fonts) are let go.
  if (im.texts.size() > im.textCount) im.texts.resize(im.textCount);
  // Swapped rather than moved, so that both keep their buckets.
  std::swap(im.lastNamed, im.named);
  im.named.clear();
  // A name that no control has taken up does not carry over into the next pass.
  im.nextName.clear();
  if (im.up || !im.hasPointer) {
    im.hasHot = false;
    im.fired = false;
  }
}

}  // namespace eng
