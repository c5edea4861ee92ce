// Transforms: re-parenting that keeps the world pose, Euler read-back through a hierarchy, search
// by path, sibling order and singular scales.
#include <cmath>

#include "core_test_support.h"
#include "engine/core/log.h"

using namespace eng;
using coretest::Near;

namespace {

::testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b) {
  // A quaternion and its negative describe the same rotation, so the sign of the dot product is
  // dropped. For unit quaternions it is the cosine of half the angle between them, so this bound
  // accepts a difference of about half a degree.
  if (std::fabs(Quaternion::Dot(a, b)) > 1 - 1e-5f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " vs " << b;
}

class TransformTest : public coretest::RuntimeTest {
 protected:
  Transform* Make(const std::string& name, Transform* parent = nullptr) {
    GameObject* g = GameObject::Create(name);
    // Passing false keeps the new object's local pose, so it moves along with the parent instead
    // of staying where it was created.
    if (parent) g->transform()->SetParent(parent, false);
    return g->transform();
  }
};

TEST_F(TransformTest, SetParentKeepsTheWorldPose) {
  struct Row {
    Vector3 parentPos, parentEuler, parentScale;
    Vector3 childPos, childEuler, childScale;
  };
  // No row combines a rotation with an uneven parent scale, which would shear the child and leave
  // no exact scale to restore. In the last row the child's local position becomes (0.5, -0.5, 2)
  // and its local scale (1.5, 0.75, 6).
  const Row rows[] = {
      {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 2, 3}, {0, 0, 0}, {1, 1, 1}},
      {{5, -1, 2}, {0, 0, 90}, {1, 1, 1}, {1, 2, 3}, {0, 0, 45}, {1, 1, 1}},
      {{1, 1, 1}, {10, 20, 30}, {2, 2, 2}, {-3, 0.5f, 4}, {30, 0, 60}, {1, 1, 1}},
      {{0, 3, 0}, {0, 0, 0}, {2, 4, 0.5f}, {1, 1, 1}, {0, 0, 0}, {3, 3, 3}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << "parent at " << r.parentPos << " child at " << r.childPos);
    Transform* p = Make("parent");
    p->SetPosition(r.parentPos);
    p->SetEulerAngles(r.parentEuler);
    p->SetLocalScale(r.parentScale);
    Transform* c = Make("child");
    c->SetPosition(r.childPos);
    c->SetEulerAngles(r.childEuler);
    c->SetLocalScale(r.childScale);
    // Read before the re-parenting, as the value that both moves, under the parent and back to the
    // root, must preserve.
    Quaternion worldRot = c->rotation();
    c->SetParent(p);
    EXPECT_EQ(c->parent(), p);
    EXPECT_TRUE(Near(c->position(), r.childPos));
    EXPECT_TRUE(SameRotation(c->rotation(), worldRot));
    EXPECT_TRUE(Near(c->lossyScale(), r.childScale, 1e-3f));
    EXPECT_TRUE(Near(c->TransformPoint({0, 0, 0}), r.childPos));
    EXPECT_TRUE(Near(p->InverseTransformPoint(r.childPos), c->localPosition()));
    // Back to the root: the world pose again stays.
    c->SetParent(nullptr);
    EXPECT_TRUE(Near(c->position(), r.childPos));
    EXPECT_TRUE(SameRotation(c->rotation(), worldRot));
  }
}

TEST_F(TransformTest, SetParentWithoutWorldPositionStaysKeepsTheLocalPose) {
  Transform* p = Make("p");
  p->SetPosition({10, 0, 0});
  p->SetEulerAngles({0, 0, 90});
  Transform* c = Make("c");
  c->SetLocalPosition({1, 0, 0});
  c->SetParent(p, false);
  EXPECT_TRUE(Near(c->localPosition(), {1, 0, 0}));
  // The parent's 90° turn about z takes the local (1, 0, 0) to (0, 1, 0), and its position adds
  // (10, 0, 0). The child's own right axis turns the same way.
  EXPECT_TRUE(Near(c->position(), {10, 1, 0}));
  EXPECT_TRUE(Near(c->right(), {0, 1, 0}));
}

TEST_F(TransformTest, EulerAnglesReadBackThroughTheHierarchy) {
  struct Row {
    Vector3 parentEuler, localEuler, worldEuler;
  };
  // Angles read back between 0 and 360: 200 + 200 = 400 gives 40, and -30 gives 330.
  const Row rows[] = {
      {{0, 0, 30}, {0, 0, 15}, {0, 0, 45}},    {{0, 90, 0}, {0, 90, 0}, {0, 180, 0}},
      {{0, 0, 200}, {0, 0, 200}, {0, 0, 40}},  {{0, 0, 0}, {-30, 0, 0}, {330, 0, 0}},
      {{0, 0, 0}, {10, 20, 30}, {10, 20, 30}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << "parent " << r.parentEuler << " local " << r.localEuler);
    Transform* p = Make("p");
    p->SetEulerAngles(r.parentEuler);
    Transform* c = Make("c", p);
    c->SetLocalEulerAngles(r.localEuler);
    EXPECT_TRUE(Near(c->eulerAngles(), r.worldEuler, 1e-3f));
    // Writing world angles back gives the same local ones.
    c->SetEulerAngles(r.worldEuler);
    // Rotations are compared here instead of angles, because a local angle written as -30 may read
    // back as 330 and still be the same rotation.
    EXPECT_TRUE(SameRotation(c->localRotation(), Quaternion::Euler(r.localEuler)));
  }
}

TEST_F(TransformTest, OperationsTable) {
  struct Row {
    const char* name;
    std::function<void(Transform*)> op;
    Vector3 position, forward;
  };
  // Each row starts at (1, 0, 0) turned 90° about y (forward = +x, right = -z).
  const Row rows[] = {
      {"Translate in own axes",
       [](Transform* t) {
         // The object's own z axis points along world +x here, so two units forward take it from x
         // = 1 to x = 3.
         t->Translate({0, 0, 2});
       },
       {3, 0, 0},
       {1, 0, 0}},
      {"Translate in world axes",
       [](Transform* t) {
         t->Translate({0, 0, 2}, Space::World);
       },
       {1, 0, 2},
       {1, 0, 0}},
      {"Rotate in own axes",
       [](Transform* t) {
         t->Rotate({0, 90, 0});
       },
       {1, 0, 0},
       {0, 0, -1}},
      {"Rotate about a world axis",
       [](Transform* t) { t->Rotate(Vector3::forward(), 90, Space::World); },
       {1, 0, 0},
       {0, 1, 0}},
      {"RotateAround the origin",
       [](Transform* t) {
         // Both the position and the facing turn about the origin: 90° about y takes +x to -z, so
         // the position (1, 0, 0) and the forward axis both end at (0, 0, -1).
         t->RotateAround({0, 0, 0}, Vector3::up(), 90);
       },
       {0, 0, -1},
       {0, 0, -1}},
      {"LookAt a point", [](Transform* t) { t->LookAt(Vector3(1, 0, 5)); }, {1, 0, 0}, {0, 0, 1}},
      {"LookAt its own position changes nothing",
       [](Transform* t) { t->LookAt(Vector3(1, 0, 0)); },
       {1, 0, 0},
       {1, 0, 0}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Transform* t = Make("t");
    t->SetPosition({1, 0, 0});
    t->SetEulerAngles({0, 90, 0});
    // The expected values in the table hold only for this starting pose, so a wrong start ends the
    // test before the operation runs.
    ASSERT_TRUE(Near(t->forward(), {1, 0, 0}));
    r.op(t);
    EXPECT_TRUE(Near(t->position(), r.position));
    EXPECT_TRUE(Near(t->forward(), r.forward));
    // Whatever the operation did, the forward axis seen from the transform itself must be +z,
    // which ties the two direction conversions together.
    EXPECT_TRUE(Near(t->InverseTransformDirection(t->forward()), {0, 0, 1}));
  }
}

TEST_F(TransformTest, FindByPathAndSiblingOrder) {
  Transform* a = Make("A");
  Transform* b = Make("B", a);
  Transform* c = Make("C", b);
  Transform* b2 = Make("B2", a);
  Transform* b3 = Make("B3", a);
  c->gameObject()->SetActive(false);
  EXPECT_EQ(a->Find("B/C"), c) << "inactive children are found";
  EXPECT_EQ(a->Find("B"), b);
  EXPECT_EQ(a->Find("C"), nullptr) << "a name looks at children only";
  EXPECT_EQ(a->Find("B/Missing"), nullptr);
  EXPECT_EQ(GameObject::Find("C"), nullptr) << "GameObject::Find ignores inactive objects";
  EXPECT_EQ(GameObject::Find("/A/B"), b->gameObject());
  EXPECT_EQ(GameObject::Find("/B"), nullptr) << "an absolute path starts at a root";
  EXPECT_EQ(GameObject::Find("A/B"), b->gameObject());

  EXPECT_EQ(a->GetChild(0), b);
  EXPECT_EQ(a->GetChild(2), b3);
  // The order goes from B, B2, B3 to B3, B, B2, which puts B at index 1. The index 99 below is
  // then clamped to the last place, 2, giving B, B2, B3 again.
  b3->SetAsFirstSibling();
  EXPECT_EQ(a->GetChild(0), b3);
  EXPECT_EQ(b->GetSiblingIndex(), 1);
  b3->SetSiblingIndex(99);
  EXPECT_EQ(b3->GetSiblingIndex(), 2);
  EXPECT_EQ(a->GetChild(1), b2);
  LogCapture log;
  // Unlike SetSiblingIndex, GetChild does not clamp. With three children, index 3 is one past the
  // end and gives null and a warning.
  EXPECT_EQ(a->GetChild(3), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Warning, "GetChild"), 1);
  // Roots keep an order of their own.
  Transform* r2 = Make("R2");
  EXPECT_EQ(r2->GetSiblingIndex(), 1);
  r2->SetAsFirstSibling();
  EXPECT_EQ(rt().activeScene()->roots.front(), r2->gameObject());
}

// Renderers keep world boxes beside the change stamp they saw, so no two transforms may ever
// show one stamp, not even two that never moved.
TEST_F(TransformTest, ChangeStampsAreNeverShared) {
  Transform* a = Make("a");
  Transform* b = Make("b");
  Transform* child = Make("child", a);
  EXPECT_NE(a->changeStamp(), b->changeStamp());
  EXPECT_NE(child->changeStamp(), b->changeStamp());
  uint64_t before = child->changeStamp();
  a->SetPosition(Vector3(1, 0, 0));
  EXPECT_GT(child->changeStamp(), before) << "an ancestor's move grows it";
  // The parent and child may show the same stamp because a single write moved both. Before that
  // write, each had a stamp that differed from the unrelated b's.
  EXPECT_EQ(child->changeStamp(), a->changeStamp()) << "one change, one stamp for the moved subtree";
  EXPECT_LE(child->codeStamp(), child->changeStamp());
}

// Physics writes a body's pose silently several times a frame; descendants nobody looked at in
// between are not visited again. Whatever was looked at between two writes (a stamp, the world
// pose, a cleared hasChanged) must still see the second write, as must what nobody looked at.
TEST_F(TransformTest, SilentPoseWritesReachWhateverWasLookedAtBelow) {
  // Each value is one kind of read made between two silent writes. MiddleOnly reads the level
  // between, so the leaf stays unread while its parent is brought up to date.
  enum class Look { Nothing, ChangeStamp, CodeStamp, Position, ClearHasChanged, MiddleOnly };
  const Look looks[] = {Look::Nothing,  Look::ChangeStamp,     Look::CodeStamp,
                        Look::Position, Look::ClearHasChanged, Look::MiddleOnly};
  for (Look look : looks) {
    SCOPED_TRACE(::testing::Message() << "look " << static_cast<int>(look));
    Transform* body = Make("body");
    Transform* middle = Make("middle", body);
    Transform* leaf = Make("leaf", middle);
    middle->SetLocalPosition({0, 1, 0});
    leaf->SetLocalPosition({1, 0, 0});
    const uint64_t drawn = leaf->changeStamp();
    EXPECT_TRUE(Near(leaf->position(), {1, 1, 0}));
    const uint64_t code = leaf->codeStamp();

    body->SetWorldPoseSilently({10, 0, 0}, Quaternion::identity());
    // Only the ChangeStamp case replaces this with a newer stamp. In the other cases the second
    // write is compared with the stamp from before both writes.
    uint64_t seen = drawn;
    switch (look) {
      case Look::Nothing:
        break;
      case Look::ChangeStamp:
        seen = leaf->changeStamp();
        EXPECT_NE(seen, drawn);
        break;
      case Look::CodeStamp:
        // A silent write changes the change stamp but leaves the code stamp alone, so a reader can
        // tell moves made by code from those made by physics.
        EXPECT_EQ(leaf->codeStamp(), code);
        break;
      case Look::Position:
        EXPECT_TRUE(Near(leaf->position(), {11, 1, 0}));
        break;
      case Look::ClearHasChanged:
        EXPECT_TRUE(leaf->hasChanged());
        leaf->SetHasChanged(false);
        break;
      case Look::MiddleOnly:
        EXPECT_TRUE(Near(middle->position(), {10, 1, 0}));
        break;
    }
    body->SetWorldPoseSilently({20, 0, 0}, Quaternion::Euler({0, 0, 90}));
    // In the ClearHasChanged case the flag was reset after the first write, so only the second
    // write can have set it again.
    EXPECT_TRUE(leaf->hasChanged());
    EXPECT_NE(leaf->changeStamp(), seen) << "the second write went unseen";
    EXPECT_NE(leaf->changeStamp(), drawn);
    EXPECT_EQ(leaf->codeStamp(), code) << "a silent write moved the code stamp";
    // The body's 90° turn about z takes the middle's offset (0, 1, 0) to (-1, 0, 0), and the
    // leaf's offset (1, 1, 0) to (-1, 1, 0). Added to (20, 0, 0), they give (19, 0, 0) and (19, 1,
    // 0).
    EXPECT_TRUE(Near(middle->position(), {19, 0, 0}));
    EXPECT_TRUE(Near(leaf->position(), {19, 1, 0}));

    // A change by code after silent ones reaches every descendant, looked at or not.
    body->SetWorldPoseSilently({30, 0, 0}, Quaternion::identity());
    body->SetLocalScale({2, 2, 2});
    EXPECT_GT(leaf->codeStamp(), code);
    // An ordinary write gives both stamps the same value, and the scale of 2 doubles the leaf's
    // offset (1, 1, 0), which puts it at (32, 2, 0).
    EXPECT_EQ(leaf->codeStamp(), leaf->changeStamp());
    EXPECT_TRUE(Near(leaf->position(), {32, 2, 0}));
  }
}

// A silent write keeps the written transform's own stamp, which a reader may already hold, so
// a later write of its parent must still reach it (a body below a body, as a bike's wheel).
TEST_F(TransformTest, ASilentlyWrittenChildStillSeesItsParentsWrite) {
  Transform* frame = Make("frame");
  Transform* wheel = Make("wheel", frame);
  Transform* spoke = Make("spoke", wheel);
  spoke->SetLocalPosition({0, 1, 0});
  const uint64_t held = wheel->changeStamp();
  const uint64_t spokeHeld = spoke->changeStamp();
  wheel->SetWorldPoseSilently({1, 0, 0}, Quaternion::identity());
  // Comparing with the held stamp is not looking; the wheel still shows the one held.
  EXPECT_FALSE(wheel->changedSince(held));
  frame->SetWorldPoseSilently({5, 0, 0}, Quaternion::identity());
  EXPECT_TRUE(wheel->changedSince(held)) << "the parent's write went unseen";
  // A second parent write follows with only changedSince called in between. Since that call does
  // not count as a look, the change must remain visible without a fresh stamp having been read.
  frame->SetWorldPoseSilently({6, 0, 0}, Quaternion::identity());
  EXPECT_TRUE(wheel->changedSince(held));
  EXPECT_NE(wheel->changeStamp(), held);
  EXPECT_NE(spoke->changeStamp(), spokeHeld);
  // The wheel was placed at (1, 0, 0) while its parent stood at the origin, so that became its
  // local offset. With the frame at (6, 0, 0) the wheel is at x = 7, and the spoke one unit above
  // it.
  EXPECT_TRUE(Near(wheel->position(), {7, 0, 0}));
  EXPECT_TRUE(Near(spoke->position(), {7, 1, 0}));
  // A stamp kept again is seen again: the next write reaches it.
  const uint64_t kept = wheel->changeStamp();
  frame->SetWorldPoseSilently({8, 0, 0}, Quaternion::identity());
  EXPECT_TRUE(wheel->changedSince(kept));
}

TEST_F(TransformTest, ReparentingUnderADescendantIsRefused) {
  Transform* a = Make("A");
  Transform* b = Make("B", a);
  LogCapture log;
  // Accepting this would close a loop between A and B. The call leaves both parents as they were
  // and logs one warning.
  a->SetParent(b);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(b->parent(), a);
  EXPECT_EQ(log.Count(LogLevel::Warning, "descendant"), 1);
}

TEST_F(TransformTest, ASingularScaleGivesZeroOnTheCollapsedAxisAndNoNaN) {
  Transform* p = Make("flat");
  p->SetPosition({1, 0, 0});
  p->SetLocalScale({0, 1, 1});
  Transform* c = Make("child", p);
  // The parent's x scale is 0, so no local x can bring the child to world x = 5. Only the y
  // coordinate is checked for its value; the rest just has to be finite.
  c->SetPosition({5, 2, 0});
  EXPECT_TRUE(c->localPosition().IsFinite());
  EXPECT_TRUE(c->position().IsFinite());
  EXPECT_NEAR(c->position().y, 2, 1e-4f);
  // Subtracting the parent's position leaves (6, 3, 4). The x part would be divided by the zero
  // scale, so it is set to 0, while y and z come through unchanged.
  Vector3 local = p->InverseTransformPoint({7, 3, 4});
  EXPECT_TRUE(local.IsFinite());
  EXPECT_FLOAT_EQ(local.x, 0);
  EXPECT_NEAR(local.y, 3, 1e-4f);
  EXPECT_NEAR(local.z, 4, 1e-4f);
  c->SetParent(nullptr);
  EXPECT_TRUE(c->lossyScale().IsFinite());
  EXPECT_TRUE(c->position().IsFinite());
  Transform* n = Make("negative");
  // A negative scale is not singular: it mirrors the axis, and the point at x = 1 lands at x = -1.
  n->SetLocalScale({-1, 1, 1});
  EXPECT_TRUE(Near(n->TransformPoint({1, 0, 0}), {-1, 0, 0}));
}

TEST_F(TransformTest, BadWritesAreRejectedWithAWarning) {
  Transform* t = Make("t");
  t->SetPosition({1, 2, 3});
  t->SetEulerAngles({0, 0, 30});
  Quaternion before = t->rotation();
  LogCapture log;
  // A zero quaternion has no length to normalise by, and the next three writes carry a NaN or an
  // infinity. Each is refused whole with one warning, which makes 4, and the earlier pose stays.
  t->SetRotation(Quaternion(0, 0, 0, 0));
  t->SetLocalRotation(Quaternion(NAN, 0, 0, 1));
  t->SetPosition({NAN, 0, 0});
  t->SetLocalScale({INFINITY, 1, 1});
  EXPECT_EQ(log.Count(LogLevel::Warning, ""), 4);
  EXPECT_TRUE(SameRotation(t->rotation(), before));
  EXPECT_TRUE(Near(t->position(), {1, 2, 3}));
  EXPECT_TRUE(Near(t->localScale(), {1, 1, 1}));
  // Unnormalised rotations are stored normalised.
  t->SetRotation(Quaternion(0, 0, 2, 0));
  // The quaternion written has length 2 and is accepted, unlike the zero one, because dividing by
  // its length gives a valid rotation.
  EXPECT_NEAR(t->rotation().Norm(), 1.0f, 1e-5f);
}

}  // namespace
