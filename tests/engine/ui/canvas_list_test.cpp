// The canvas draw list stands from one build to the next only while nothing it was made from
// changes: every change below, made by game code between two builds of a frame or between
// frames, shows in the frame's draws and pointer hits exactly as a fresh build shows it.
#include <functional>
#include <limits>
#include <sstream>

#include "engine/core/component_cast.h"
#include "ui_test_support.h"

namespace uitest {
namespace {

using eng::Canvas;
using eng::Image;
using eng::Rect;
using eng::RectTransform;
using eng::Vector2;
using eng::Vector3;

// Makes the change of the row in its Update (after the frame's pointer pass built the list), then
// asks what the pointer would hit.
class ChangeProbe : public eng::MonoBehaviour {
  ENG_COMPONENT(ChangeProbe)
 public:
  // Static, so a test can set the change without a pointer to the probe. The values outlive the
  // scene and have to be reset between passes.
  static inline std::function<void()> change;
  static inline bool rebuild = false;  // build the list afresh right after the change
  void Update() override {
    if (change) {
      change();
      // Cleared after the call, so the change is made in one Update and not repeated in the next
      // frame.
      change = nullptr;
      // Gives the reference result: the hits below then come from a list built after the change.
      if (rebuild) eng::UiModule::Current()->BuildCanvasList();
    }
    // Recorded in every Update, with or without a change, so the text belongs to the latest frame.
    hits = Hits();
  }
  // What the pointer would hit now at a few points.
  static std::string Hits() {
    // The points are picked for overlaps. Red and Purple share (100, 100) on different canvases,
    // Blue and Green share (255, 255), (640, 140) is inside both Mask and Inner, (680, 180) is in
    // the part of Inner outside Mask, and (740, 540) is the centre of Corner.
    std::string out;
    for (Vector2 p : {Vector2(100, 100), Vector2(255, 255), Vector2(640, 140), Vector2(680, 180), Vector2(740, 540)}) {
      std::vector<eng::RaycastResult> r = eng::EventSystem::RaycastAll(p);
      // Only the first result counts. A miss adds a dash, so every point keeps its place in the
      // text.
      out += ' ' + (r.empty() ? std::string("-") : r[0].get()->name);
    }
    return out;
  }
  static inline std::string hits;  // in the last Update
};

}  // namespace

ENG_CLASS(ChangeProbe, eng::MonoBehaviour)
ENG_END()

namespace {

// Plain pointers into one built scene. A row may destroy what they point to, so a Scene is used
// for one pass and then made again.
struct Scene {
  Canvas *a, *b, *nested;
  Image *red, *group, *blue, *green, *mask, *corner, *purple, *hidden, *off;
  eng::CanvasGroup* groupFade;
  eng::Mask* maskClip;
};

class CanvasListTest : public UiTest {
 protected:
  // Builds one scene with something for every row to change. Positions count from the parent's
  // bottom-left: Blue at (50, 50) in a group whose corner is (200, 200) is centred on (250, 250).
  Scene Make() {
    Scene s{};
    s.a = NewCanvas("A");
    s.b = NewCanvas("B");
    s.red = NewElement("Red", s.a, Vector2(100, 100), Vector2(40, 40));
    s.group = NewElement("Group", s.a, Vector2(300, 300), Vector2(200, 200));
    s.groupFade = s.group->gameObject()->AddComponent<eng::CanvasGroup>();
    // Neither 1 nor the 0.5 a row sets, so both disabling the group and changing its alpha show in
    // the draws.
    s.groupFade->alpha = 0.8f;
    s.blue = NewElement("Blue", s.group, Vector2(50, 50), Vector2(40, 40));
    s.green = NewElement("Green", s.group, Vector2(60, 60), Vector2(40, 40));
    NewElement("Edge", s.group, Vector2(190, 190), Vector2(40, 40));  // reaches out of the group
    s.mask = NewElement("Mask", s.a, Vector2(600, 100), Vector2(100, 100));
    s.maskClip = s.mask->gameObject()->AddComponent<eng::Mask>();
    // Covers 610 to 690 across while Mask ends at 650, so turning the mask off changes both clip
    // and hits.
    NewElement("Inner", s.mask, Vector2(100, 100), Vector2(80, 80));
    Image* nested = NewElement("Nested", s.a, Vector2(600, 400), Vector2(100, 100));
    s.nested = nested->gameObject()->AddComponent<Canvas>();
    NewElement("Yellow", nested, Vector2(100, 100), Vector2(80, 80));
    nested->gameObject()->AddComponent<eng::RectMask2D>();
    s.hidden = NewElement("Hidden", s.a, Vector2(400, 500), Vector2(30, 30));
    // Inactive object here, disabled component below: two separate ways to be left out, each with
    // a row that undoes it.
    s.hidden->gameObject()->SetActive(false);
    s.off = NewElement("Off", s.a, Vector2(450, 500), Vector2(30, 30));
    s.off->SetEnabled(false);
    s.corner = NewElement("Corner", s.a, Vector2(0, 0), Vector2(30, 30));
    RectTransform* c = s.corner->rectTransform();
    // Pinned to the top-right so that a new screen size moves it; at 1000 × 700 its centre goes
    // from (740, 540) to (940, 640).
    c->anchorMin = c->anchorMax = Vector2(1, 1);
    c->SetAnchoredPosition(Vector2(-60, -60));
    s.purple = NewElement("Purple", s.b, Vector2(100, 100), Vector2(40, 40));
    eng::GameObject::Create("Probe")->AddComponent<ChangeProbe>();
    return s;
  }
  // Destroying the roots takes their children along, including elements a row added. Looking each
  // name up again copes with a row that put B under A, where B is already gone with A. The screen
  // size is restored for the row that changes it.
  static void Clear() {
    for (const char* name : {"A", "B", "Probe"})
      while (eng::GameObject* g = eng::GameObject::Find(name)) eng::Object::DestroyImmediate(g);
    eng::Ui::SetScreenSize(kW, kH);
  }
  // The last frame's canvas draws (in order), what the pointer hit in its Update and would hit now.
  static std::string Seen() {
    // Writes the state as text so that two passes compare with one string test. Rect, order, alpha
    // and clip are included, but no other part of the colour.
    std::ostringstream out;
    for (const eng::Draw2DCommand& c : CapturedDraws()) {
      if (c.layer != eng::DrawLayer::Canvas) continue;
      out << c.rect << " order " << c.order << " alpha " << c.color.a;
      if (c.hasClip) out << " clip " << c.clip;
      out << '\n';
    }
    out << "hits in Update" << ChangeProbe::hits << ", after the frame" << ChangeProbe::Hits();
    return out.str();
  }
};

TEST_F(CanvasListTest, EveryChangeToWhatTheListIsMadeFromShowsAsAFreshBuildShowsIt) {
  struct Row {
    const char* what;
    std::function<void(Scene&)> change;
  };
  auto add = [this](const char* name, eng::Component* parent, Vector2 at) {
    NewElement(name, parent, at, Vector2(20, 20));
  };
  // Some rows show on one side only: blocksRaycasts alters hits and showMaskGraphic alters draws,
  // which is why both are in the compared text.
  const Row rows[] = {
      {"a graphic disabled", [](Scene& s) { s.red->SetEnabled(false); }},
      {"a graphic enabled", [](Scene& s) { s.off->SetEnabled(true); }},
      {"an object deactivated", [](Scene& s) { s.blue->gameObject()->SetActive(false); }},
      {"an object activated", [](Scene& s) { s.hidden->gameObject()->SetActive(true); }},
      {"a group's alpha", [](Scene& s) { s.groupFade->alpha = 0.5f; }},
      {"a group letting hits through", [](Scene& s) { s.groupFade->blocksRaycasts = false; }},
      {"a group ignoring the groups above",
       [](Scene& s) {
         // Blue drops the 0.8 of the group above it, while its sibling Green keeps it.
         auto* inner = s.blue->gameObject()->AddComponent<eng::CanvasGroup>();
         inner->ignoreParentGroups = true;
       }},
      {"a group disabled", [](Scene& s) { s.groupFade->SetEnabled(false); }},
      {"a size", [](Scene& s) { s.red->rectTransform()->sizeDelta = Vector2(60, 60); }},
      {"anchors", [](Scene& s) { s.red->rectTransform()->anchorMax = Vector2(0.5f, 0.5f); }},
      {"a pivot", [](Scene& s) { s.red->rectTransform()->pivot = Vector2(0, 0); }},
      {"a move through the transform",
       [](Scene& s) { s.red->transform()->SetLocalPosition(s.red->transform()->localPosition() + Vector3(10, 0, 0)); }},
      {"a parent moved", [](Scene& s) { s.group->transform()->Translate(Vector3(10, 5, 0)); }},
      {"a mask moved", [](Scene& s) { s.mask->transform()->Translate(Vector3(-20, 10, 0)); }},
      {"the last element destroyed", [](Scene& s) { eng::Object::DestroyImmediate(s.purple->gameObject()); }},
      {"a mask turned off", [](Scene& s) { s.maskClip->SetEnabled(false); }},
      {"a mask graphic hidden", [](Scene& s) { s.maskClip->showMaskGraphic = false; }},
      {"a rect mask added", [](Scene& s) { s.group->gameObject()->AddComponent<eng::RectMask2D>(); }},
      {"a rect mask turned off", [](Scene& s) { s.nested->GetComponent<eng::RectMask2D>()->SetEnabled(false); }},
      {"an image destroyed", [](Scene& s) { eng::Object::DestroyImmediate(s.blue); }},
      {"an object destroyed and another made",
       [&](Scene& s) {
         // One element goes and one comes, so a check that only counted elements would see no
         // difference.
         eng::Object::DestroyImmediate(s.red->gameObject());
         add("Red2", s.a, Vector2(150, 100));
       }},
      {"an element added", [&](Scene& s) { add("New", s.group, Vector2(150, 150)); }},
      {"siblings reordered", [](Scene& s) { s.green->transform()->SetAsFirstSibling(); }},
      {"an element moved to another canvas", [](Scene& s) { s.red->transform()->SetParent(s.b->transform(), false); }},
      {"a canvas sorting order", [](Scene& s) { s.a->sortingOrder = 5; }},
      {"root canvases reordered", [](Scene& s) { s.a->transform()->SetAsLastSibling(); }},
      {"a nested canvas sorting on its own",
       [](Scene& s) {
         s.nested->overrideSorting = true;
         s.nested->sortingOrder = -1;
       }},
      {"a nested canvas disabled", [](Scene& s) { s.nested->SetEnabled(false); }},
      {"a root canvas disabled", [](Scene& s) { s.b->SetEnabled(false); }},
      {"a root canvas put under another", [](Scene& s) { s.b->transform()->SetParent(s.a->transform(), false); }},
      {"a canvas scale", [](Scene& s) { s.a->scaleFactor = 2; }},
      {"a scaler added",
       [](Scene& s) {
         // At 1.5 Red is centred on (150, 150) with a side of 60, so it no longer covers (100,
         // 100).
         auto* scaler = s.a->gameObject()->AddComponent<eng::CanvasScaler>();
         scaler->uiScaleMode = eng::CanvasScaler::ScaleMode::ConstantPixelSize;
         scaler->scaleFactor = 1.5f;
       }},
      {"the screen size", [](Scene&) { eng::Ui::SetScreenSize(1000, 700); }},
  };
  // The values index seen, so the rebuilt pass must stay first: the other two are compared with
  // seen[0].
  enum class When { InUpdateRebuilt, InUpdate, BetweenFrames };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::string seen[3], before;
    for (When when : {When::InUpdateRebuilt, When::InUpdate, When::BetweenFrames}) {
      Scene s = Make();
      // Two unchanged frames first, so there is a list that could be carried over when the change
      // comes.
      Frames(2);
      before = Seen();
      if (when == When::BetweenFrames) {
        row.change(s);
      } else {
        // Holds references to the row and to this pass's scene, so it has to run within the next
        // frame and be cleared before the scene goes.
        ChangeProbe::change = [&] { row.change(s); };
        ChangeProbe::rebuild = when == When::InUpdateRebuilt;
      }
      Frames(1);
      seen[static_cast<int>(when)] = Seen();
      // A frame later nothing changes any more.
      Frames(1);
      // Also compares the hits taken in Update: those read just after the change must already
      // equal those of a quiet frame.
      EXPECT_EQ(Seen(), seen[static_cast<int>(when)]);
      ChangeProbe::change = nullptr;
      ChangeProbe::rebuild = false;
      Clear();
    }
    // Guards the two checks below, which would also pass if the change had no effect at all.
    EXPECT_NE(seen[0], before) << "the change shows";
    EXPECT_EQ(seen[1], seen[0]) << "made in Update";
    EXPECT_EQ(seen[2], seen[0]) << "made between frames";
  }
}

// What the list keeps of a rect is compared bit for bit: a change of any one bit of any field is
// a change (the last fields too), the same NaN is no change, and -0 is not +0.
TEST(CanvasListLayoutInputs, EveryBitOfEveryFieldCounts) {
  // Starts zeroed, with a few fields set so that the flips below meet both zero and nonzero bytes.
  RectTransform::LayoutInputs base{};
  base.anchorMin = Vector2(0.25f, 0.5f);
  base.sizeDelta = Vector2(100, 40);
  // A NaN is unequal to itself as a float, so the equality check below passes only if bits are
  // compared.
  base.refWritten = Vector2(std::numeric_limits<float>::quiet_NaN(), 3);
  base.flags = 2;
  RectTransform::LayoutInputs same = base;
  EXPECT_TRUE(same == base);
  // Walks the whole struct by size, so a field left out of the comparison fails here without being
  // named. Padding bytes would be walked too.
  for (size_t byte = 0; byte < sizeof base; ++byte)
    for (int bit : {0, 7}) {
      // A new copy for each flip, so exactly one bit differs from the base.
      RectTransform::LayoutInputs changed = base;
      reinterpret_cast<unsigned char*>(&changed)[byte] ^= static_cast<unsigned char>(1u << bit);
      EXPECT_FALSE(changed == base) << "byte " << byte << " bit " << bit;
    }
  RectTransform::LayoutInputs zero{}, negativeZero{};
  // As floats -0 and +0 are equal; only the sign bit tells them apart.
  negativeZero.pivot = Vector2(-0.0f, 0);
  EXPECT_FALSE(negativeZero == zero);
}

}  // namespace
}  // namespace uitest
