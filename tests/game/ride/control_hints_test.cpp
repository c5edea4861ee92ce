// The control set shown for the control mode, pressed buttons growing, and the hint overlay that
// plays once per run.
#include "engine/physics3d/collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/game_test_support.h"

namespace gametest {
namespace {

class ControlHintsTest : public GameTest {
 protected:
  // A control object under an inactive holder, so that its fields are set before it wakes.
  static JoyStickTest* Control(bool isJoystick, bool isNone) {
    GameObject* holder = GameObject::Create("Controls");
    holder->SetActive(false);
    GameObject* g = GameObject::Create("Control");
    g->transform()->SetParent(holder->transform());
    auto* c = g->AddComponent<JoyStickTest>();
    c->isJouStick = isJoystick;
    c->isNone = isNone;
    holder->SetActive(true);
    return c;
  }

  // The overlay with its four hints, each a renderer with two child sprites.
  Help* Overlay() {
    GameObject* root = GameObject::Create("Help");
    root->SetActive(false);
    auto* help = root->AddComponent<Help>();
    Handle<Transform> Help::*slots[] = {&Help::forwardbtn, &Help::backwardbtn, &Help::leftlean, &Help::rightlean};
    for (auto slot : slots) {
      GameObject* hint = GameObject::Create("Hint");
      hint->transform()->SetParent(root->transform());
      hint->AddComponent<SpriteRenderer>();
      for (const char* child : {"Arrow", "Label"}) {
        GameObject* c = GameObject::Create(child);
        c->transform()->SetParent(hint->transform());
        c->AddComponent<SpriteRenderer>();
      }
      help->*slot = hint->transform();
    }
    root->SetActive(true);
    return help;
  }
  // Alpha of a hint's own renderer and of each child sprite; -1 when they differ.
  static float Alpha(const Handle<Transform>& hint) {
    float a = hint->GetComponent<SpriteRenderer>()->material()->color.a;
    for (Transform* c : hint->children())
      if (c->GetComponent<SpriteRenderer>()->material()->color.a != a) return -1;
    return a;
  }
};

TEST_F(ControlHintsTest, ModeTableShowsOneControlSet) {
  struct Row {
    bool joystickMode, isJoystick, isNone, shown;
  };
  const Row rows[] = {
      {false, false, false, true}, {false, true, false, false}, {true, false, false, false},
      {true, true, false, true},   {false, true, true, true},   {true, false, true, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "joystick mode " << r.joystickMode << ", joystick control " << r.isJoystick
                                    << ", both sets " << r.isNone);
    JoyStickTest::joystickActivated = r.joystickMode;
    JoyStickTest* c = Control(r.isJoystick, r.isNone);
    EXPECT_EQ(c->gameObject()->activeSelf(), r.shown);
  }
}

TEST_F(ControlHintsTest, PressedButtonsGrowAndJoystickPartsDoNot) {
  JoyStickTest* button = Control(false, false);
  button->OnMouseDown();
  EXPECT_EQ(button->transform()->localScale(), Vector3(1.5f, 1.5f, 1.5f));
  button->OnMouseUp();
  EXPECT_EQ(button->transform()->localScale(), Vector3(1.3f, 1.3f, 1.3f));

  JoyStickTest::joystickActivated = true;
  JoyStickTest* stick = Control(true, false);
  stick->OnMouseDown();
  EXPECT_EQ(stick->transform()->localScale(), Vector3(1, 1, 1));
}

TEST_F(ControlHintsTest, PointerHitsSeesControlsThroughTheCameraThatDrawsThem) {
  GameObject* camObj = GameObject::Create("UICamera(Controls)");
  camObj->transform()->SetPosition(Vector3(0, -5000, 0));
  auto* cam = camObj->AddComponent<Camera>();
  cam->orthographic = true;
  cam->cullingMask = 1 << 12;
  auto control = [&](const char* name, int layer, Vector3 local) {
    GameObject* g = GameObject::Create(name);
    g->SetLayer(layer);
    g->transform()->SetPosition(Vector3(0, -5000, 0) + local);
    g->AddComponent<BoxCollider>()->SetSize(Vector3(2, 2, 0.2f));
    return g;
  };
  GameObject* throttle = control("ForwardInput", 12, Vector3(3, -2, 10));
  GameObject* elsewhere = control("Prop", 0, Vector3(-3, -2, 10));
  Frames();
  auto screen = [&](GameObject* g) { return Vector2(cam->WorldToScreenPoint(g->transform()->position())); };
  EXPECT_TRUE(JoyStickTest::PointerHits(throttle, screen(throttle)));
  EXPECT_FALSE(JoyStickTest::PointerHits(throttle, screen(elsewhere)));
  EXPECT_FALSE(JoyStickTest::PointerHits(elsewhere, screen(elsewhere)));  // not on the camera's layers
}

TEST_F(ControlHintsTest, HintsPlayInTurnOnceAndTheOverlayHidesAfterEightSeconds) {
  SetDelta(0.05);
  Help* help = Overlay();
  Frames();
  EXPECT_TRUE(Help::helpshown);
  EXPECT_EQ(Help::obj.Get(), help);
  for (auto h : {help->forwardbtn, help->backwardbtn, help->leftlean, help->rightlean}) EXPECT_EQ(Alpha(h), 0);

  constexpr float F = -2;  // fading at that moment: not checked
  struct Check {
    float at;        // seconds since the scene started
    float alpha[4];  // throttle, brake, lean back, lean forward
  };
  // Each fade starts 1 s + its delay after the start and lasts 0.5 s.
  const Check checks[] = {
      {1.1f, {0, 0, 0, 0}}, {1.8f, {1, 0, 0, 0}}, {3.6f, {0, F, 0, 0}}, {4.1f, {0, 1, 0, 0}},
      {5.6f, {0, 0, F, 0}}, {5.8f, {0, 0, 1, 0}}, {7.1f, {0, 0, 0, 1}}, {7.6f, {0, 0, 0, 1}},
  };
  const Handle<Transform> hints[] = {help->forwardbtn, help->backwardbtn, help->leftlean, help->rightlean};
  for (const Check& c : checks) {
    RunFor(c.at - Time::time());
    SCOPED_TRACE(testing::Message() << "at " << Time::time() << " s");
    for (int i = 0; i < 4; ++i)
      if (c.alpha[i] != F) {
        EXPECT_EQ(Alpha(hints[i]), c.alpha[i]) << "hint " << i;
      }
  }
  EXPECT_TRUE(help->gameObject()->activeSelf());
  RunFor(8.1f - Time::time());
  EXPECT_FALSE(help->gameObject()->activeSelf());

  // The next level of the run, and a retry, hide the overlay at once.
  Help* next = Overlay();
  Frames();
  EXPECT_FALSE(next->gameObject()->activeSelf());
}

TEST_F(ControlHintsTest, MultiplayerHidesTheOverlayWithoutUsingUpTheHints) {
  MenuSession::IsMultiPlayer = true;
  Help* help = Overlay();
  Frames();
  EXPECT_FALSE(help->gameObject()->activeSelf());
  EXPECT_FALSE(Help::helpshown);
}

TEST_F(ControlHintsTest, ATapHidesTheOverlayAndTheHintsStillToCome) {
  SetDelta(0.05);
  Help* help = Overlay();
  RunFor(2);
  help->OnMouseDown();
  EXPECT_FALSE(help->gameObject()->activeSelf());
  RunFor(7);
  for (auto h : {help->forwardbtn, help->backwardbtn, help->leftlean, help->rightlean})
    EXPECT_FALSE(h->gameObject()->activeInHierarchy());
}

}  // namespace
}  // namespace gametest
