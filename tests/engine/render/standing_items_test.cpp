// The items a camera pass draws for a mesh renderer must be the items the renderer collects
// itself, whatever changed since the culling list read it: the pass builds a standing mesh
// renderer's items from the list's filter, transform and box instead of asking the renderer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "render_test_support.h"

using namespace eng;

namespace {

// Keeps a copy of every item of the last frame's passes.
class ItemCopyBackend : public RenderBackend {
 public:
  // Copies, not the pass's pointers, so the test can read them once Frame() has returned.
  // BeginFrame empties the list, so it holds one frame's items, and a second camera's pass in that
  // frame would append to it.
  std::vector<DrawItem> items;
  const char* name() const override { return "item copy"; }
  bool hasPixels() const override { return false; }
  void BeginFrame(int, int) override { items.clear(); }
  void RenderCamera(const CameraPass& pass) override {
    for (const DrawItem* item : pass.items) items.push_back(*item);
  }
  void Render2D(const std::vector<const Draw2DCommand*>&) override {}
  void EndFrame() override {}
  bool ReadPixels(int, int, int, int, std::vector<uint8_t>&) override { return false; }
};

// Compares field by field with non-fatal checks, so one run reports every field that differs. A
// field added to DrawItem goes unchecked until it gets a line here.
void ExpectSameItem(const DrawItem& a, const DrawItem& b) {
  EXPECT_EQ(a.renderer, b.renderer);
  EXPECT_EQ(a.mesh, b.mesh);
  EXPECT_EQ(a.subMesh, b.subMesh);
  EXPECT_EQ(a.dynamicPart, b.dynamicPart);
  EXPECT_EQ(a.material, b.material);
  EXPECT_EQ(a.texture, b.texture);
  EXPECT_EQ(a.model, b.model);
  EXPECT_EQ(a.color, b.color);
  EXPECT_EQ(a.texST.x, b.texST.x);
  EXPECT_EQ(a.texST.y, b.texST.y);
  EXPECT_EQ(a.texST.z, b.texST.z);
  EXPECT_EQ(a.texST.w, b.texST.w);
  EXPECT_EQ(a.shading, b.shading);
  EXPECT_EQ(a.blend, b.blend);
  EXPECT_EQ(a.cullBack, b.cullBack);
  EXPECT_EQ(a.queue, b.queue);
  EXPECT_EQ(a.sortingOrder, b.sortingOrder);
  EXPECT_EQ(a.distance, b.distance);  // exactly: the same box centre, turned the same way
  EXPECT_EQ(a.text, b.text);
}

// A box whose centre is `offset` from its object's origin.
std::shared_ptr<Mesh> OffCentreBox(const Vector3& size, const Vector3& offset) {
  // Moving the vertices and recalculating the bounds parts the box centre from the object's
  // position. With offset (0.5, 0, 1) on an unturned object at (-1, 0, 2) the world centre is
  // (-0.5, 0, 3), so a distance taken from the position instead of the box would show.
  std::shared_ptr<Mesh> m = Mesh::Box(size);
  std::vector<Vector3> v = m->vertices();
  for (Vector3& p : v) p = p + offset;
  m->SetVertices(v);
  m->RecalculateBounds();
  return m;
}

class StandingItemsTest : public render_test::RenderTest {};

// Each row, made after two frames that drew the renderer, changes one thing its items are made
// from; the next frame's pass must hold exactly the items the renderer collects for itself.
TEST_F(StandingItemsTest, APassDrawsTheItemsTheRendererWouldCollect) {
  struct Case {
    const char* what;
    // A plain function pointer, so the rows' lambdas can capture nothing and get all they work on
    // through the two parameters.
    void (*change)(MeshRenderer* r, std::vector<std::shared_ptr<Mesh>>& kept);
    size_t items;  // after the change
  };
  const Case cases[] = {
      {"nothing", [](MeshRenderer*, std::vector<std::shared_ptr<Mesh>>&) {}, 1},
      {"its object moved",
       [](MeshRenderer* r, std::vector<std::shared_ptr<Mesh>>&) { r->transform()->SetPosition(Vector3(1, 0.5f, 3)); },
       1},
      {"its object turned",
       [](MeshRenderer* r, std::vector<std::shared_ptr<Mesh>>&) { r->transform()->SetEulerAngles(Vector3(0, 30, 10)); },
       1},
      {"another mesh in the filter",
       [](MeshRenderer* r, std::vector<std::shared_ptr<Mesh>>& kept) {
         auto* f = r->GetComponent<MeshFilter>();
         // Holding the old mesh keeps its address from being reused, so the new mesh is sure to
         // have a different pointer.
         kept.push_back(f->mesh);
         f->mesh = OffCentreBox(Vector3(2, 2, 2), Vector3(0.5f, 0, 1));
       },
       1},
      {"the same mesh moved off its centre",
       [](MeshRenderer* r, std::vector<std::shared_ptr<Mesh>>&) {
         Mesh& m = *r->GetComponent<MeshFilter>()->mesh;
         std::vector<Vector3> v = m.vertices();
         // The mesh pointer stays the same and only its contents change: the world centre goes
         // from (-1, 0, 2) to (-0.75, -0.5, 4).
         for (Vector3& p : v) p = p + Vector3(0.25f, -0.5f, 2);
         m.SetVertices(v);
         m.RecalculateBounds();
       },
       1},
      {"the same mesh emptied",
       [](MeshRenderer* r, std::vector<std::shared_ptr<Mesh>>&) { r->GetComponent<MeshFilter>()->mesh->Clear(); }, 0},
      {"a second sub-mesh and material",
       [](MeshRenderer* r, std::vector<std::shared_ptr<Mesh>>&) {
         Mesh& m = *r->GetComponent<MeshFilter>()->mesh;
         // The first sub-mesh's triangles are used again as sub-mesh 1, which with the second
         // material makes two items from one renderer.
         m.SetTriangles(m.GetTriangles(0), 1);
         r->SetSharedMaterials({r->sharedMaterial(), MakeMaterial("Second", Color::green(), "Standard")});
       },
       2},
      {"an empty material slot",
       [](MeshRenderer* r, std::vector<std::shared_ptr<Mesh>>&) { r->SetSharedMaterials({nullptr}); }, 1},
      {"its filter replaced",
       [](MeshRenderer* r, std::vector<std::shared_ptr<Mesh>>& kept) {
         GameObject* g = r->gameObject();
         auto* f = g->GetComponent<MeshFilter>();
         kept.push_back(f->mesh);
         // Destroyed before the new filter is added, so the object never has two. The renderer
         // itself stays, and must be drawn from the new filter's mesh.
         Object::DestroyImmediate(f);
         g->AddComponent<MeshFilter>()->mesh = OffCentreBox(Vector3(0.5f, 3, 1), Vector3(0, 1, -1));
       },
       1},
      {"its filter removed",
       [](MeshRenderer* r, std::vector<std::shared_ptr<Mesh>>& kept) {
         auto* f = r->GetComponent<MeshFilter>();
         kept.push_back(f->mesh);
         // The renderer stays enabled and its old mesh stays alive in kept, so an item built from
         // the filter read earlier would show up as one too many.
         Object::DestroyImmediate(f);
       },
       0},
      {"its sorting order",
       [](MeshRenderer* r, std::vector<std::shared_ptr<Mesh>>&) { r->sortingOrder = 7; }, 1},
      {"its material's colour, texture, offset, scale and queue",
       [](MeshRenderer* r, std::vector<std::shared_ptr<Mesh>>&) {
         // Edited in place: the renderer still points at the same material, so only the values
         // inside it tell of the change.
         Material& m = *r->sharedMaterial();
         m.color = Color(0.25f, 0.5f, 0.75f, 0.5f);
         m.mainTexture = std::make_shared<Texture2D>(2, 2);
         m.mainTextureOffset = Vector2(0.5f, 0.25f);
         m.mainTextureScale = Vector2(2, 3);
         m.SetRenderQueue(3100);
       },
       1},
      {"its material's shader and transparency",
       [](MeshRenderer* r, std::vector<std::shared_ptr<Mesh>>&) {
         Material& m = *r->sharedMaterial();
         m.shader = "Particles/Additive";
         m.transparent = true;
       },
       1},
  };
  auto copy = std::make_unique<ItemCopyBackend>();
  // Taken before the move, which leaves copy empty. The module owns the backend from then on, and
  // this pointer only looks into it.
  ItemCopyBackend* backend = copy.get();
  Module().SetBackend(std::move(copy));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Camera* cam = MakeCamera("Cam", Vector3(0, 0, -10));
    MeshRenderer* r = MakeBox("Box", Vector3(-1, 0, 2), Vector3(1, 1, 1), MakeMaterial("Red", Color::red()));
    std::vector<std::shared_ptr<Mesh>> kept;
    // Two frames with nothing changed between them, so that the change meets a renderer the
    // culling list has already read and drawn as standing.
    Runtime::Get().Frame();
    Runtime::Get().Frame();
    ASSERT_EQ(backend->items.size(), 1u);
    c.change(r, kept);
    Runtime::Get().Frame();
    std::vector<DrawItem> fresh;
    // Collected after the frame from the same camera, with no change in between, so both lists
    // describe one state of the scene.
    r->CollectDrawItems(cam->BuildView(), fresh);
    // Both sizes are checked against the row's own count, so two lists that are wrong in the same
    // way still fail. They must be fatal checks, as the loop below indexes both lists by the size
    // of one.
    ASSERT_EQ(fresh.size(), c.items);
    ASSERT_EQ(backend->items.size(), c.items);
    for (size_t i = 0; i < fresh.size(); ++i) {
      SCOPED_TRACE("item " + std::to_string(i));
      ExpectSameItem(backend->items[i], fresh[i]);
    }
    // Without this the next row's frames would also draw this row's box, and its check for a
    // single item would fail.
    Object::DestroyImmediate(r->gameObject());
    Object::DestroyImmediate(cam->gameObject());
  }
}

}  // namespace
