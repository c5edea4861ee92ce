// The attention effects: Ping bobs its object along a local axis with the sine ease, back and
// forth; Pingpong pops its object in and pulses its scale with the slowly decaying elastic ease,
// a new pulse every second.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/easing.h"
#include "game/ride/Ping.h"
#include "game/ride/Pingpong.h"

namespace {

using namespace eng;

class AttentionTweensTest : public ::testing::Test {
 protected:
  void SetUp() override { Runtime::Create(RuntimeOptions{}); }
  void TearDown() override { Runtime::Destroy(); }
  struct Sample {
    float t;
    Vector3 position, scale;
    float alpha;
  };
  // Runs until `seconds` after the effect's start and records every frame.
  static std::vector<Sample> Record(GameObject* g, float seconds) {
    Runtime::Get().Frame();  // the effect starts
    const float t0 = Time::time();
    std::vector<Sample> out;
    auto* sprite = g->GetComponent<SpriteRenderer>();
    while (Time::time() - t0 < seconds) {
      Runtime::Get().Frame();
      out.push_back({Time::time() - t0, g->transform()->localPosition(), g->transform()->localScale(),
                     sprite ? sprite->GetTargetColor().a : 1});
    }
    return out;
  }
  static const Sample& At(const std::vector<Sample>& s, float t) {
    const Sample* best = &s.front();
    for (const Sample& x : s)
      if (std::fabs(x.t - t) < std::fabs(best->t - t)) best = &x;
    return *best;
  }
};

TEST_F(AttentionTweensTest, PingBobsBetweenItsStartAndItsValueOneWayPerTimeToFinish) {
  const struct {
    const char* axis;
    float value, time;
    int index;
  } cases[] = {{"y", 1, 1, 1}, {"x", -2, 0.5f, 0}, {"z", 3, 2, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.axis);
    TearDown();
    SetUp();
    GameObject* parent = GameObject::Create("Level");
    parent->transform()->SetPosition(Vector3(100, 50, 0));
    GameObject* arrow = GameObject::Create("Arrow");
    arrow->transform()->SetParent(parent->transform(), false);
    auto* ping = arrow->AddComponent<Ping>();
    ping->Axisname = c.axis;
    ping->Value = c.value;
    ping->Timetofinish = c.time;
    std::vector<Sample> s = Record(arrow, 4.2f * c.time);
    const float frameSlack = c.value * (1.0f / 60) / c.time * 1.6f;
    // Out with the sine ease, then the same curve backwards, for ever.
    const struct {
      float u;  // time in units of Timetofinish
      float along;
    } points[] = {{0.25f, std::sin(0.25f * 1.5707964f)},
                  {0.5f, std::sin(0.5f * 1.5707964f)},
                  {1, 1},
                  {1.25f, std::sin(0.75f * 1.5707964f)},
                  {1.5f, std::sin(0.5f * 1.5707964f)},
                  {2, 0},
                  {3, 1},
                  {4, 0}};
    for (const auto& p : points) {
      const Sample& x = At(s, p.u * c.time);
      EXPECT_NEAR(x.position[c.index], c.value * p.along, std::fabs(frameSlack) + 0.01f) << "at " << p.u;
      for (int other = 0; other < 3; ++other)
        if (other != c.index) {
          EXPECT_EQ(x.position[other], 0) << "only its own axis moves";
        }
    }
  }
}

TEST_F(AttentionTweensTest, PingpongPopsInThenPulsesForEver) {
  GameObject* sign = GameObject::Create("StartSign");
  auto* sprite = sign->AddComponent<SpriteRenderer>();
  sprite->SetTargetColor(Color(1, 1, 1, 0));
  sign->AddComponent<Pingpong>();
  std::vector<Sample> s = Record(sign, 6.2f);
  const float slack = 0.045f;  // a frame of the fastest change
  // Pop-in: linear to (-0.08, -0.04) with z kept, alpha to 1, in half a second.
  EXPECT_NEAR(At(s, 0.25f).scale.x, 1 - 1.08f * 0.5f, slack);
  EXPECT_NEAR(At(s, 0.25f).scale.y, 1 - 1.04f * 0.5f, slack);
  EXPECT_NEAR(At(s, 0.25f).alpha, 0.5f, slack);
  for (float t : {0.6f, 0.9f}) {
    EXPECT_NEAR(At(s, t).scale.x, -0.08f, 1e-4f);
    EXPECT_NEAR(At(s, t).scale.y, -0.04f, 1e-4f);
    EXPECT_EQ(At(s, t).scale.z, 1);
    EXPECT_EQ(At(s, t).alpha, 1);
  }
  // At 1 s the first pulse heads for 0 over 2 s with the elastic ease: its peak at 15 % of the way,
  // 0.3 s in, overshoots by 67 % of the range.
  auto pulse = [](float from, float to, float u) {
    return Easing::Evaluate(EaseType::easeOutElasticDorsel, from, to, u);
  };
  const Sample& peak = At(s, 1.3f);
  EXPECT_NEAR(peak.scale.x, pulse(-0.08f, 0, 0.15f), 0.004f);
  EXPECT_NEAR(peak.scale.x, 0.054f, 0.004f);
  EXPECT_NEAR(peak.scale.z, pulse(1, 0, 0.15f), 0.03f);
  // At 2 s the second pulse takes over towards (-0.02, -0.01, 0), from wherever the first got to;
  // at 3 s the first again, and so on: the scale never settles.
  const Sample& at2 = At(s, 2.0f);
  const Sample& second = At(s, 2.3f);
  EXPECT_NEAR(second.scale.x, pulse(at2.scale.x, -0.02f, 0.15f), 0.006f);
  const Sample& at3 = At(s, 3.0f);
  EXPECT_NEAR(At(s, 3.3f).scale.x, pulse(at3.scale.x, 0, 0.15f), 0.006f);
  float lo = 1, hi = -1;
  for (const Sample& x : s)
    if (x.t > 5 && x.t < 6) {
      lo = std::fmin(lo, x.scale.x);
      hi = std::fmax(hi, x.scale.x);
    }
  EXPECT_GT(hi - lo, 0.01f) << "still pulsing after five seconds";
  EXPECT_EQ(s.back().alpha, 1);
}

}  // namespace
