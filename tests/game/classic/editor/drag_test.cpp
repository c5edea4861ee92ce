/*
 * Drives the editor's drag components with simulated mouse and touch input, then reads the outcome
 * from transforms, drag flags and captured log lines. Pieces carry both Drag2, which moves them
 * vertically, and snapper, which looks for tagged neighbours from its end markers. The two meet in
 * the static snapper::iammoving: a press on a piece stores it there, and the ray cases assign it
 * by hand instead of pressing. myDrag is tested separately, on a flag object.
 */
#include "editor_test_support.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/render/camera.h"
#include "game/classic/editor/Drag2.h"
#include "game/classic/editor/myDrag.h"

namespace editortest {
namespace {

class DragTest : public EditorTest {
 protected:
  static Camera* MakeCamera(Vector3 at, bool orthographic) {
    GameObject* g = GameObject::Create("Main Camera");
    g->tag = "MainCamera";
    g->transform()->SetPosition(at);
    auto* cam = g->AddComponent<Camera>();
    cam->orthographic = orthographic;
    return cam;
  }
  // A piece: a 2 x 2 box with a kinematic body, Drag2 and snapper with end markers 0.3 outside.
  static GameObject* MakePiece(const char* name, Vector3 at, bool body = true) {
    GameObject* g = GameObject::Create(name);
    // The piece stays inactive until its box, body and both markers are in place, so its scripts
    // first become active on a finished object.
    g->SetActive(false);
    g->tag = "oponents";
    g->transform()->SetPosition(at);
    g->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    if (body) {
      auto* rb = g->AddComponent<Rigidbody>();
      rb->SetIsKinematic(true);
      rb->SetUseGravity(false);
    }
    g->AddComponent<Drag2>();
    auto* s = g->AddComponent<snapper>();
    GameObject* ch1 = GameObject::Create("ch1");
    ch1->transform()->SetParent(g->transform(), false);
    ch1->transform()->SetLocalPosition({-1.3f, 0, 0});
    GameObject* ch2 = GameObject::Create("ch2");
    ch2->transform()->SetParent(g->transform(), false);
    ch2->transform()->SetLocalPosition({1.3f, 0, 0});
    s->ch1 = ch1;
    s->ch2 = ch2;
    g->SetActive(true);
    return g;
  }
  static GameObject* Block(const char* name, Vector3 at, const char* tag = "oponents") {
    GameObject* g = GameObject::Create(name);
    g->tag = tag;
    g->transform()->SetPosition(at);
    g->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    return g;
  }
};

TEST_F(DragTest, PointerMovesAPieceOnlyUpAndDown) {
  MakeCamera({0, 0, -10}, false);
  GameObject* piece = MakePiece("Ramp", {0, 0, 0});
  Frames(2);
  const Vector2 centre(640, 360);
  MouseDown(centre);
  ASSERT_TRUE(piece->GetComponent<Drag2>()->canMove);
  EXPECT_EQ(snapper::iammoving.Get(), piece);
  // Five steps of 10 pixels raise the pointer by 50 and the piece ends 2 units higher, so 25
  // pixels make one unit. The sideways moves below stay at that height, so neither y nor x may
  // change.
  for (int i = 1; i <= 5; ++i) MouseTo(centre + Vector2(0, 10.0f * i));
  Frames(1);
  EXPECT_NEAR(piece->transform()->position().y, 2.0f, 1e-4);
  for (int i = 1; i <= 5; ++i) MouseTo(centre + Vector2(20.0f * i, 50));
  Frames(1);
  EXPECT_NEAR(piece->transform()->position().y, 2.0f, 1e-4);
  EXPECT_NEAR(piece->transform()->position().x, 0.0f, 1e-4);
  MouseUp(centre + Vector2(100, 50));
  EXPECT_FALSE(piece->GetComponent<Drag2>()->canMove);
}

TEST_F(DragTest, AnyFingerLiftedEndsTheDrag) {
  MakeCamera({0, 0, -10}, false);
  GameObject* piece = MakePiece("Ramp", {0, 0, 0});
  Frames(2);
  MouseDown({640, 360});
  // Finger 3 touches away from the piece while the mouse still holds it. Its lift alone must end
  // the drag; otherwise the later move of 40 pixels would raise the piece by 1.6 units.
  Input::SimulateTouch(3, {100, 100}, TouchPhase::Began);
  Frames(1);
  EXPECT_TRUE(piece->GetComponent<Drag2>()->canMove);
  Input::SimulateTouch(3, {100, 100}, TouchPhase::Ended);
  Frames(1);
  EXPECT_FALSE(piece->GetComponent<Drag2>()->canMove);
  MouseTo({640, 400});
  EXPECT_NEAR(piece->transform()->position().y, 0.0f, 1e-4);
}

TEST_F(DragTest, WithoutCameraItLogsAndStillDrags) {
  eng::LogCapture log;
  GameObject* piece = MakePiece("Ramp", {0, 0, 0});
  Frames(1);
  EXPECT_EQ(log.Count("Can't find camera tagged MainCamera"), 1);
  Input::SimulateMousePosition({640, 360});
  Frames(1);
  // Calling the handler directly avoids having to pick the piece through a camera. The pointer is
  // placed beforehand because the drag is measured from there: 385 - 360 = 25 pixels give 1 unit.
  piece->GetComponent<Drag2>()->OnMouseDown();
  MouseTo({640, 385});
  EXPECT_NEAR(piece->transform()->position().y, 1.0f, 1e-4);
}

TEST_F(DragTest, APieceWithoutBodyLogsOnceAndStays) {
  MakeCamera({0, 0, -10}, false);
  eng::LogCapture log;
  GameObject* piece = MakePiece("Ramp", {0, 0, 0}, false);
  Frames(1);
  Input::SimulateMousePosition({640, 360});
  Frames(1);
  piece->GetComponent<Drag2>()->OnMouseDown();
  // Ten moves follow the press, so a message written per move would push the count above one.
  for (int i = 1; i <= 10; ++i) MouseTo({640, 360 + 5.0f * i});
  EXPECT_EQ(piece->transform()->position(), Vector3(0, 0, 0));
  EXPECT_EQ(log.Count(LogLevel::Error, "no rigid body"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, ""), 1);
}

TEST_F(DragTest, NeighbourRaysReportTaggedPiecesWithinTenUnitsInOrder) {
  struct Case {
    const char* what;
    float gap;  // from the right end marker to the neighbour's face
    const char* tag;
    bool reported;
  };
  const Case cases[] = {
      {"9.9 units", 9.9f, "oponents", true},
      {"10.1 units", 10.1f, "oponents", false},
      {"untagged", 5, "Untagged", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* piece = MakePiece("Moving", {0, 0, 0});
    // The marker sits at x = 1.3 and the block is 1 unit deep from centre to face. A gap of 9.9
    // puts the centre at 12.2 and the near face at 11.2, which is 9.9 from the marker.
    GameObject* right = Block("RightOne", {1.3f + c.gap + 1, 0, 0}, c.tag);
    Frames(1);
    snapper::iammoving = piece;
    eng::LogCapture log;
    Frames(1);
    EXPECT_EQ(log.Count("Iam alive...Moving "), 1);
    EXPECT_EQ(log.Count("Near Right..==RightOne"), c.reported ? 1 : 0);
    // Both objects must be gone before the next case, or its rays could hit the old neighbour.
    Object::Destroy(piece);
    Object::Destroy(right);
    Frames(1);
  }

  GameObject* piece = MakePiece("Moving", {0, 0, 0});
  Block("L", {-6, 0, 0});
  // The blocks above and below are centred on the left marker and span x from -2.3 to -0.3. A
  // vertical ray from the piece's centre or its right marker would miss them.
  Block("U", {-1.3f, 5, 0});
  Block("D", {-1.3f, -5, 0});
  Block("R", {6, 0, 0});
  Frames(1);
  snapper::iammoving = piece;
  eng::LogCapture log;
  Frames(1);
  std::vector<std::string> near;
  // Cutting each message at "Near " drops whatever precedes it, and the entries keep log order, so
  // the comparison also fixes the order of the four reports.
  for (const LogEntry& e : log.Entries())
    if (e.message.find("Near ") != std::string::npos) near.push_back(e.message.substr(e.message.find("Near ")));
  EXPECT_EQ(near, (std::vector<std::string>{"Near Left..==L", "Near TOP..==U", "Near Down..==D", "Near Right..==R"}));
}

TEST_F(DragTest, OnlyTheMovingPieceLogsAndADestroyedOneSilencesAll) {
  GameObject* a = MakePiece("A", {0, 0, 0});
  MakePiece("B", {0, 10, 0});
  snapper::iammoving = a;
  eng::LogCapture log;
  Frames(3);
  EXPECT_EQ(log.Count("Iam alive...A "), 3);
  EXPECT_EQ(log.Count("Iam alive...B"), 0);
  // Nothing resets iammoving here: its Get() must return null once the object is destroyed, and B
  // must not take over the logging.
  Object::Destroy(a);
  Frames(1);
  log.Clear();
  Frames(3);
  EXPECT_EQ(snapper::iammoving.Get(), nullptr);
  EXPECT_EQ(log.Count("Iam alive"), 0);
  testsupport::ExpectNoErrors(log);
}

TEST_F(DragTest, WithoutEndMarkersOneLineAndNoRays) {
  GameObject* piece = MakePiece("Bare", {0, 0, 0});
  auto* s = piece->GetComponent<snapper>();
  s->ch1 = {};
  s->ch2 = {};
  // The block's face is at x = 2, only 0.7 from where the right marker was, so a ray cast from
  // there would report it.
  Block("R", {3, 0, 0});
  snapper::iammoving = piece;
  eng::LogCapture log;
  Frames(4);
  EXPECT_EQ(log.Count("no end markers"), 1);
  EXPECT_EQ(log.Count("Near "), 0);
}

TEST_F(DragTest, MyDragKeepsTheObjectUnderThePointerWithEitherCamera) {
  for (bool ortho : {false, true}) {
    SCOPED_TRACE(ortho ? "orthographic" : "perspective");
    Camera* cam = MakeCamera({1, 2, -10}, ortho);
    GameObject* flag = GameObject::Create("Flag");
    flag->transform()->SetPosition({2, 2, 0});
    flag->AddComponent<BoxCollider>()->SetSize({3, 3, 1});
    auto* drag = flag->AddComponent<myDrag>();
    Frames(1);
    EXPECT_EQ(drag->mPos, Vector3(2, 2, 0));
    // The grab point is 0.2 to the right of the flag's centre, which tells the pointer's position
    // apart from the object's own.
    const Vector3 onFlag = cam->WorldToScreenPoint({2.2f, 2, 0});
    eng::LogCapture log;
    MouseDown(onFlag.xy());
    EXPECT_TRUE(log.Contains("adda"));
    ASSERT_TRUE(drag->isBeingDrag);
    if (ortho) {
      EXPECT_NEAR(drag->mPos.x, 2.2f, 1e-3);
    } else {
      // At depth 0 the pointer maps to the camera's own point.
      EXPECT_NEAR(drag->mPos.x, 1, 1e-3);
      EXPECT_NEAR(drag->mPos.y, 2, 1e-3);
    }
    const Vector3 target = cam->WorldToScreenPoint({3, 1, 0});
    // The flag's centre lands on the pointer's point itself; the 0.2 offset of the grab is not
    // kept.
    MouseTo(target.xy());
    EXPECT_NEAR(flag->transform()->position().x, 3, 1e-3);
    EXPECT_NEAR(flag->transform()->position().y, 1, 1e-3);
    EXPECT_EQ(flag->transform()->position().z, 0);
    MouseUp(target.xy());
    EXPECT_FALSE(drag->isBeingDrag);
    Object::Destroy(flag);
    // The next pass makes its own camera with the same tag, so this one has to go first.
    Object::Destroy(cam->gameObject());
    Frames(1);
  }
}

}  // namespace
}  // namespace editortest
