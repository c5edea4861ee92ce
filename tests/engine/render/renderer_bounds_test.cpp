// World boxes of mesh renderers, which a renderer keeps between frames while nothing under it
// changes: each change that moves or reshapes what is drawn must show in the next box, and
// the order of draw items that tie.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/backends/null/null_backend.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "render_test_support.h"

using namespace eng;

namespace {

class RendererBoundsTest : public render_test::RenderTest {
 protected:
  static void ExpectBox(const Bounds& b, const Vector3& center, const Vector3& extents) {
    EXPECT_NEAR(b.center.x, center.x, 1e-5f);
    EXPECT_NEAR(b.center.y, center.y, 1e-5f);
    EXPECT_NEAR(b.center.z, center.z, 1e-5f);
    EXPECT_NEAR(b.extents.x, extents.x, 1e-5f);
    EXPECT_NEAR(b.extents.y, extents.y, 1e-5f);
    EXPECT_NEAR(b.extents.z, extents.z, 1e-5f);
  }
};

// Each row changes one thing the box depends on, after the box was read once.
TEST_F(RendererBoundsTest, TheBoxFollowsEveryChangeOfPoseMeshAndFilter) {
  struct Case {
    const char* what;
    void (*change)(MeshRenderer* r, Transform* parent);
    Vector3 center, extents;
  };
  const Case cases[] = {
      {"nothing", [](MeshRenderer*, Transform*) {}, Vector3(1, 2, 3), Vector3(0.5f, 1, 1.5f)},
      {"own position", [](MeshRenderer* r, Transform*) { r->transform()->SetLocalPosition(Vector3(4, 0, 0)); },
       Vector3(4, 0, 0), Vector3(0.5f, 1, 1.5f)},
      {"parent position", [](MeshRenderer*, Transform* p) { p->SetPosition(Vector3(0, -2, 0)); }, Vector3(1, 0, 3),
       Vector3(0.5f, 1, 1.5f)},
      {"parent turned a quarter about z", [](MeshRenderer*, Transform* p) { p->SetEulerAngles(Vector3(0, 0, 90)); },
       Vector3(-2, 1, 3), Vector3(1, 0.5f, 1.5f)},
      {"own scale", [](MeshRenderer* r, Transform*) { r->transform()->SetLocalScale(Vector3(2, 2, 2)); },
       Vector3(1, 2, 3), Vector3(1, 2, 3)},
      {"another mesh in the filter",
       [](MeshRenderer* r, Transform*) { r->GetComponent<MeshFilter>()->mesh = Mesh::Box(Vector3(4, 4, 4)); },
       Vector3(1, 2, 3), Vector3(2, 2, 2)},
      {"the same mesh reshaped",
       [](MeshRenderer* r, Transform*) {
         Mesh& m = *r->GetComponent<MeshFilter>()->mesh;
         std::vector<Vector3> v = m.vertices();
         for (Vector3& p : v) p = p * 3.0f;
         m.SetVertices(v);
         m.RecalculateBounds();
       },
       Vector3(1, 2, 3), Vector3(1.5f, 3, 4.5f)},
      {"the same mesh cleared", [](MeshRenderer* r, Transform*) { r->GetComponent<MeshFilter>()->mesh->Clear(); },
       Vector3(1, 2, 3), Vector3(0, 0, 0)},
      {"its filter destroyed",
       [](MeshRenderer* r, Transform*) { Object::DestroyImmediate(r->GetComponent<MeshFilter>()); }, Vector3(1, 2, 3),
       Vector3(0, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition(Vector3(0, 0, 0));
    MeshRenderer* r = MakeBox("Box", Vector3(1, 2, 3), Vector3(1, 2, 3), MakeMaterial("Red", Color::red()));
    r->transform()->SetParent(parent->transform());
    r->transform()->SetLocalPosition(Vector3(1, 2, 3));
    ExpectBox(r->bounds(), Vector3(1, 2, 3), Vector3(0.5f, 1, 1.5f));
    c.change(r, parent->transform());
    ExpectBox(r->bounds(), c.center, c.extents);
    Object::DestroyImmediate(parent);
  }
}

TEST_F(RendererBoundsTest, AFilterAddedLaterGivesTheRendererItsBox) {
  GameObject* g = GameObject::Create("Late");
  g->transform()->SetPosition(Vector3(2, 0, 0));
  auto* r = g->AddComponent<MeshRenderer>();
  ExpectBox(r->bounds(), Vector3(2, 0, 0), Vector3(0, 0, 0));
  g->AddComponent<MeshFilter>()->mesh = Mesh::Box(Vector3(2, 2, 2));
  ExpectBox(r->bounds(), Vector3(2, 0, 0), Vector3(1, 1, 1));
}

// A sprite renderer keeps its quad's matrix and box: each row changes one thing they are made
// from, after both were read once, and the box and the drawn item's matrix must follow.
TEST_F(RendererBoundsTest, TheSpriteQuadFollowsEveryChangeOfPoseSpriteAndFlip) {
  struct Case {
    const char* what;
    void (*change)(SpriteRenderer* r, Transform* parent);
    Vector3 center, extents;
  };
  // 200 x 100 pixels at 100 per unit, pivot at the bottom left: a 2 x 1 quad centred at (1, 0.5).
  const Case cases[] = {
      {"nothing", [](SpriteRenderer*, Transform*) {}, Vector3(2, 2.5f, 3), Vector3(1, 0.5f, 0)},
      {"own position", [](SpriteRenderer* r, Transform*) { r->transform()->SetLocalPosition(Vector3(4, 0, 0)); },
       Vector3(5, 0.5f, 0), Vector3(1, 0.5f, 0)},
      {"parent position", [](SpriteRenderer*, Transform* p) { p->SetPosition(Vector3(0, -2, 0)); }, Vector3(2, 0.5f, 3),
       Vector3(1, 0.5f, 0)},
      {"rect width", [](SpriteRenderer* r, Transform*) { r->sprite->rect.width = 400; }, Vector3(3, 2.5f, 3),
       Vector3(2, 0.5f, 0)},
      {"rect height", [](SpriteRenderer* r, Transform*) { r->sprite->rect.height = 300; }, Vector3(2, 3.5f, 3),
       Vector3(1, 1.5f, 0)},
      {"pixels per unit", [](SpriteRenderer* r, Transform*) { r->sprite->pixelsPerUnit = 50; }, Vector3(3, 3, 3),
       Vector3(2, 1, 0)},
      {"pivot x", [](SpriteRenderer* r, Transform*) { r->sprite->pivot.x = 0.5f; }, Vector3(1, 2.5f, 3),
       Vector3(1, 0.5f, 0)},
      {"pivot y", [](SpriteRenderer* r, Transform*) { r->sprite->pivot.y = 1; }, Vector3(2, 1.5f, 3),
       Vector3(1, 0.5f, 0)},
      {"flipped in x", [](SpriteRenderer* r, Transform*) { r->flipX = true; }, Vector3(0, 2.5f, 3),
       Vector3(1, 0.5f, 0)},
      {"flipped in y", [](SpriteRenderer* r, Transform*) { r->flipY = true; }, Vector3(2, 1.5f, 3),
       Vector3(1, 0.5f, 0)},
      {"another sprite",
       [](SpriteRenderer* r, Transform*) {
         r->sprite = Sprite::Create(r->sprite->texture, Rect(0, 0, 100, 100), Vector2(0, 0), 100);
       },
       Vector3(1.5f, 2.5f, 3), Vector3(0.5f, 0.5f, 0)},
  };
  Camera* cam = MakeCamera("Cam", Vector3(0, 0, -10));
  auto texture = std::make_shared<Texture2D>(400, 300);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* parent = GameObject::Create("Parent");
    GameObject* g = GameObject::Create("Sprite");
    g->transform()->SetParent(parent->transform());
    g->transform()->SetLocalPosition(Vector3(1, 2, 3));
    auto* r = g->AddComponent<SpriteRenderer>();
    r->sprite = Sprite::Create(texture, Rect(0, 0, 200, 100), Vector2(0, 0), 100);
    auto itemCentre = [&] {
      std::vector<DrawItem> items;
      r->CollectDrawItems(cam->BuildView(), items);
      EXPECT_EQ(items.size(), 1u);
      if (items.size() != 1 || !items[0].model) return Vector3(-99, -99, -99);
      return items[0].model->MultiplyPoint3x4(Vector3(0, 0, 0));
    };
    ExpectBox(r->bounds(), Vector3(2, 2.5f, 3), Vector3(1, 0.5f, 0));
    ExpectBox(Bounds(itemCentre(), Vector3()), Vector3(2, 2.5f, 3), Vector3());
    c.change(r, parent->transform());
    ExpectBox(r->bounds(), c.center, c.extents);
    ExpectBox(Bounds(itemCentre(), Vector3()), c.center, Vector3());
    Object::DestroyImmediate(parent);
  }
}

// A 3D text keeps its world box while neither its pose nor its mesh changes.
TEST_F(RendererBoundsTest, TheTextBoxFollowsItsPoseAndItsText) {
  GameObject* parent = GameObject::Create("Parent");
  GameObject* g = GameObject::Create("Text");
  g->transform()->SetParent(parent->transform());
  auto* t = g->AddComponent<TextMesh>();
  t->text = "ab";
  t->GetMesh();
  Bounds first = t->bounds();
  ASSERT_GT(first.extents.x, 0.0f);
  parent->transform()->SetPosition(Vector3(0, 5, 0));
  Bounds moved = t->bounds();
  ExpectBox(moved, first.center + Vector3(0, 5, 0), first.extents);
  g->transform()->SetLocalPosition(Vector3(3, 0, 0));
  ExpectBox(t->bounds(), moved.center + Vector3(3, 0, 0), first.extents);
  t->text = "ab ab ab ab";
  t->GetMesh();
  EXPECT_GT(t->bounds().extents.x, first.extents.x * 2);
  Object::DestroyImmediate(parent);
}

// A renderer moved out of the view and back is culled and drawn again in the frames after.
TEST_F(RendererBoundsTest, CullingSeesTheKeptBoxMoveWithItsObject) {
  Camera* cam = MakeCamera("Cam", Vector3(0, 0, -10));
  cam->clearFlags = CameraClearFlags::SolidColor;
  MeshRenderer* r = MakeBox("Box", Vector3(0, 0, 0), Vector3(1, 1, 1), MakeMaterial("Red", Color::red()));
  auto drawn = [&] {
    Runtime::Get().Frame();
    return Module().nullBackend()->DrawsOf("Cam").size();
  };
  EXPECT_EQ(drawn(), 1u);
  r->transform()->SetPosition(Vector3(0, 500, 0));
  EXPECT_EQ(drawn(), 0u);
  r->transform()->SetPosition(Vector3(0, 0, 0));
  EXPECT_EQ(drawn(), 1u);
}

// The culling list keeps a standing box between frames: each row, made after two frames with
// the box out of view, changes one thing the kept box or the list depends on and must bring
// the box into view in the next frame. Replaced meshes stay alive, as shared assets would.
TEST_F(RendererBoundsTest, CullingSeesEveryChangeOfAStandingRenderer) {
  struct Case {
    const char* what;
    void (*change)(MeshRenderer* r, std::vector<std::shared_ptr<Mesh>>& kept);
  };
  const Case cases[] = {
      {"another mesh in the filter",
       [](MeshRenderer* r, std::vector<std::shared_ptr<Mesh>>& kept) {
         auto* f = r->GetComponent<MeshFilter>();
         kept.push_back(f->mesh);
         f->mesh = Mesh::Box(Vector3(100, 100, 100));
       }},
      {"the same mesh reshaped",
       [](MeshRenderer* r, std::vector<std::shared_ptr<Mesh>>&) {
         Mesh& m = *r->GetComponent<MeshFilter>()->mesh;
         std::vector<Vector3> v = m.vertices();
         for (Vector3& p : v) p = p * 100.0f;
         m.SetVertices(v);
         m.RecalculateBounds();
       }},
      {"its filter replaced by one with a larger mesh",
       [](MeshRenderer* r, std::vector<std::shared_ptr<Mesh>>& kept) {
         GameObject* g = r->gameObject();
         auto* f = g->GetComponent<MeshFilter>();
         kept.push_back(f->mesh);
         Object::DestroyImmediate(f);
         g->AddComponent<MeshFilter>()->mesh = Mesh::Box(Vector3(100, 100, 100));
       }},
      {"its object moved",
       [](MeshRenderer* r, std::vector<std::shared_ptr<Mesh>>&) { r->transform()->SetPosition(Vector3(0, 0, 0)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Camera* cam = MakeCamera("Cam", Vector3(0, 0, -10));
    MeshRenderer* r = MakeBox("Box", Vector3(0, 40, 0), Vector3(1, 1, 1), MakeMaterial("Red", Color::red()));
    std::vector<std::shared_ptr<Mesh>> kept;
    auto drawn = [&] {
      Runtime::Get().Frame();
      return Module().nullBackend()->DrawsOf("Cam").size();
    };
    EXPECT_EQ(drawn(), 0u);
    EXPECT_EQ(drawn(), 0u);
    c.change(r, kept);
    EXPECT_EQ(drawn(), 1u);
    Object::DestroyImmediate(r->gameObject());
    Object::DestroyImmediate(cam->gameObject());
  }
}

// Renderers enabled, disabled or moved to a layer the camera does not draw after the list was
// made are drawn or left out from the next frame on.
TEST_F(RendererBoundsTest, CullingFollowsRenderersEnabledDisabledAndMovedBetweenLayers) {
  Camera* cam = MakeCamera("Cam", Vector3(0, 0, -10));
  cam->cullingMask = 1 << 0 | 1 << 2;
  MeshRenderer* a = MakeBox("A", Vector3(-1, 0, 0), Vector3(1, 1, 1), MakeMaterial("Red", Color::red()));
  auto drawn = [&] {
    Runtime::Get().Frame();
    return Module().nullBackend()->DrawsOf("Cam").size();
  };
  EXPECT_EQ(drawn(), 1u);
  EXPECT_EQ(drawn(), 1u);
  MeshRenderer* b = MakeBox("B", Vector3(1, 0, 0), Vector3(1, 1, 1), MakeMaterial("Blue", Color::blue()));
  EXPECT_EQ(drawn(), 2u);
  a->SetEnabled(false);
  EXPECT_EQ(drawn(), 1u);
  a->SetEnabled(true);
  EXPECT_EQ(drawn(), 2u);
  b->gameObject()->SetLayer(1);
  EXPECT_EQ(drawn(), 1u);
  b->gameObject()->SetLayer(2);
  EXPECT_EQ(drawn(), 2u);
  // Moved while on a layer nobody draws: its box is the new one when it is drawn again.
  b->gameObject()->SetLayer(1);
  EXPECT_EQ(drawn(), 1u);
  b->transform()->SetPosition(Vector3(0, 40, 0));
  EXPECT_EQ(drawn(), 1u);
  b->gameObject()->SetLayer(0);
  EXPECT_EQ(drawn(), 1u);
  b->transform()->SetPosition(Vector3(1, 0, 0));
  EXPECT_EQ(drawn(), 2u);
  Object::DestroyImmediate(a->gameObject());
  EXPECT_EQ(drawn(), 1u);
}

// Opaque items at one distance, more than a small sort handles by insertion: they are drawn in
// the order their renderers were enabled, whichever way round that was.
TEST_F(RendererBoundsTest, ItemsThatTieAreDrawnInTheOrderTheirRenderersWereEnabled) {
  Camera* cam = MakeCamera("Cam", Vector3(0, 0, -10));
  cam->clearFlags = CameraClearFlags::SolidColor;
  auto red = MakeMaterial("Red", Color::red());
  std::vector<MeshRenderer*> boxes;
  for (int i = 0; i < 40; ++i) {
    MeshRenderer* r = MakeBox("Box" + std::to_string(i), Vector3(0, 0, 0), Vector3(1, 1, 1), red);
    r->SetEnabled(false);
    boxes.push_back(r);
  }
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "enabled last to first" : "enabled first to last");
    std::vector<std::string> want;
    for (int k = 0; k < 40; ++k) {
      MeshRenderer* r = boxes[reversed ? 39 - k : k];
      r->SetEnabled(true);
      want.push_back(r->gameObject()->name);
    }
    Runtime::Get().Frame();
    std::vector<std::string> got;
    for (auto* d : Module().nullBackend()->DrawsOf("Cam")) got.push_back(d->object);
    EXPECT_EQ(got, want);
    for (MeshRenderer* r : boxes) r->SetEnabled(false);
  }
}

// The whole draw order: render queue first; opaque items (queue up to 2500) nearest first;
// transparent ones by sorting order, then farthest first; items that tie keep the order they
// were enabled in. An orthographic view that starts behind the eye gives distances on both sides
// of zero.
TEST_F(RendererBoundsTest, ItemsAreDrawnByQueueThenSortingOrderThenDistance) {
  Camera* cam = MakeCamera("Cam", Vector3(0, 0, -10));
  cam->orthographic = true;
  cam->nearClipPlane = -30;
  cam->farClipPlane = 100;
  struct Row {
    const char* name;
    float distance;
    int queue;  // -1: the material's own
    bool transparent;
    int sortingOrder;
  };
  const Row rows[] = {
      {"overlay", 30, 4000, true, 0},
      {"glass on top", 40, -1, true, 2},
      {"glass behind", -4, -1, true, 0},
      {"glass far", 20, -1, true, 0},
      {"glass under", -3, -1, true, -3},
      {"cut-out", -2, 2450, false, 0},
      {"opaque far", 20, -1, false, 0},
      {"opaque at the eye", 0, -1, false, 5},
      {"opaque behind", -5, -1, false, -7},
      {"background", 50, 1000, false, 0},
      {"opaque at the eye too", 0, -1, false, 0},
  };
  for (const Row& row : rows) {
    auto m = MakeMaterial(row.name, Color::white());
    m->transparent = row.transparent;
    if (row.queue >= 0) m->SetRenderQueue(row.queue);
    MeshRenderer* r = MakeBox(row.name, Vector3(0, 0, -10 + row.distance), Vector3(1, 1, 1), m);
    r->sortingOrder = row.sortingOrder;
  }
  Runtime::Get().Frame();
  std::vector<std::string> got;
  for (auto* d : Module().nullBackend()->DrawsOf("Cam")) got.push_back(d->object);
  EXPECT_EQ(got, (std::vector<std::string>{"background", "opaque behind", "opaque at the eye", "opaque at the eye too",
                                           "opaque far", "cut-out", "glass under", "glass far", "glass behind",
                                           "glass on top", "overlay"}));
}

// The order is worked out again each frame: items that trade places, an order turned round, and
// items that come and go are drawn nearest first in the next frame.
TEST_F(RendererBoundsTest, TheDrawOrderFollowsItemsThatMoveFromFrameToFrame) {
  Camera* cam = MakeCamera("Cam", Vector3(0, 0, -10));
  cam->farClipPlane = 500;
  auto red = MakeMaterial("Red", Color::red());
  const int n = 40;
  std::vector<MeshRenderer*> boxes;
  for (int i = 0; i < n; ++i)
    boxes.push_back(MakeBox("Box" + std::to_string(i), Vector3(0, 0, static_cast<float>(i)), Vector3::one(), red));
  auto place = [&](const std::vector<float>& z) {
    for (int i = 0; i < n; ++i) boxes[i]->transform()->SetPosition(Vector3(0, 0, z[i]));
  };
  auto nearestFirst = [&](const std::vector<float>& z) {
    std::vector<int> idx;
    for (int i = 0; i < n; ++i)
      if (boxes[i]->IsActiveAndEnabled()) idx.push_back(i);
    std::stable_sort(idx.begin(), idx.end(), [&](int a, int b) { return z[a] < z[b]; });
    std::vector<std::string> names;
    for (int i : idx) names.push_back(boxes[i]->gameObject()->name);
    return names;
  };
  auto drawn = [&] {
    Runtime::Get().Frame();
    std::vector<std::string> got;
    for (auto* d : Module().nullBackend()->DrawsOf("Cam")) got.push_back(d->object);
    return got;
  };
  std::vector<float> z(n);
  for (int i = 0; i < n; ++i) z[i] = static_cast<float>(i);
  EXPECT_EQ(drawn(), nearestFirst(z));

  std::swap(z[3], z[4]);
  std::swap(z[20], z[30]);
  place(z);
  EXPECT_EQ(drawn(), nearestFirst(z)) << "a few trade places";

  for (int i = 0; i < n; ++i) z[i] = static_cast<float>(n - i);
  place(z);
  EXPECT_EQ(drawn(), nearestFirst(z)) << "turned round";

  for (int i = 0; i < n; i += 3) boxes[i]->SetEnabled(false);
  EXPECT_EQ(drawn(), nearestFirst(z)) << "some gone";

  for (int i = 0; i < n; i += 3) boxes[i]->SetEnabled(true);
  for (int i = 0; i < n; ++i) z[i] = static_cast<float>((i * 7) % n);
  place(z);
  EXPECT_EQ(drawn(), nearestFirst(z)) << "back, shuffled";
}

}  // namespace
