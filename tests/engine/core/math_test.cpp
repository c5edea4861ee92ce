#include "engine/core/math.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace eng {
namespace {

::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
  if ((a - b).magnitude() <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << ToString(a) << " vs " << ToString(b) << " (" << a.x - b.x << ", " << a.y - b.y
                                       << ", " << a.z - b.z << ")";
}

bool AllFinite(const Matrix4x4& m) {
  for (float f : m.m)
    if (!std::isfinite(f)) return false;
  return true;
}

float MaxDiff(const Matrix4x4& a, const Matrix4x4& b) {
  float d = 0;
  for (int i = 0; i < 16; ++i) d = std::fmax(d, std::fabs(a.m[i] - b.m[i]));
  return d;
}

// ---- axes and rotations ---------------------------------------------------------------------

TEST(MathAxes, PositiveRotationsFollowTheLeftHandedConvention) {
  EXPECT_TRUE(Near(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up()));
  EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 0) * Vector3::up(), Vector3::forward()));
  EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right()));
  // AngleAxis and Cross agree with the same sense.
  EXPECT_TRUE(Near(Quaternion::AngleAxis(90, Vector3::forward()) * Vector3::right(), Vector3::up()));
  EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
  EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::right(), Vector3::up(), Vector3::forward()), 90.0f);
  EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f);
  EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90.0f);
}

TEST(MathAxes, EulerAppliesZThenXThenY) {
  // +x: z turn takes it to +y, x turn to +z, y turn to +x. A different order would not land there.
  Quaternion q = Quaternion::Euler(90, 90, 90);
  EXPECT_TRUE(Near(q * Vector3::right(), Vector3::right()));
  Quaternion composed = Quaternion::AngleAxis(30, Vector3::up()) * Quaternion::AngleAxis(20, Vector3::right()) *
                        Quaternion::AngleAxis(10, Vector3::forward());
  EXPECT_EQ(Quaternion::Euler(20, 30, 10), composed);
}

struct EulerCase {
  Vector3 in;
  Vector3 expected;  // read-back value
};

TEST(MathEuler, RoundTripTable) {
  const EulerCase cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{30, 45, 60}, {30, 45, 60}},
      {{-30, -45, -60}, {330, 315, 300}},
      {{300, 10, 350}, {300, 10, 350}},
      {{0, 720.5f, 0}, {0, 0.5f, 0}},
      {{120, 0, 0}, {60, 180, 180}},  // x beyond 90 reads back through the other branch
      {{90, 30, 0}, {90, 30, 0}},     // gimbal: z reads 0
      {{90, 30, 40}, {90, 350, 0}},   // at x = +90 z folds into y as y - z
      {{270, 30, 40}, {270, 70, 0}},  // at x = -90 it folds in as y + z
      {{-90, 0, 0}, {270, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToString(c.in));
    Quaternion q = Quaternion::Euler(c.in);
    Vector3 e = q.eulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(e[i], 0.0f);
      EXPECT_LT(e[i], 360.0f);
      // Compare on the circle so 359.9999 and 0 agree.
      EXPECT_NEAR(Mathf::DeltaAngle(e[i], c.expected[i]), 0.0f, 2e-3f) << "axis " << i << " read " << e[i];
    }
    EXPECT_TRUE(e.x <= 90.0f || e.x >= 270.0f);
    EXPECT_EQ(Quaternion::Euler(e), q);  // the same rotation either way
  }
}

TEST(MathEuler, RoundTripOverAGrid) {
  for (float x = -80; x <= 80; x += 20)
    for (float y = 0; y < 360; y += 45)
      for (float z = 0; z < 360; z += 45) {
        Quaternion q = Quaternion::Euler(x, y, z);
        Vector3 e = q.eulerAngles();
        ASSERT_NEAR(Mathf::DeltaAngle(e.x, x), 0.0f, 1e-3f) << x << " " << y << " " << z;
        ASSERT_NEAR(Mathf::DeltaAngle(e.y, y), 0.0f, 1e-3f) << x << " " << y << " " << z;
        ASSERT_NEAR(Mathf::DeltaAngle(e.z, z), 0.0f, 1e-3f) << x << " " << y << " " << z;
      }
}

// One angle alone reads exactly what the full read gives on that axis: near and at gimbal lock,
// unnormalised, and degenerate quaternions, and a spread of turns about every axis.
TEST(MathEuler, OneAngleAloneMatchesTheFullReadBitForBit) {
  std::vector<Quaternion> qs = {Quaternion::identity(),
                                Quaternion(0, 0, 0, 0),
                                Quaternion(NAN, 0, 0, 1),
                                Quaternion(INFINITY, 0, 0, 1),
                                Quaternion(0.5f, 0.5f, 0.5f, 0.5f),
                                Quaternion(2, -1, 0.25f, 3),  // unnormalised
                                Quaternion::Euler(90, 30, 40),
                                Quaternion::Euler(270, 30, 40),
                                Quaternion::Euler(89.9999f, 10, 20),
                                Quaternion::Euler(-90, 0, 0)};
  for (float x = -170; x <= 180; x += 37.5f)
    for (float y = -170; y <= 180; y += 41.25f)
      for (float z = -170; z <= 180; z += 29.5f) qs.push_back(Quaternion::Euler(x, y, z));
  for (const Quaternion& q : qs) {
    const Vector3 e = q.eulerAngles();
    EXPECT_EQ(q.eulerAngleY(), e.y) << q.x << " " << q.y << " " << q.z << " " << q.w;
    EXPECT_EQ(q.eulerAngleZ(), e.z) << q.x << " " << q.y << " " << q.z << " " << q.w;
  }
}

TEST(MathQuaternion, ConstructionAndInterpolation) {
  Quaternion q = Quaternion::Euler(10, 70, -25);
  EXPECT_EQ(q, Quaternion(-q.x, -q.y, -q.z, -q.w));  // same rotation
  EXPECT_NE(q, Quaternion::identity());
  EXPECT_EQ(q * Quaternion::Inverse(q), Quaternion::identity());
  EXPECT_EQ(Quaternion::Inverse(Quaternion(0, 0, 0, 0)), Quaternion::identity());

  float deg;
  Vector3 axis;
  Quaternion::AngleAxis(135, Vector3(1, 2, -2)).ToAngleAxis(deg, axis);
  EXPECT_NEAR(deg, 135.0f, 1e-3f);
  EXPECT_TRUE(Near(axis, Vector3(1, 2, -2) / 3.0f));

  Quaternion look = Quaternion::LookRotation(Vector3(1, 0, 1), Vector3::up());
  EXPECT_TRUE(Near(look * Vector3::forward(), Vector3(1, 0, 1).normalized()));
  EXPECT_TRUE(Near(look * Vector3::up(), Vector3::up()));
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
  // Up parallel to forward still points forward where asked.
  EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::up(), Vector3::up()) * Vector3::forward(), Vector3::up()));

  EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3(0, 2, 0), Vector3(3, 0, 0)) * Vector3::up(), Vector3::right()));
  EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::right(), Vector3::left()) * Vector3::right(), Vector3::left()));

  Quaternion a = Quaternion::identity(), b = Quaternion::Euler(0, 90, 0);
  EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 0.5f)), 45.0f, 1e-3f);
  EXPECT_EQ(Quaternion::Slerp(a, b, 2.0f), b);  // clamped
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Lerp(a, b, 0.5f)), 45.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::Lerp(a, b, 0.3f).Norm(), 1.0f, 1e-6f);
  // Slerp takes the short way even when b is given with the opposite sign.
  Quaternion negB(-b.x, -b.y, -b.z, -b.w);
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, negB, 0.5f)), 45.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::RotateTowards(a, b, 30)), 30.0f, 1e-3f);
  EXPECT_EQ(Quaternion::RotateTowards(a, b, 200), b);

  EXPECT_EQ(Quaternion(0, 0, 0, 0).normalized(), Quaternion::identity());
  EXPECT_FALSE(Quaternion(NAN, 0, 0, 1).IsFinite());
}

// ---- vectors ----------------------------------------------------------------------------------

TEST(MathVector, NormalizeThresholdAndHelpers) {
  EXPECT_EQ(Vector3(9e-6f, 0, 0).normalized(), Vector3::zero());
  EXPECT_EQ(Vector3(2e-5f, 0, 0).normalized(), Vector3::right());
  EXPECT_EQ(Vector2(0, 3e-5f).normalized(), Vector2::up());
  EXPECT_EQ(Vector3(1, 2, 3) + Vector2(1, 1), Vector3(2, 3, 3));  // a Vector2 widens with z = 0
  EXPECT_EQ(Vector2(Vector3(1, 2, 3)), Vector2(1, 2));
  EXPECT_NE(Vector3(0, 0, 0), Vector3(0, 0, 1e-4f));
  EXPECT_EQ(Vector3(0, 0, 0), Vector3(0, 0, 9e-6f));  // squared distance below 1e-10
  EXPECT_NEAR(Vector3::Angle(Vector3::right(), Vector3(1, 1, 0)), 45.0f, 1e-4f);
  EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::right()), 0.0f);
  EXPECT_EQ(Vector3::Project(Vector3(3, 4, 5), Vector3(0, 2, 0)), Vector3(0, 4, 0));
  EXPECT_EQ(Vector3::ProjectOnPlane(Vector3(3, 4, 5), Vector3::up()), Vector3(3, 0, 5));
  EXPECT_EQ(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up()), Vector3(1, 1, 0));
  EXPECT_EQ(Vector3::Lerp(Vector3::zero(), Vector3::one(), 1.5f), Vector3::one());
  EXPECT_EQ(Vector3::LerpUnclamped(Vector3::zero(), Vector3::one(), 1.5f), Vector3::one() * 1.5f);
  EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), Vector3(10, 0, 0), 3), Vector3(3, 0, 0));
  EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), Vector3(1, 0, 0), 3), Vector3(1, 0, 0));
  EXPECT_EQ(Vector2::ClampMagnitude(Vector2(3, 4), 2.5f), Vector2(1.5f, 2));
  EXPECT_EQ(Vector2::Perpendicular(Vector2::right()), Vector2::up());
  EXPECT_TRUE(Near(Vector3::Slerp(Vector3::right(), Vector3::forward() * 3, 0.5f), Vector3(1, 0, 1).normalized() * 2));
}

TEST(MathVector, IsFiniteLooksAtEveryComponent) {
  const float big = 3.4e38f, tiny = 1e-45f;
  EXPECT_TRUE(Vector2(big, -big).IsFinite());
  EXPECT_TRUE(Vector3(-big, tiny, big).IsFinite());
  for (float bad : {NAN, INFINITY, -INFINITY}) {
    for (int i = 0; i < 3; ++i) {
      Vector3 v3(1, 2, 3);
      v3[i] = bad;
      EXPECT_FALSE(v3.IsFinite()) << "component " << i << " = " << bad;
      if (i == 2) continue;
      Vector2 v2(1, 2);
      v2[i] = bad;
      EXPECT_FALSE(v2.IsFinite()) << "component " << i << " = " << bad;
    }
  }
}

TEST(MathSmoothDamp, ConvergesWithoutOvershoot) {
  for (float dt : {1.0f / 60, 0.05f, 0.5f}) {
    SCOPED_TRACE(dt);
    float x = 0, v = 0;
    Vector3 p, pv;
    const Vector3 goal(10, -5, 2);
    float prev = x;
    for (int i = 0; i < 2000; ++i) {
      x = Mathf::SmoothDamp(x, 10, v, 0.3f, Mathf::Infinity, dt);
      p = Vector3::SmoothDamp(p, goal, pv, 0.3f, Mathf::Infinity, dt);
      ASSERT_LE(x, 10.0f);
      ASSERT_GE(x, prev);
      ASSERT_LE(Vector3::Dot(goal - p, goal), goal.sqrMagnitude() + 1e-3f);
      ASSERT_GE(Vector3::Dot(goal - p, goal), -1e-4f) << "passed the goal at step " << i;
      prev = x;
    }
    EXPECT_NEAR(x, 10.0f, 1e-3f);
    EXPECT_TRUE(Near(p, goal, 1e-3f));
  }
  // Arriving fast, or first moving away at speed: still no pass beyond the goal.
  for (float v0 : {50.0f, -50.0f}) {
    SCOPED_TRACE(v0);
    float x = 0, v = v0;
    Vector3 p, pv(0, v0, 0);
    for (int i = 0; i < 600; ++i) {
      x = Mathf::SmoothDamp(x, 1, v, 0.2f, Mathf::Infinity, 1.0f / 60);
      p = Vector3::SmoothDamp(p, Vector3::up(), pv, 0.2f, Mathf::Infinity, 1.0f / 60);
      ASSERT_LE(x, 1.0f) << "step " << i;
      ASSERT_LE(p.y, 1.0f) << "step " << i;
    }
    EXPECT_NEAR(x, 1.0f, 1e-3f);
    EXPECT_TRUE(Near(p, Vector3::up(), 1e-3f));
  }
  float v = 0;
  // maxSpeed bounds the step; deltaTime <= 0 leaves everything alone.
  float step = Mathf::SmoothDamp(0, 100, v, 1.0f, 2.0f, 0.1f);
  EXPECT_LE(step, 0.2f + 1e-4f);
  EXPECT_GT(step, 0.0f);
  float before = v;
  EXPECT_EQ(Mathf::SmoothDamp(3, 100, v, 1.0f, 2.0f, 0.0f), 3.0f);
  EXPECT_EQ(v, before);
  Vector3 vel(1, 1, 1);
  EXPECT_EQ(Vector3::SmoothDamp(Vector3::one(), Vector3::zero(), vel, 1, 10, -1), Vector3::one());
  EXPECT_EQ(vel, Vector3(1, 1, 1));
}

// ---- Mathf --------------------------------------------------------------------------------------

TEST(MathMathf, RoundsHalvesToEven) {
  const struct {
    float in, out;
  } cases[] = {
      {0.5f, 0},   {1.5f, 2},        {2.5f, 2},       {3.5f, 4},   {-0.5f, -0.0f}, {-1.5f, -2},
      {-2.5f, -2}, {0.49999997f, 0}, {2.5000002f, 3}, {-2.6f, -3}, {7, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(Mathf::Round(c.in), c.out);
    EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.out));
  }
  EXPECT_TRUE(std::signbit(Mathf::Round(-0.5f)));
  EXPECT_EQ(Mathf::RoundToInt(1e20f), 2147483647);
  EXPECT_EQ(Mathf::FloorToInt(-1e20f), -2147483647 - 1);
  EXPECT_EQ(Mathf::RoundToInt(NAN), 0);
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
  EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
}

TEST(MathMathf, RoundsToDecimalPlacesWithHalvesToEven) {
  const struct {
    float in;
    int digits;
    float out;
  } cases[] = {
      {1.3125f, 3, 1.312f},  // an exact half at the third place goes to the even 2
      {1.3135f, 3, 1.314f},  // the float lies just above the half
      {1.0625f, 3, 1.062f},
      {-1.3125f, 3, -1.312f},
      {1280.0f / 720.0f, 3, 1.778f},
      {1280.0f / 800.0f, 3, 1.6f},
      {2.5f, 0, 2},
      {3.5f, 0, 4},
      {0.125f, 2, 0.12f},
      {0.375f, 2, 0.38f},
      {7.0f, 3, 7.0f},
      {1.5f, -2, 2},      // digits below 0 count as 0
      {1e20f, 3, 1e20f},  // no fraction left to round
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in << " to " << c.digits);
    EXPECT_EQ(Mathf::Round(c.in, c.digits), c.out);
  }
  EXPECT_TRUE(std::isnan(Mathf::Round(NAN, 3)));
  EXPECT_EQ(Mathf::Round(INFINITY, 3), INFINITY);
}

TEST(MathMathf, ApproximatelyEdges) {
  const float tiny = Mathf::Epsilon;
  const struct {
    float a, b;
    bool equal;
  } cases[] = {
      {1.0f, 1.00000095f, true},  // 8 ulps: just inside the relative 1e-6
      {1.0f, 1.0000011f, false},  // 9 ulps: just outside
      {1000.0f, 1000.0009f, true}, {1000.0f, 1000.002f, false},
      {0.0f, 7 * tiny, true},  // absolute floor of 8 * FLT_TRUE_MIN
      {0.0f, 9 * tiny, false},     {-0.0f, 0.0f, true},
      {1e-30f, -1e-30f, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.equal) << c.a << " vs " << c.b;
    EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.equal) << c.b << " vs " << c.a;
  }
}

TEST(MathMathf, AngleAndWrapSamples) {
  const struct {
    float cur, target, delta;
  } deltas[] = {
      {10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, -180, 180}, {720, 45, 45}, {0, 190, -170},
  };
  for (const auto& c : deltas)
    EXPECT_NEAR(Mathf::DeltaAngle(c.cur, c.target), c.delta, 1e-4f) << c.cur << "->" << c.target;

  const struct {
    float t, len, repeat, pingpong;
  } waves[] = {
      {0, 3, 0, 0}, {2.5f, 3, 2.5f, 2.5f}, {3, 3, 0, 3}, {4, 3, 1, 2}, {7, 3, 1, 1}, {-1, 3, 2, 1}, {-4, 3, 2, 2},
  };
  for (const auto& c : waves) {
    EXPECT_NEAR(Mathf::Repeat(c.t, c.len), c.repeat, 1e-5f) << "Repeat " << c.t;
    EXPECT_NEAR(Mathf::PingPong(c.t, c.len), c.pingpong, 1e-5f) << "PingPong " << c.t;
  }
  EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
  EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f, 1e-4f);
  EXPECT_EQ(Mathf::MoveTowardsAngle(350, 10, 25), 10.0f);
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
  EXPECT_EQ(Mathf::Lerp(2, 4, 1.5f), 4.0f);
  EXPECT_EQ(Mathf::LerpUnclamped(2, 4, 1.5f), 5.0f);
  EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
  EXPECT_EQ(Mathf::InverseLerp(2, 2, 3), 0.0f);
  EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
  EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
  EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
  EXPECT_EQ(Mathf::Clamp(0.5f, 0, 1), 0.5f);  // mixed float/int picks the float form
  EXPECT_EQ(Mathf::Max(0.25, 0), 0.25f);
  EXPECT_TRUE(Mathf::IsPowerOfTwo(64));
  EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
  EXPECT_FALSE(Mathf::IsPowerOfTwo(96));
  EXPECT_EQ(Mathf::NextPowerOfTwo(65), 128);
  EXPECT_EQ(Mathf::NextPowerOfTwo(64), 64);
  EXPECT_EQ(Mathf::NextPowerOfTwo(0), 1);
}

// ---- geometry ------------------------------------------------------------------------------------

TEST(MathGeometry, RectContainsEdges) {
  const Rect r(10, 20, 30, 40);  // x 10..40, y 20..60
  const Rect flipped(40, 60, -30, -40);
  const struct {
    Vector2 p;
    bool inside;
  } cases[] = {
      {{10, 20}, true},     {{39.99f, 59.99f}, true}, {{40, 30}, false}, {{20, 60}, false},
      {{9.99f, 30}, false}, {{25, 19.99f}, false},    {{25, 40}, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(r.Contains(c.p), c.inside) << ToString(c.p);
    EXPECT_EQ(flipped.Contains(c.p), c.inside) << "flipped " << ToString(c.p);
  }
  EXPECT_EQ(Rect::MinMaxRect(10, 20, 40, 60), r);
  EXPECT_EQ(r.center(), Vector2(25, 40));
  EXPECT_TRUE(r.Overlaps(Rect(39, 59, 5, 5)));
  EXPECT_FALSE(r.Overlaps(Rect(40, 20, 5, 5)));  // touching edge only
  EXPECT_TRUE(r.Overlaps(Rect(45, 30, -10, 5)));
}

TEST(MathGeometry, BoundsAndRays) {
  Bounds b(Vector3(0, 0, 0), Vector3(2, 2, 2));
  b.Encapsulate(Vector3(3, 0, 0));
  EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
  EXPECT_EQ(b.max(), Vector3(3, 1, 1));
  EXPECT_EQ(b.center, Vector3(1, 0, 0));
  EXPECT_TRUE(b.Contains(Vector3(3, 1, 1)));
  EXPECT_FALSE(b.Contains(Vector3(3.01f, 0, 0)));

  Ray ray(Vector3(-5, 0, 0), Vector3(10, 0, 0));
  EXPECT_EQ(ray.direction, Vector3::right());
  EXPECT_EQ(ray.GetPoint(2), Vector3(-3, 0, 0));
  float d = -1;
  EXPECT_TRUE(b.IntersectRay(ray, &d));
  EXPECT_NEAR(d, 4.0f, 1e-5f);
  EXPECT_TRUE(b.IntersectRay(Ray(Vector3(0, 0, 0), Vector3(0, 1, 1)), &d));
  EXPECT_EQ(d, 0.0f);                                                      // starts inside
  EXPECT_FALSE(b.IntersectRay(Ray(Vector3(5, 0, 0), Vector3(1, 0, 0))));   // box behind
  EXPECT_FALSE(b.IntersectRay(Ray(Vector3(-5, 2, 0), Vector3(1, 0, 0))));  // parallel, outside
  EXPECT_TRUE(b.IntersectRay(Ray(Vector3(-5, -5, 0), Vector3(1, 1, 0)), &d));
  EXPECT_NEAR(d, std::sqrt(2.0f) * 4, 1e-4f);
}

// ---- matrices -------------------------------------------------------------------------------------

TEST(MathMatrix, InverseRoundTrip) {
  Rng rng(7);
  for (int i = 0; i < 50; ++i) {
    Vector3 pos = rng.insideUnitSphere() * 100;
    Quaternion rot = rng.rotationUniform();
    Vector3 scale(rng.Range(0.1f, 5), rng.Range(-5.0f, -0.1f), rng.Range(0.1f, 5));
    Matrix4x4 m = Matrix4x4::TRS(pos, rot, scale);
    EXPECT_LT(MaxDiff(m * m.inverse(), Matrix4x4::identity()), 1e-4f) << ToString(m);
    Vector3 p = rng.insideUnitSphere() * 10;
    EXPECT_TRUE(Near(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, 1e-3f));
  }
  Matrix4x4 proj = Matrix4x4::Perspective(60, 16.0f / 9, 0.3f, 1000);
  EXPECT_LT(MaxDiff(proj * proj.inverse(), Matrix4x4::identity()), 1e-4f);
  EXPECT_NEAR(proj.determinant() * proj.inverse().determinant(), 1.0f, 1e-3f);
  Matrix4x4 trs = Matrix4x4::TRS(Vector3(1, 2, 3), Quaternion::Euler(10, 20, 30), Vector3(2, 3, 4));
  EXPECT_NEAR(trs.determinant(), 24.0f, 1e-3f);
  EXPECT_EQ(trs.transpose().transpose(), trs);
  EXPECT_EQ(trs.rotation(), Quaternion::Euler(10, 20, 30));
  EXPECT_TRUE(Near(trs.lossyScale(), Vector3(2, 3, 4)));
  EXPECT_TRUE(Near(trs.MultiplyPoint3x4(Vector3::zero()), Vector3(1, 2, 3)));
  EXPECT_TRUE(Near(trs.MultiplyVector(Vector3::forward()), Quaternion::Euler(10, 20, 30) * Vector3(0, 0, 4)));
  // Column-major layout: translation sits in m[12..14].
  EXPECT_EQ(Matrix4x4::Translate(Vector3(5, 6, 7))(0, 3), 5.0f);
  EXPECT_EQ(Matrix4x4::Translate(Vector3(5, 6, 7)).m[13], 6.0f);
}

// The product as the plain loop sums it: four products per element, left to right from zero.
Matrix4x4 PlainProduct(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0.0f;
      for (int k = 0; k < 4; ++k) s += a.m[k * 4 + row] * b.m[c * 4 + k];
      r.m[c * 4 + row] = s;
    }
  return r;
}

// The product is the plain sum of four products per element, left to right from zero, in
// single precision: the same bits whichever way the machine computes it.
TEST(MathMatrix, ProductMatchesThePlainSumBitForBit) {
  Random::InitState(11);
  std::vector<Matrix4x4> ms = {
      Matrix4x4::identity(),
      Matrix4x4::TRS(Vector3(1e-3f, -7, 3e4f), Quaternion::Euler(10, -70, 33), Vector3(1e-4f, 3, -2)),
      Matrix4x4::Scale(Vector3(-0.0f, 1e30f, 1e-30f))};
  for (int i = 0; i < 20; ++i) {
    Matrix4x4 m;
    for (float& f : m.m) f = Random::Range(-1000.0f, 1000.0f) * (i % 3 == 0 ? 1e-6f : 1.0f);
    if (i % 5 == 0) m.m[i % 16] = -0.0f;
    ms.push_back(m);
  }
  for (const Matrix4x4& a : ms)
    for (const Matrix4x4& b : ms) {
      Matrix4x4 want = PlainProduct(a, b), got = a * b;
      for (int e = 0; e < 16; ++e) {
        uint32_t w, g;
        std::memcpy(&w, &want.m[e], 4);
        std::memcpy(&g, &got.m[e], 4);
        ASSERT_EQ(g, w) << "element " << e << ": " << got.m[e] << " vs " << want.m[e];
      }
    }
}

// The product for a right factor with the bottom row (0, 0, 0, 1), as transforms chain their TRS
// matrices, gives the bits of the plain sum: zeros of either sign from every term, a last column
// with an infinity or a NaN (whose products by zero are NaN), bottom rows with -0.
TEST(MathMatrix, AffineProductMatchesThePlainSumBitForBit) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  Random::InitState(23);
  std::vector<Matrix4x4> lefts = {
      Matrix4x4::identity(), Matrix4x4::TRS(Vector3(-1, -0.0f, 2), Quaternion::Euler(0, 0, 90), Vector3(-1, 1, -0.0f)),
      Matrix4x4::TRS(Vector3(1e-3f, -7, 3e4f), Quaternion::Euler(10, -70, 33), Vector3(1e-4f, 3, -2))};
  // Every product by a zero of b reads -0 and the last column is negative: the sums are all
  // zeros of both signs.
  Matrix4x4 negative;
  for (float& f : negative.m) f = -1.0f;
  lefts.push_back(negative);
  for (float special : {inf, -inf, nan, -0.0f, 1e38f}) {
    Matrix4x4 m = lefts[2];
    m.m[13] = special;
    lefts.push_back(m);
    m = lefts[2];
    m.m[15] = special;
    lefts.push_back(m);
  }
  for (int i = 0; i < 12; ++i) {
    Matrix4x4 m;
    for (float& f : m.m) f = Random::Range(-1000.0f, 1000.0f) * (i % 3 == 0 ? 1e-6f : 1.0f);
    if (i % 2 == 0) m.m[i % 16] = -0.0f;
    lefts.push_back(m);
  }
  std::vector<Matrix4x4> rights = {
      Matrix4x4::identity(), Matrix4x4::zero(),
      Matrix4x4::TRS(Vector3(0, -0.0f, 5), Quaternion::Euler(0, 180, 0), Vector3(2, -0.0f, 1)),
      Matrix4x4::TRS(Vector3(-3, 4e-7f, 0), Quaternion::Euler(33, 12, -80), Vector3(1, 1, 1))};
  rights[1].m[15] = 1.0f;
  Matrix4x4 signedZeros = rights[3];
  signedZeros.m[3] = signedZeros.m[7] = signedZeros.m[11] = -0.0f;
  signedZeros.m[0] = signedZeros.m[5] = -0.0f;
  rights.push_back(signedZeros);
  for (int i = 0; i < 8; ++i) {
    Matrix4x4 m = Matrix4x4::identity();
    for (int e : {0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14}) m.m[e] = Random::Range(-50.0f, 50.0f);
    if (i % 2 == 0) m.m[(i * 5) % 12] = -0.0f;
    rights.push_back(m);
  }
  for (const Matrix4x4& a : lefts)
    for (const Matrix4x4& b : rights) {
      Matrix4x4 want = PlainProduct(a, b), got;
      Matrix4x4::MultiplyAffine(a, b, got);
      for (int e = 0; e < 16; ++e) {
        uint32_t w, g;
        std::memcpy(&w, &want.m[e], 4);
        std::memcpy(&g, &got.m[e], 4);
        ASSERT_EQ(g, w) << "element " << e << ": " << got.m[e] << " vs " << want.m[e] << "\n"
                        << ToString(a) << "\n times\n"
                        << ToString(b);
      }
    }
}

TEST(MathMatrix, SingularScaleGivesZeroOnCollapsedAxisWithoutNaN) {
  Quaternion rot = Quaternion::Euler(0, 0, 30);
  Matrix4x4 m = Matrix4x4::TRS(Vector3(5, 1, 0), rot, Vector3(0, 2, 1));  // local x collapsed
  Matrix4x4 inv = m.inverse();
  ASSERT_TRUE(AllFinite(inv));
  // A world point maps back to local with x = 0 and the live axes intact.
  Vector3 local(7, 0.5f, -3);
  Vector3 back = inv.MultiplyPoint3x4(m.MultiplyPoint3x4(local));
  EXPECT_TRUE(Near(back, Vector3(0, 0.5f, -3), 1e-4f));
  // Off-plane world offsets along the collapsed direction are dropped, not amplified.
  Vector3 off = inv.MultiplyPoint3x4(Vector3(5, 1, 0) + rot * Vector3(100, 0, 0));
  EXPECT_TRUE(Near(off, Vector3::zero(), 1e-3f));
  // Moore-Penrose property on the linear part.
  EXPECT_LT(MaxDiff(m * inv * m, m), 1e-4f);

  EXPECT_TRUE(AllFinite(Matrix4x4::Scale(Vector3::zero()).inverse()));
  EXPECT_TRUE(AllFinite(Matrix4x4::zero().inverse()));
  Matrix4x4 projSingular = Matrix4x4::Perspective(60, 1, 1, 10);
  projSingular.SetColumn(1, Vector4());
  Matrix4x4 pinv = projSingular.inverse();
  ASSERT_TRUE(AllFinite(pinv));
  EXPECT_LT(MaxDiff(projSingular * pinv * projSingular, projSingular), 1e-4f);
}

TEST(MathMatrix, ProjectionsMapTheLeftHandedViewToGlClipSpace) {
  Matrix4x4 p = Matrix4x4::Perspective(90, 2, 1, 100);
  EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 0, 1)).z, -1.0f, 1e-5f);
  EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 0, 100)).z, 1.0f, 1e-5f);
  EXPECT_TRUE(Near(p.MultiplyPoint(Vector3(2, 1, 1)), Vector3(1, 1, -1)));  // corner of the near plane
  EXPECT_GT((p * Vector4(0, 0, 5, 1)).w, 0.0f);                             // in front of the camera
  {
    LogCapture log;
    EXPECT_EQ(Matrix4x4::Perspective(90, 0, 1, 100), Matrix4x4::identity());  // bad aspect
    EXPECT_EQ(log.Count(LogLevel::Error, "Perspective"), 1);
  }

  Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -3, 3, 0.5f, 10);
  EXPECT_TRUE(Near(o.MultiplyPoint(Vector3(4, -3, 0.5f)), Vector3(1, -1, -1)));
  EXPECT_TRUE(Near(o.MultiplyPoint(Vector3(0, 0, 10)), Vector3(0, 0, 1)));

  Matrix4x4 look = Matrix4x4::LookAt(Vector3(0, 0, -10), Vector3::zero(), Vector3::up());
  EXPECT_TRUE(Near(look.inverse().MultiplyPoint3x4(Vector3(0, 0, 0)), Vector3(0, 0, 10)));
}

// ---- colour ----------------------------------------------------------------------------------------

TEST(MathColor, PackingAndHex) {
  Color c;
  ASSERT_TRUE(Color::TryParseHex("#FF8000", c));
  EXPECT_EQ(c.ToRGBA8(), 0xFF8000FFu);
  ASSERT_TRUE(Color::TryParseHex("#0000ff80", c));
  EXPECT_EQ(c.ToRGBA8(), 0x0000FF80u);
  ASSERT_TRUE(Color::TryParseHex("f0a", c));
  EXPECT_EQ(c.ToRGBA8(), 0xFF00AAFFu);
  Color keep = Color::red();
  for (const char* bad : {"", "#", "#12345", "#GG0000", "#1234567", "# 12345"}) {
    EXPECT_FALSE(Color::TryParseHex(bad, keep)) << bad;
    EXPECT_EQ(keep, Color::red());
  }
  for (std::uint32_t v : {0x00000000u, 0x12345678u, 0xFFFFFFFFu, 0x80FF01FEu}) {
    Color x = Color::FromRGBA8(v >> 24, (v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    EXPECT_EQ(x.ToRGBA8(), v);
  }
  EXPECT_EQ(Color(2, -1, 0.5f, 1).ToRGBA8(), 0xFF0080FFu);  // clamped
  EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 2), Color::white());
  EXPECT_EQ(Color::white() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
  float h, s, v;
  Color::RGBToHSV(Color(0.2f, 0.6f, 0.4f), h, s, v);
  EXPECT_EQ(Color::HSVToRGB(h, s, v), Color(0.2f, 0.6f, 0.4f));
}

// ---- random -----------------------------------------------------------------------------------------

TEST(MathRandom, SeedReproducesTheSequence) {
  Rng a(12345), b(12345), c(12346);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    std::uint32_t va = a.NextUInt();
    ASSERT_EQ(va, b.NextUInt());
    differs |= va != c.NextUInt();
  }
  EXPECT_TRUE(differs);
  // The shared stream is an Rng and is reset by InitState.
  Random::InitState(99);
  float first = Random::value();
  int second = Random::Range(0, 1000);
  Random::InitState(99);
  EXPECT_EQ(Random::value(), first);
  EXPECT_EQ(Random::Range(0, 1000), second);
  Rng same(99);
  EXPECT_EQ(same.value(), first);
  Rng::State st = same.GetState();
  float next = same.value();
  same.SetState(st);
  EXPECT_EQ(same.value(), next);
}

TEST(MathRandom, RangeBoundsInEitherOrder) {
  Rng rng(1);
  std::set<int> up, down;
  for (int i = 0; i < 2000; ++i) {
    up.insert(rng.Range(2, 6));
    down.insert(rng.Range(6, 2));
  }
  EXPECT_EQ(up, (std::set<int>{2, 3, 4, 5}));
  EXPECT_EQ(down, (std::set<int>{3, 4, 5, 6}));
  EXPECT_EQ(rng.Range(7, 7), 7);
  int extreme = rng.Range(-2147483647 - 1, 2147483647);
  EXPECT_LT(extreme, 2147483647);
  for (int i = 0; i < 2000; ++i) {
    float f = rng.Range(1.5f, -0.5f);
    ASSERT_GE(f, -0.5f);
    ASSERT_LE(f, 1.5f);
    float v = rng.value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    ASSERT_LE(rng.insideUnitCircle().sqrMagnitude(), 1.0f + 1e-6f);
    ASSERT_LE(rng.insideUnitSphere().sqrMagnitude(), 1.0f + 1e-6f);
    ASSERT_NEAR(rng.onUnitSphere().magnitude(), 1.0f, 1e-5f);
  }
  EXPECT_EQ(rng.Range(3.0f, 3.0f), 3.0f);
}

// ---- invariant text ------------------------------------------------------------------------------------

class ScopedNumericLocale {
 public:
  ScopedNumericLocale() {
    const char* old = std::setlocale(LC_ALL, nullptr);
    saved_ = old ? old : "C";
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "ru_RU.UTF-8", "de_DE"}) {
      if (std::setlocale(LC_ALL, name)) {
        active_ = name;
        return;
      }
    }
  }
  ~ScopedNumericLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
  const std::string& active() const { return active_; }

 private:
  std::string saved_, active_;
};

void CheckInvariantText() {
  const struct {
    const char* text;
    bool ok;
    double value;
  } floats[] = {
      {"0.1", true, 0.1}, {"-2.5", true, -2.5}, {"+3", true, 3},    {"1e3", true, 1000}, {".5", true, 0.5},
      {"1,5", false, 0},  {" 1", false, 0},     {"1 ", false, 0},   {"", false, 0},      {"+", false, 0},
      {"+-1", false, 0},  {"0x10", false, 0},   {"1.5f", false, 0}, {"1e400", false, 0},
  };
  for (const auto& c : floats) {
    double d = -7;
    EXPECT_EQ(ParseDouble(c.text, d), c.ok) << c.text;
    EXPECT_EQ(d, c.ok ? c.value : -7.0) << c.text;
    float f = -7;
    EXPECT_EQ(ParseFloat(c.text, f), c.ok) << c.text;
    EXPECT_EQ(f, c.ok ? static_cast<float>(c.value) : -7.0f) << c.text;
  }
  float f = 0;
  EXPECT_FALSE(ParseFloat("1e39", f));
  EXPECT_TRUE(ParseFloat("Infinity", f));
  EXPECT_TRUE(std::isinf(f));

  int i = -7;
  EXPECT_TRUE(ParseInt("-42", i));
  EXPECT_EQ(i, -42);
  EXPECT_TRUE(ParseInt("+17", i));
  EXPECT_EQ(i, 17);
  for (const char* bad : {"1.0", "2147483648", "12a", "", " 3"}) {
    EXPECT_FALSE(ParseInt(bad, i)) << bad;
    EXPECT_EQ(i, 17);
  }

  EXPECT_EQ(FormatFloat(0.1f), "0.1");
  EXPECT_EQ(FormatFloat(1.0f), "1");
  EXPECT_EQ(FormatFloat(-2.5f), "-2.5");
  EXPECT_EQ(FormatFloat(1234567.0f), "1234567");
  EXPECT_EQ(FormatDouble(0.1), "0.1");
  EXPECT_EQ(FormatFloat(INFINITY), "Infinity");
  for (float v : {0.1f, 1.0f / 3.0f, 123456.789f, 1e-30f, -3.4e38f, 7e-45f}) {
    float back = 0;
    ASSERT_TRUE(ParseFloat(FormatFloat(v), back)) << FormatFloat(v);
    EXPECT_EQ(back, v) << FormatFloat(v);
  }
  EXPECT_EQ(FormatFixed(2.0 / 3.0, 2), "0.67");
  EXPECT_EQ(ToString(Vector3(0.735f, 0.664f, -0.5351f)), "(0.74, 0.66, -0.54)");
  EXPECT_EQ(ToString(Vector2(1, 2)), "(1.00, 2.00)");
  EXPECT_EQ(ToString(Color(0.976f, 0.89f, 0.725f, 1)), "RGBA(0.976, 0.890, 0.725, 1.000)");
  EXPECT_EQ(ToString(Quaternion::identity()), "(0.00, 0.00, 0.00, 1.00)");
}

TEST(MathInvariant, ParseAndFormatInTheCLocale) { CheckInvariantText(); }

TEST(MathInvariant, ParseAndFormatUnderACommaLocale) {
  ScopedNumericLocale locale;
  if (locale.active().empty()) GTEST_SKIP() << "no comma-decimal locale installed";
  char buf[16];
  std::snprintf(buf, sizeof buf, "%.1f", 1.5);
  ASSERT_STREQ(buf, "1,5") << "locale " << locale.active() << " does not use a decimal comma";
  CheckInvariantText();
}

}  // namespace
}  // namespace eng
