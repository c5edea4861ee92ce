// The 3D components read from a scene file by their registered names: every field, records,
// enums by name and references between objects.
#include <nlohmann/json.hpp>

#include "engine/core/scene_loader.h"
#include "physics3d_test_support.h"

namespace phys3d_test {
namespace {

// Loads one JSON scene with BuildSceneObjects, activates its roots, then finds the objects by name
// and compares what the components' getters return with the literals in the JSON. Each expectation
// repeats a number from the scene text, so the two have to be changed together. The wheel and the
// hinge are also compared with the Bike's body, which checks links between objects and not just
// values. The closing raycast goes through the physics world, so it shows that the track mesh is
// really there to be hit.
const char* kScene = R"({"format": 1, "objects": [
  {"name": "Bike", "layer": 8, "components": [
    {"type": "Rigidbody", "fields": {"mass": 150, "drag": 0.1, "angularDrag": 2, "useGravity": false,
      "isKinematic": true, "constraints": "FreezeRotation", "centerOfMass": [0, -0.5, 0],
      "maxAngularVelocity": 30, "interpolation": "Interpolate"}},
    {"type": "BoxCollider", "fields": {"center": [0, 0.5, 0], "size": [2, 1, 0.5], "friction": 0.3,
      "bounciness": 0.2, "isTrigger": false}}],
   "children": [
    {"name": "Wheel", "transform": {"position": [0.8, -0.3, 0]}, "components": [
      {"type": "WheelCollider", "fields": {"center": [0, 0.1, 0], "radius": 0.4, "suspensionDistance": 0.2,
        "suspensionSpring": {"spring": 20000, "damper": 2000, "targetPosition": 0.7}, "mass": 12,
        "forwardFriction": {"extremumSlip": 0.3, "extremumValue": 1.2, "asymptoteSlip": 0.9,
          "asymptoteValue": 0.6, "stiffness": 2},
        "sidewaysFriction": {"stiffness": 0.5}, "motorTorque": 5, "brakeTorque": 1, "steerAngle": 10}}]}]},
  {"name": "Rider", "transform": {"position": [0, 2, 0]}, "components": [
    {"type": "Rigidbody"},
    {"type": "CapsuleCollider", "fields": {"center": [0, 0.1, 0], "radius": 0.2, "height": 1.5, "direction": 2}},
    {"type": "HingeJoint", "fields": {"connectedBody": {"ref": "/Bike"}, "anchor": [0, 1, 0], "axis": [0, 0, 1],
      "autoConfigureConnectedAnchor": false, "connectedAnchor": [0, 2, 0], "enableCollision": true,
      "useLimits": true, "limits": {"min": -30, "max": 30, "bounciness": 0.1},
      "useSpring": true, "spring": {"spring": 4, "damper": 1, "targetPosition": 5},
      "useMotor": true, "motor": {"targetVelocity": 10, "force": 5, "freeSpin": true}}},
    {"type": "ConfigurableJoint", "fields": {"secondaryAxis": [0, 0, 1], "xMotion": "Locked", "yMotion": "Limited",
      "zMotion": "Free", "angularXMotion": "Limited", "angularYMotion": "Locked", "angularZMotion": "Free",
      "linearLimit": {"limit": 0.3}, "linearLimitSpring": {"spring": 5, "damper": 1},
      "lowAngularXLimit": {"limit": -10}, "highAngularXLimit": {"limit": 20}, "angularXLimitSpring": {"spring": 3},
      "angularYLimit": {"limit": 15}, "angularZLimit": {"limit": 25}, "angularYZLimitSpring": {"damper": 2}}}]},
  {"name": "Sensor", "components": [{"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 2}}]},
  {"name": "Track", "components": [{"type": "MeshCollider", "fields": {"convex": false,
    "vertices": [[-5, 0, -5], [-5, 0, 5], [5, 0, 5]], "triangles": [0, 1, 2]}}]}
]})";

TEST_F(Physics3DTest, SceneFilesSetEveryFieldByName) {
  LoadResult r =
      BuildSceneObjects("physics3d_fields.json", nlohmann::json::parse(kScene), Runtime::Get().activeScene());
  // A failed load stops the test here, before any lookup uses objects that were not built. The
  // empty check is needed because front() on an empty vector is undefined.
  ASSERT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors.front());
  ActivateLoaded(r.roots);

  // This pointer is kept for the whole test: the wheel's attached body and the hinge's connected
  // body must both be this same component.
  auto* bike = GameObject::Find("Bike")->GetComponent<Rigidbody>();
  EXPECT_FLOAT_EQ(bike->mass(), 150);
  EXPECT_FLOAT_EQ(bike->drag(), 0.1f);
  EXPECT_FLOAT_EQ(bike->angularDrag(), 2);
  EXPECT_FALSE(bike->useGravity());
  EXPECT_TRUE(bike->isKinematic());
  // The scene has no freezeRotation field. The flag has to follow from the constraints entry,
  // given by the name FreezeRotation.
  EXPECT_TRUE(bike->freezeRotation());
  EXPECT_EQ(bike->centerOfMass(), Vector3(0, -0.5f, 0));
  EXPECT_FLOAT_EQ(bike->maxAngularVelocity(), 30);
  EXPECT_EQ(bike->interpolation(), RigidbodyInterpolation::Interpolate);
  auto* box = bike->GetComponent<BoxCollider>();
  EXPECT_EQ(box->center(), Vector3(0, 0.5f, 0));
  EXPECT_EQ(box->size(), Vector3(2, 1, 0.5f));
  EXPECT_FLOAT_EQ(box->friction(), 0.3f);
  EXPECT_FLOAT_EQ(box->bounciness(), 0.2f);

  // The path goes from parent to child, so this lookup also shows that the children list was built
  // under Bike.
  auto* wheel = GameObject::Find("Bike/Wheel")->GetComponent<WheelCollider>();
  EXPECT_EQ(wheel->center(), Vector3(0, 0.1f, 0));
  EXPECT_FLOAT_EQ(wheel->radius(), 0.4f);
  EXPECT_FLOAT_EQ(wheel->suspensionDistance(), 0.2f);
  EXPECT_FLOAT_EQ(wheel->suspensionSpring().targetPosition, 0.7f);
  EXPECT_FLOAT_EQ(wheel->mass(), 12);
  EXPECT_FLOAT_EQ(wheel->forwardFriction().asymptoteValue, 0.6f);
  EXPECT_FLOAT_EQ(wheel->forwardFriction().stiffness, 2);
  // Both friction records have the same shape but different stiffness, 2 forward and 0.5 sideways,
  // so swapping them would fail.
  EXPECT_FLOAT_EQ(wheel->sidewaysFriction().stiffness, 0.5f);
  EXPECT_FLOAT_EQ(wheel->sidewaysFriction().extremumSlip, 0.2f);  // unset entries keep their defaults
  EXPECT_FLOAT_EQ(wheel->motorTorque(), 5);
  EXPECT_FLOAT_EQ(wheel->brakeTorque(), 1);
  EXPECT_FLOAT_EQ(wheel->steerAngle(), 10);
  // The Wheel has no Rigidbody entry of its own; the body it reports is the one on its parent.
  EXPECT_EQ(wheel->attachedRigidbody(), bike);

  // Rider's Rigidbody entry has no fields key at all, and the load still has to succeed.
  GameObject* rider = GameObject::Find("Rider");
  auto* cap = rider->GetComponent<CapsuleCollider>();
  EXPECT_FLOAT_EQ(cap->radius(), 0.2f);
  EXPECT_FLOAT_EQ(cap->height(), 1.5f);
  EXPECT_EQ(cap->direction(), 2);
  auto* hinge = rider->GetComponent<HingeJoint>();
  // The reference names only the object, "/Bike", and must resolve to the Rigidbody on it, since
  // that is what the joint field holds.
  EXPECT_EQ(hinge->connectedBody(), bike);
  EXPECT_EQ(hinge->anchor(), Vector3(0, 1, 0));
  EXPECT_EQ(hinge->axis(), Vector3(0, 0, 1));
  EXPECT_FALSE(hinge->autoConfigureConnectedAnchor());
  // Rider stands at y 2 and the hinge's own anchor is 1 above that, so a connected anchor derived
  // from it would be at y 3. Reading back 2 shows that the written value was kept.
  EXPECT_EQ(hinge->connectedAnchor(), Vector3(0, 2, 0));
  EXPECT_TRUE(hinge->enableCollision());
  EXPECT_TRUE(hinge->useLimits());
  EXPECT_FLOAT_EQ(hinge->limits().max, 30);
  EXPECT_TRUE(hinge->useSpring());
  EXPECT_FLOAT_EQ(hinge->spring().targetPosition, 5);
  EXPECT_TRUE(hinge->useMotor());
  EXPECT_TRUE(hinge->motor().freeSpin);
  // Not a field of the scene: the joint must have been created by loading and activation, as no
  // physics step runs in this test.
  EXPECT_TRUE(hinge->isBuilt());
  auto* cj = rider->GetComponent<ConfigurableJoint>();
  EXPECT_EQ(cj->secondaryAxis(), Vector3(0, 0, 1));
  // The three motion names appear twice each, in a different order for the linear and the angular
  // axes, so mixed-up axes give a mismatch.
  EXPECT_EQ(cj->xMotion(), ConfigurableJointMotion::Locked);
  EXPECT_EQ(cj->yMotion(), ConfigurableJointMotion::Limited);
  EXPECT_EQ(cj->zMotion(), ConfigurableJointMotion::Free);
  EXPECT_EQ(cj->angularXMotion(), ConfigurableJointMotion::Limited);
  EXPECT_EQ(cj->angularYMotion(), ConfigurableJointMotion::Locked);
  EXPECT_EQ(cj->angularZMotion(), ConfigurableJointMotion::Free);
  EXPECT_FLOAT_EQ(cj->linearLimit().limit, 0.3f);
  EXPECT_FLOAT_EQ(cj->linearLimitSpring().spring, 5);
  // The low limit is negative and the high one positive; the sign must survive loading.
  EXPECT_FLOAT_EQ(cj->lowAngularXLimit().limit, -10);
  EXPECT_FLOAT_EQ(cj->highAngularXLimit().limit, 20);
  EXPECT_FLOAT_EQ(cj->angularXLimitSpring().spring, 3);
  EXPECT_FLOAT_EQ(cj->angularYLimit().limit, 15);
  EXPECT_FLOAT_EQ(cj->angularZLimit().limit, 25);
  // This record sets only damper, while the X spring above sets only spring, so each entry must be
  // readable without the other.
  EXPECT_FLOAT_EQ(cj->angularYZLimitSpring().damper, 2);

  EXPECT_TRUE(GameObject::Find("Sensor")->GetComponent<SphereCollider>()->isTrigger());
  auto* track = GameObject::Find("Track")->GetComponent<MeshCollider>();
  // Counts indices, not triangles: [0, 1, 2] is one triangle and gives 3.
  EXPECT_EQ(track->triangles().size(), 3u);
  // The loaded track is in the world.
  RaycastHit hit;
  // The triangle covers the points with x from -5, z up to 5 and z not below x. The ray goes down
  // at x -4, z 3, which is inside it and 5 units from the origin, clear of the Sensor's sphere of
  // radius 2 and of the Bike's box.
  ASSERT_TRUE(Physics::Raycast(Vector3(-4, 3, 3), Vector3(0, -1, 0), hit));
  EXPECT_EQ(hit.collider, track);
}

}  // namespace
}  // namespace phys3d_test
