// The screen layout helpers: the aspect-ratio multiplier of UIResolutionSet and its corrections,
// adjustToScreen, the fitting of legacy screen textures to the screen's width, the render-queue
// setter and the raycast filter that lets taps through.
#include <cmath>
#include <optional>
#include <string>

#include "engine/input/input.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/core/FixItFit.h"
#include "game/core/GUIItils.h"
#include "game/core/GraphicIgnoreRaycast.h"
#include "game/core/Guitexscale.h"
#include "game/core/Scalecontrols.h"
#include "game/core/SetRenderQueue.h"
#include "game/core/UIResolutionSet.h"
#include "game/core/adjustToScreen.h"
#include "game/core/fittext.h"
#include "game/game_test_support.h"

namespace gametest {
namespace {

// Builds a fresh runtime at a chosen screen size, puts the layout components on hand-made objects,
// and compares the resulting transforms, insets, queues or clicks with worked values. Most tests
// are tables: each row calls Start again, which discards the previous row's objects, then fills
// the component and runs a frame. UIResolutionSet measures as soon as it is woken, so its camera
// and targets have to exist before Set is called. Its Multiplier and isDefaultResolution are
// statics that a new runtime does not clear, so rows that depend on them set them and TearDown
// resets them.
class ScreenLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(1280, 720); }
  // Puts the statics back to their unmeasured state. A Multiplier of 0 is what adjustToScreen
  // takes as nothing measured yet, so a value left over here would change the result of a later
  // test.
  void TearDown() override {
    Runtime::Destroy();
    Project::ResetDefaults();
    UIResolutionSet::Multiplier = 0;
    UIResolutionSet::isDefaultResolution = false;
  }
  // A fresh runtime on a screen of that size, with the project's tags ("bg").
  static void Start(int w, int h) {
    // SetUp has already made a runtime when a test asks for another size, so the old one goes
    // first. Object pointers obtained before this call must not be used after it.
    if (Runtime::Exists()) Runtime::Destroy();
    Project::Load(std::string(VELTRANO_SOURCE_DIR) + "/assets");
    RuntimeOptions o;
    o.screenWidth = w;
    o.screenHeight = h;
    Runtime::Create(o);
  }
  static void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) Runtime::Get().Frame();
  }
  // The tag is what UIResolutionSet looks for, and the flag picks between the case it measures and
  // the one it refuses with a log line.
  static Camera* MainCamera(bool orthographic) {
    GameObject* g = GameObject::Create("Main Camera");
    g->tag = "MainCamera";
    auto* cam = g->AddComponent<Camera>();
    cam->orthographic = orthographic;
    cam->orthographicSize = 5;
    return cam;
  }
  // A UIResolutionSet made inactive, filled, then woken (it measures when created).
  static UIResolutionSet* Set(Vector2 reference, std::vector<ObjectCustom> objects = {}) {
    // Waking happens inside this helper, so the multiplier and the corrections are in place on
    // return and callers need no frame.
    GameObject* g = GameObject::Create("Resolution");
    g->SetActive(false);
    auto* set = g->AddComponent<UIResolutionSet>();
    set->DefaultRes = reference;
    set->UIObjects = std::move(objects);
    g->SetActive(true);
    return set;
  }
  static GuiTexture* Legacy(const std::string& name, Rect inset, Transform* parent = nullptr) {
    GameObject* g = GameObject::Create(name);
    if (parent) g->transform()->SetParent(parent, false);
    auto* t = g->AddComponent<GuiTexture>();
    t->pixelInset = inset;
    return t;
  }
};

::testing::AssertionResult RectIs(const Rect& r, float x, float y, float w, float h) {
  // Finiteness is tested first because a comparison with NaN is false: a NaN side would slip
  // through the tolerance checks below and count as a match. The rows with a zero side rely on
  // this.
  for (float v : {r.x, r.y, r.width, r.height})
    if (!std::isfinite(v))
      return ::testing::AssertionFailure()
             << "not finite: " << r.x << ", " << r.y << ", " << r.width << ", " << r.height;
  if (std::fabs(r.x - x) > 1e-3f || std::fabs(r.y - y) > 1e-3f || std::fabs(r.width - w) > 1e-3f ||
      std::fabs(r.height - h) > 1e-3f)
    return ::testing::AssertionFailure() << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height
                                         << ") instead of (" << x << ", " << y << ", " << w << ", " << h << ")";
  return ::testing::AssertionSuccess();
}

// ---- UIResolutionSet ---------------------------------------------------------------------------

TEST_F(ScreenLayoutTest, TheMultiplierComesFromAnOrthographicCameraAgainstTheReference) {
  // 1280 / 720 = 1.7777..., rounded to three decimals. The expected multipliers divide one rounded
  // ratio by another, so 16:10 gives 1.6 / 1.778 = 0.8999, not the 0.9 of the exact ratios.
  const float wide = 1.778f;
  const struct {
    const char* what;
    int w, h;
    std::optional<bool> orthographic;  // no camera when empty
    Vector2 reference;
    float multiplier;  // -1: kept from before (0.5)
    bool isDefault;
    float corrected;  // x of an object at 10 with Multiply 0.25
    const char* line;
  } cases[] = {
      {"same shape", 1280, 720, true, {1280, 720}, 1, true, 10, nullptr},
      {"16:10", 1280, 800, true, {1280, 720}, 1.6f / wide, false, 10 * (1.6f / wide - 0.25f), nullptr},
      {"1344 x 1024 rounds 1.3125 to 1.312",
       1344,
       1024,
       true,
       {1280, 720},
       1.312f / wide,
       false,
       10 * (1.312f / wide - 0.25f),
       nullptr},
      {"no camera", 1280, 800, std::nullopt, {1280, 720}, -1, false, 10, "No Camera found with the tag MainCamera"},
      {"perspective", 1280, 800, false, {1280, 720}, -1, false, 10, "It works for only OrthoGraphic Cameras"},
      {"reference height 0", 1280, 800, true, {1280, 0}, -1, false, 10, "no usable aspect ratio"},
      {"reference width 0", 1280, 800, true, {0, 720}, -1, false, 10, "no usable aspect ratio"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.w, c.h);
    // A value that no measured row produces, so a refused measurement can be told from one that
    // reset the multiplier to 0 or set it to 1.
    UIResolutionSet::Multiplier = 0.5f;
    UIResolutionSet::isDefaultResolution = false;
    if (c.orthographic) MainCamera(*c.orthographic);
    GameObject* target = GameObject::Create("Target");
    target->transform()->SetPosition(Vector3(10, 3, 0));
    LogCapture log;
    Set(c.reference, {{target, TransformProperty::POSITION, Direction::X, 0.25f}});
    EXPECT_NEAR(UIResolutionSet::Multiplier, c.multiplier < 0 ? 0.5f : c.multiplier, 1e-5f);
    EXPECT_EQ(UIResolutionSet::isDefaultResolution, c.isDefault);
    // The same-shape row shows that the default resolution skips the corrections: applying them
    // would give 10 * (1 - 0.25) = 7.5, not 10. The refused rows also stay at 10, where the old
    // 0.5 would have given 2.5. For 16:10 the result is 10 * (0.8999 - 0.25) = 6.499.
    EXPECT_NEAR(target->transform()->position().x, c.corrected, 1e-4f);
    EXPECT_FLOAT_EQ(target->transform()->position().y, 3);
    if (c.line) {
      EXPECT_EQ(log.Count(c.line), 1);
    }
  }
}

// k is subtracted from the multiplier, not from the value, so a k above m flips the sign: v = 10,
// m = 0.9, k = 1 gives -1. A zero value stays zero whatever k is.
TEST_F(ScreenLayoutTest, TheCorrectionIsVTimesMMinusK) {
  const float m = 0.9f;
  const struct {
    float v, k, out;
  } cases[] = {{10, 0, 10 * m}, {10, 1, 10 * (m - 1)}, {-4, 0.5f, -4 * (m - 0.5f)}, {0, 3, 0}};
  for (const auto& c : cases) EXPECT_NEAR(UIResolutionSet::Corrected(c.v, m, c.k), c.out, 1e-5f) << c.v << " " << c.k;
}

TEST_F(ScreenLayoutTest, EachDirectionCorrectsItsAxesOfEachProperty) {
  Start(1280, 800);
  MainCamera(true);
  const float f = 1.6f / 1.778f - 0.5f;                          // M − k with k = 0.5
  // The order here has to match `properties` and the `values` array further down, because one
  // index selects from them together.
  const Vector3 start[] = {{2, 4, 6}, {10, 20, 30}, {1, 2, 3}};  // position, rotation, scale
  const struct {
    Direction d;
    bool x, y, z;
  } directions[] = {{Direction::X, 1, 0, 0},  {Direction::Y, 0, 1, 0},  {Direction::Z, 0, 0, 1},
                    {Direction::XY, 1, 1, 0}, {Direction::YZ, 0, 1, 1}, {Direction::XZ, 1, 0, 1},
                    {Direction::XYZ, 1, 1, 1}};
  const TransformProperty properties[] = {TransformProperty::POSITION, TransformProperty::ROTATION,
                                          TransformProperty::SCALE};
  std::vector<ObjectCustom> entries;
  std::vector<GameObject*> targets;
  // Each pairing of property and direction gets its own object, so no correction lands on top of
  // another. The checking loop walks the same nesting in the same order, which is what lets the
  // running index `i` find the right target.
  for (TransformProperty p : properties)
    for (const auto& d : directions) {
      GameObject* g = GameObject::Create("T");
      g->transform()->SetPosition(start[0]);
      g->transform()->SetLocalEulerAngles(start[1]);
      g->transform()->SetLocalScale(start[2]);
      entries.push_back({g, p, d.d, 0.5f});
      targets.push_back(g);
    }
  Set({1280, 720}, entries);
  size_t i = 0;
  for (size_t pi = 0; pi < 3; ++pi)
    for (const auto& d : directions) {
      SCOPED_TRACE(testing::Message() << "property " << pi << " direction " << static_cast<int>(d.d));
      Transform* t = targets[i++]->transform();
      Vector3 values[] = {t->position(), t->localEulerAngles(), t->localScale()};
      // Looks at all three properties of the target, not just the corrected one, so a correction
      // that spills into another property or axis fails too. With f about 0.4, POSITION with XY
      // turns (2, 4, 6) into about (0.8, 1.6, 6) and leaves rotation and scale alone.
      for (size_t q = 0; q < 3; ++q) {
        Vector3 want = start[q];
        if (q == pi) want = Vector3(d.x ? want.x * f : want.x, d.y ? want.y * f : want.y, d.z ? want.z * f : want.z);
        EXPECT_NEAR(values[q].x, want.x, 1e-3f) << "component " << q;
        EXPECT_NEAR(values[q].y, want.y, 1e-3f) << "component " << q;
        EXPECT_NEAR(values[q].z, want.z, 1e-3f) << "component " << q;
      }
    }
}

// These helpers need neither a component nor a camera, only the static. checkScale multiplies x
// and y and keeps z, while checkPosition hands its argument back unchanged even with a multiplier
// of 0.9.
TEST_F(ScreenLayoutTest, TheStaticHelpersUseTheMultiplier) {
  UIResolutionSet::Multiplier = 0.9f;
  EXPECT_FLOAT_EQ(UIResolutionSet::newScaleValue(2), 1.8f);
  EXPECT_FLOAT_EQ(UIResolutionSet::newPosX(-10), -9);
  EXPECT_EQ(UIResolutionSet::checkScale(Vector3(1, 2, 3)), Vector3(0.9f, 1.8f, 3));
  EXPECT_EQ(UIResolutionSet::checkPosition(Vector3(1, 2, 3)), Vector3(1, 2, 3));
}

// Only x of the position follows the multiplier: 4 * 0.9 = 3.6. ShouldScale narrows x of the scale
// alone, scalexy takes x and y, and with both set y stays at 3.
TEST_F(ScreenLayoutTest, AdjustToScreenFollowsTheMultiplierAndWaitsForOne) {
  const struct {
    float multiplier;
    bool shouldScale, scalexy;
    Vector3 position, scale;
    int warnings;
  } cases[] = {
      {0, true, false, {4, 1, 2}, {2, 3, 1}, 1},  // nothing measured yet: left as it is
      {0.9f, false, false, {3.6f, 1, 2}, {2, 3, 1}, 0},
      {0.9f, true, false, {3.6f, 1, 2}, {1.8f, 3, 1}, 0},
      {0.9f, false, true, {3.6f, 1, 2}, {1.8f, 2.7f, 1}, 0},
      {0.9f, true, true, {3.6f, 1, 2}, {1.8f, 3, 1}, 0},  // ShouldScale wins
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.multiplier << " " << c.shouldScale << c.scalexy);
    Start(1280, 720);
    // Start leaves this static as the previous row set it, so each row writes its own value before
    // the component's first frame.
    UIResolutionSet::Multiplier = c.multiplier;
    GameObject* g = GameObject::Create("Adjusted");
    g->transform()->SetPosition(Vector3(4, 1, 2));
    g->transform()->SetLocalScale(Vector3(2, 3, 1));
    auto* a = g->AddComponent<adjustToScreen>();
    a->ShouldScale = c.shouldScale;
    a->scalexy = c.scalexy;
    LogCapture log;
    Frames();
    EXPECT_TRUE(Vector3::Distance(g->transform()->position(), c.position) < 1e-4f) << g->transform()->position();
    EXPECT_TRUE(Vector3::Distance(g->transform()->localScale(), c.scale) < 1e-4f) << g->transform()->localScale();
    EXPECT_EQ(log.Count(LogLevel::Warning, "adjustToScreen"), c.warnings);
  }
}

// ---- fitting legacy screen textures --------------------------------------------------------------

TEST_F(ScreenLayoutTest, FindAndFitScalesByTheScreenWidthAndKeepsZeroSidesFinite) {
  const struct {
    int w;
    Rect inset;
    Rect fitted;
  } cases[] = {
      {1280, {5, 6, 200, 80}, {0, 0, 200, 80}},  // the reference width keeps the size
      {1920, {5, 6, 200, 80}, {0, 0, 300, 120}},
      {1920, {0, 0, 0, 80}, {0, 0, 0, 120}},  // a zero width stays zero, the height still fits
      {640, {0, 0, 100, 0}, {0, 0, 50, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " wide, inset " << c.inset.width << " x " << c.inset.height);
    Start(c.w, 720);
    GuiTexture* t = Legacy("Fitted", c.inset);
    EXPECT_EQ(GUIItils::FindAndFit("Fitted"), t);
    EXPECT_TRUE(RectIs(t->pixelInset, c.fitted.x, c.fitted.y, c.fitted.width, c.fitted.height));
  }
  LogCapture log;
  // Two different misses, each returning null with one warning: no object of that name, and an
  // object that carries no GuiTexture.
  EXPECT_EQ(GUIItils::FindAndFit("Nobody"), nullptr);
  GameObject::Create("Bare");
  EXPECT_EQ(GUIItils::FindAndFit("Bare"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Warning, "screen fit"), 2);
}

// The new name is the old one, then "a_", then the parent's name: "Moregames" under "MainPage"
// becomes "Moregamesa_MainPage". An object without a parent keeps its name. The fitting is the
// same in the three cases, 100 x 40 times 1920 / 1280 = 150 x 60.
TEST_F(ScreenLayoutTest, FittextRenamesUnderItsParentExceptUnderNewLevelComplete) {
  const struct {
    const char* parent;
    const char* name;
  } cases[] = {{"NewLevelComplete", "Moregames"}, {"MainPage", "Moregamesa_MainPage"}, {nullptr, "Moregames"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parent ? c.parent : "(top level)");
    Start(1920, 1080);
    Transform* parent = c.parent ? GameObject::Create(c.parent)->transform() : nullptr;
    GuiTexture* t = Legacy("Moregames", {0, 0, 100, 40}, parent);
    auto* fit = t->gameObject()->AddComponent<fittext>();
    Frames();
    EXPECT_EQ(t->gameObject()->name, c.name);
    EXPECT_EQ(fit->aa.Get(), t);
    EXPECT_TRUE(RectIs(t->pixelInset, 0, 0, 150, 60));
  }
}

// The component sits on an unrelated object and reaches its textures through the object named
// "Controls", so renaming that object breaks the link.
TEST_F(ScreenLayoutTest, ScalecontrolsFitsTheChildrenOfControls) {
  Start(1920, 1080);
  Transform* controls = GameObject::Create("Controls")->transform();
  GuiTexture* a = Legacy("Throttle", {3, 4, 100, 50}, controls);
  GuiTexture* zero = Legacy("Empty", {0, 0, 0, 50}, controls);
  GameObject::Create("Scaler")->AddComponent<Scalecontrols>();
  Frames();
  EXPECT_TRUE(RectIs(a->pixelInset, 0, 0, 150, 75));
  EXPECT_TRUE(RectIs(zero->pixelInset, 0, 0, 0, 75));
  // The statics keep their formulas (the classic controller reads them); the last child was the
  // zero-width one.
  Guitexscale::buttoncalculations(100, 50, 1280, 720);
  // The expected numbers agree with 1280 / 100 = 12.8, 1280 / 50 = 25.6 and 720 / 12.8 = 56.25.
  EXPECT_FLOAT_EQ(Guitexscale::xdashval, 56.25f);
  EXPECT_FLOAT_EQ(Guitexscale::ydashval, 12.8f);
  EXPECT_FLOAT_EQ(Guitexscale::zval, 25.6f);

  // Starting again removes "Controls", which leaves the component nothing to find; it has to
  // report that once and carry on.
  Start(1280, 720);
  LogCapture log;
  GameObject::Create("Scaler")->AddComponent<Scalecontrols>();
  Frames();
  EXPECT_EQ(log.Count(LogLevel::Warning, "no object named \"Controls\""), 1);
}

// An ordinary texture is scaled by width / 1280 and then shifted by minus half its new size: 200 x
// 100 at 1920 becomes 300 x 150 at (-150, -75). One tagged "bg" ignores its own size and takes the
// screen's; for 1281 x 721 the halves 640.5 and 360.5 become 640 and 360.
TEST_F(ScreenLayoutTest, FixItFitCentresTexturesAndSpreadsTheBackground) {
  const struct {
    int w, h;
    const char* tag;
    Rect inset;
    Rect fitted;
  } cases[] = {
      {1280, 720, "Untagged", {0, 0, 200, 100}, {-100, -50, 200, 100}},
      {1920, 1080, "Untagged", {0, 0, 200, 100}, {-150, -75, 300, 150}},
      {1920, 1080, "Untagged", {0, 0, 0, 100}, {0, -75, 0, 150}},
      {1281, 721, "bg", {0, 0, 10, 10}, {-640, -360, 1281, 721}},  // halves cut towards zero
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " " << c.tag << " " << c.inset.width);
    Start(c.w, c.h);
    GameObject* page = GameObject::Create("Page");
    GuiTexture* t = Legacy("Piece", c.inset, page->transform());
    t->gameObject()->tag = c.tag;
    // Kept outside the page on purpose: its row must be counted in verticaltextures and not in
    // allscreens, so both lists end with one entry.
    GameObject* slider = GameObject::Create("Slider");
    Legacy("Row", {0, 0, 10, 10}, slider->transform());
    auto* fix = page->AddComponent<FixItFit>();
    fix->verticalslider = slider;
    Frames();
    EXPECT_TRUE(RectIs(t->pixelInset, c.fitted.x, c.fitted.y, c.fitted.width, c.fitted.height));
    EXPECT_EQ(fix->allscreens.size(), 1u);
    EXPECT_EQ(fix->verticaltextures.size(), 1u);
  }
}

// ---- render queues and raycast filters -------------------------------------------------------------

TEST_F(ScreenLayoutTest, SetRenderQueueSetsTheSharedMaterials) {
  // Queue 2000 in the `second` column is the material's untouched default. In the last row the
  // third entry, 10, has no material to go to and is ignored.
  const struct {
    int queue;
    std::vector<int> queues;
    int first, second;
  } cases[] = {
      {1, {}, 1, 2000},                   // only the first, to `queue`
      {2500, {3000}, 3000, 2000},         // the list wins for the first
      {1, {3000, 2600, 10}, 3000, 2600},  // no further than the materials
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.queues.size());
    Start(1280, 720);
    auto a = std::make_shared<Material>();
    auto b = std::make_shared<Material>();
    GameObject* g = GameObject::Create("Drawn");
    auto* r = g->AddComponent<MeshRenderer>();
    r->SetSharedMaterials({a, b});
    // A second renderer holding the same material shows that the queue is written to the shared
    // material itself and not to a copy private to the first renderer.
    GameObject* other = GameObject::Create("SameMaterial");
    other->AddComponent<MeshRenderer>()->SetSharedMaterials({a});
    auto* set = g->AddComponent<SetRenderQueue>();
    set->queue = c.queue;
    set->queues = c.queues;
    Frames();
    EXPECT_EQ(a->renderQueue(), c.first);
    EXPECT_EQ(b->renderQueue(), c.second);
    EXPECT_EQ(other->GetComponent<MeshRenderer>()->sharedMaterial()->renderQueue(), c.first) << "shared with others";
  }
}

TEST_F(ScreenLayoutTest, AClickThroughAnIgnoringGraphicReachesTheButtonUnderIt) {
  // The pass without the component is the control: it proves that the cover really does block the
  // button, so the click in the other pass can only come from the filter.
  for (bool ignoring : {false, true}) {
    SCOPED_TRACE(ignoring);
    Start(1280, 720);
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    auto element = [&](const char* name) {
      GameObject* g = GameObject::Create(name);
      g->transform()->SetParent(root->transform(), false);
      auto* rt = g->AddComponent<RectTransform>();
      // Centred anchors put both 300 x 200 elements around the middle of the 1280 x 720 screen, so
      // the pointer at (640, 360) is over the button and the cover alike.
      rt->anchorMin = rt->anchorMax = Vector2(0.5f, 0.5f);
      rt->sizeDelta = Vector2(300, 200);
      g->AddComponent<Image>();
      return g;
    };
    int clicks = 0;
    element("Button")->AddComponent<Button>()->onClick.AddListener([&clicks] { ++clicks; });
    GameObject* cover = element("Cover");  // later in the hierarchy: on top
    if (ignoring) cover->AddComponent<GraphicIgnoreRaycast>();
    Frames();
    Input::SimulateMousePosition(Vector2(640, 360));
    Input::SimulateMouseButton(0, true);
    // The press needs a frame of its own before the release, so that the input is seen going down
    // and then up, which makes a click.
    Frames();
    Input::SimulateMouseButton(0, false);
    Frames(2);
    EXPECT_EQ(clicks, ignoring ? 1 : 0);
  }
}

}  // namespace
}  // namespace gametest
