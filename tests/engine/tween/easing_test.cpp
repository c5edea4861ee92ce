/*
 * Compares Easing::Evaluate with values worked out apart from it. Reference gives a curve
 * normalised to 0..1, and the first test stretches it over a start/end range and checks samples
 * inside it, while exact end points are checked directly. The second test pins plain sample
 * numbers, and the last one checks the lookup of a curve by name or by number. The loops cast
 * 0..kEaseTypeCount - 1 to EaseType, so the enum values have to be contiguous from zero.
 */
#include "engine/tween/easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace eng {
namespace {

// Reference curves written independently of the engine: normalised f(t) on 0..1 in double
// precision, in the textbook forms (the engine uses the start/end/value forms).
constexpr double kPi = 3.14159265358979323846;

// Four parabolas of equal steepness that meet at height 1 where t is 1/2.75, 2/2.75 and 2.5/2.75.
// For t = 0.5 the second arc applies: 7.5625 * (0.5 - 1.5/2.75)² + 0.75 = 0.765625.
double OutBounce(double t) {
  const double n = 7.5625, d = 2.75;
  // The value top is the arc's lowest point, reached at centre / d. Each centre lies midway
  // between the bounds of its arc, such as 2.25 between 2 and 2.5.
  auto arc = [&](double centre, double top) { return n * (t - centre / d) * (t - centre / d) + top; };
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) return arc(1.5, 0.75);
  if (t < 2.5 / d) return arc(2.25, 0.9375);
  return arc(2.625, 0.984375);
}

double Reference(EaseType e, double t) {
  // c4 and c5 set the elastic periods: 10t * c4 repeats every 0.3 of t, and 20t * c5 every 0.225.
  const double c1 = 1.70158, c2 = c1 * 1.525, c3 = c1 + 1, c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5;
  switch (e) {
    case EaseType::easeInQuad:
      return t * t;
    case EaseType::easeOutQuad:
      return 1 - (1 - t) * (1 - t);
    case EaseType::easeInOutQuad:
      return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
    case EaseType::easeInCubic:
      return t * t * t;
    case EaseType::easeOutCubic:
      return 1 - std::pow(1 - t, 3);
    case EaseType::easeInOutCubic:
      return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
    case EaseType::easeInQuart:
      return std::pow(t, 4);
    case EaseType::easeOutQuart:
      return 1 - std::pow(1 - t, 4);
    case EaseType::easeInOutQuart:
      return t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(-2 * t + 2, 4) / 2;
    case EaseType::easeInQuint:
      return std::pow(t, 5);
    case EaseType::easeOutQuint:
      return 1 - std::pow(1 - t, 5);
    case EaseType::easeInOutQuint:
      return t < 0.5 ? 16 * std::pow(t, 5) : 1 - std::pow(-2 * t + 2, 5) / 2;
    case EaseType::easeInSine:
      return 1 - std::cos(t * kPi / 2);
    case EaseType::easeOutSine:
      return std::sin(t * kPi / 2);
    case EaseType::easeInOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case EaseType::easeInExpo:
      // This form misses zero at the start: f(0) = 2^-10, about 0.00098. The test therefore
      // compares t = 0 and t = 1 with the range itself and calls Reference for inner samples.
      return std::pow(2, 10 * t - 10);
    case EaseType::easeOutExpo:
      return 1 - std::pow(2, -10 * t);
    case EaseType::easeInOutExpo:
      return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
    case EaseType::easeInCirc:
      return 1 - std::sqrt(1 - t * t);
    case EaseType::easeOutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case EaseType::easeInOutCirc:
      return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
    case EaseType::linear:
      return t;
    case EaseType::spring:
      // At t = 0.5 the sine term is about 0.721 * 0.218 = 0.157, so the result is (0.157 + 0.5) *
      // 1.6 = 1.051, the sample pinned in the second test.
      return (std::sin(t * kPi * (0.2 + 2.5 * t * t * t)) * std::pow(1 - t, 2.2) + t) * (1 + 1.2 * (1 - t));
    case EaseType::easeInBounce:
      return 1 - OutBounce(1 - t);
    case EaseType::easeOutBounce:
      return OutBounce(t);
    case EaseType::easeInOutBounce:
      return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case EaseType::easeInBack:
      return c3 * t * t * t - c1 * t * t;
    case EaseType::easeOutBack:
      return 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2);
    case EaseType::easeInOutBack:
      return t < 0.5 ? (std::pow(2 * t, 2) * ((c2 + 1) * 2 * t - c2)) / 2
                     : (std::pow(2 * t - 2, 2) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    case EaseType::easeInElastic:
      return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * c4);
    case EaseType::easeOutElastic:
      return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * c4) + 1;
    case EaseType::easeOutElasticDorsel:
      // The base 1.3 decays slowly, so the curve is still about 0.036 above its end as t nears 1.
      // Evaluate has to return the end value itself at t = 1.
      return 1 + std::pow(1.3, -10 * t) * std::sin((t - 0.075) * 2 * kPi / 0.3);
    case EaseType::easeInOutElastic:
      return t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * c5)) / 2
                     : (std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * c5)) / 2 + 1;
    case EaseType::punch:
      // Without a + 1 the curve swings around 0 and falls back to the start, hence the separate
      // expectation for punch at t = 1.
      return std::pow(2, -10 * t) * std::sin(t * 2 * kPi / 0.3);
  }
  // A value without a case ends up here. NaN fails the comparison in EXPECT_NEAR, so a newly added
  // curve cannot pass without a reference formula.
  return NAN;
}

TEST(Easing, EveryCurveMatchesItsFormulaAndEndPoints) {
  // A falling range as well as a rising one: the curves must run from start toward end either way.
  const struct { float start, end; } ranges[] = {{1.0f, 3.0f}, {10.0f, 0.0f}};
  for (int i = 0; i < kEaseTypeCount; ++i) {
    const EaseType e = static_cast<EaseType>(i);
    for (auto r : ranges) {
      SCOPED_TRACE(std::string(Easing::Name(e)) + " from " + std::to_string(r.start) + " to " + std::to_string(r.end));
      const float d = r.end - r.start;
      EXPECT_EQ(Easing::Evaluate(e, r.start, r.end, 0.0f), r.start);
      EXPECT_EQ(Easing::Evaluate(e, r.start, r.end, 1.0f), e == EaseType::punch ? r.start : r.end);
      // 0.3 and 0.8 lie in different halves of the in-out curves, and 0.5 is their joint, where
      // the test t < 0.5 selects the second half.
      for (double t : {0.3, 0.5, 0.8}) {
        const double expected = r.start + d * Reference(e, t);
        // The tolerance grows with the range: 4e-4 for 1..3 and 2e-3 for 10..0.
        EXPECT_NEAR(Easing::Evaluate(e, r.start, r.end, static_cast<float>(t)), expected, 2e-4 * std::fabs(d))
            << "t = " << t;
      }
    }
  }
}

TEST(Easing, CustomCurvesGiveTheirDocumentedSamples) {
  const struct {
    EaseType ease;
    float start, end, t, expected, tolerance;
  } cases[] = {
      {EaseType::easeOutElasticDorsel, 0, 1, 0.01f, 0.047f, 5e-4f},
      {EaseType::easeOutElasticDorsel, 0, 1, 0.15f, 1.6747f, 1e-4f},
      {EaseType::easeOutElasticDorsel, 0, 1, 0.3f, 0.5448f, 1e-4f},
      {EaseType::easeOutElasticDorsel, 0, 1, 0.45f, 1.3071f, 1e-4f},
      {EaseType::easeOutElasticDorsel, 0, 1, 0.999f, 1.035f, 5e-4f},
      {EaseType::easeOutElasticDorsel, 10, 0, 0.3f, 4.552f, 1e-3f},
      {EaseType::easeOutElasticDorsel, 2, 2, 0.37f, 2.0f, 0.0f},
      {EaseType::spring, 0, 1, 0.5f, 1.051f, 5e-4f},
  };
  for (auto c : cases) {
    SCOPED_TRACE(std::string(Easing::Name(c.ease)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(Easing::Evaluate(c.ease, c.start, c.end, c.t), c.expected, c.tolerance);
  }
}

TEST(Easing, NamesAndNumbersIdentifyTheSameCurves) {
  for (int i = 0; i < kEaseTypeCount; ++i) {
    EaseType byName = EaseType::linear, byNumber = EaseType::linear;
    ASSERT_TRUE(Easing::FromName(Easing::Name(static_cast<EaseType>(i)), byName)) << i;
    ASSERT_TRUE(Easing::FromNumber(i, byNumber));
    EXPECT_EQ(static_cast<int>(byName), i);
    EXPECT_EQ(static_cast<int>(byNumber), i);
  }
  const struct {
    const char* name;
    EaseType expected;
  } spelled[] = {{"EASEOUTBACK", EaseType::easeOutBack},
                 {"easeoutelasticdorsel", EaseType::easeOutElasticDorsel},
                 {"Linear", EaseType::linear},
                 {"easeincubic", EaseType::easeInCubic}};
  for (auto s : spelled) {
    // Starts as a curve that no row expects, so a lookup that leaves it alone is noticed.
    EaseType e = EaseType::punch;
    EXPECT_TRUE(Easing::FromName(s.name, e)) << s.name;
    EXPECT_EQ(e, s.expected) << s.name;
  }
  // Shared by the four failing lookups, none of which may write to it. 34 is the first number
  // after punch.
  EaseType untouched = EaseType::spring;
  EXPECT_FALSE(Easing::FromName("easeOutWobble", untouched));
  EXPECT_FALSE(Easing::FromName("", untouched));
  EXPECT_FALSE(Easing::FromNumber(34, untouched));
  EXPECT_FALSE(Easing::FromNumber(-1, untouched));
  EXPECT_EQ(untouched, EaseType::spring);
  // Tween arguments may give an ease as a number, so renumbering the enum would change which curve
  // such a call selects.
  EXPECT_EQ(static_cast<int>(EaseType::easeOutElasticDorsel), 31);
  EXPECT_EQ(static_cast<int>(EaseType::punch), 33);
}

}  // namespace
}  // namespace eng
