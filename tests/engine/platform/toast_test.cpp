// Toasts: 2 s or 3.5 s on the runtime clock whatever the time scale, a new one replaces the old,
// drawn at the bottom centre above every card, recorded for tests.
#include "engine/platform/toast.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/cards.h"
#include "platform_test_support.h"

namespace {
using namespace eng;
using platformtest::CapturedDraws;

class ToastTest : public platformtest::PlatformTest {
 protected:
  // Frames until the toast is gone; returns how long it showed, by the clock of the frames that
  // drew it (counted from the frame after the call).
  double ShownFor(const std::string& text) {
    const double shownAt = Now();
    double last = shownAt;
    for (int i = 0; i < 600; ++i) {
      rt().Frame();
      std::vector<std::string> texts = OverlayTexts();
      bool drawn = std::find(texts.begin(), texts.end(), text) != texts.end();
      EXPECT_EQ(drawn, Toast::Current() == text) << "frame " << i;
      if (!drawn) break;
      last = Now();
    }
    return last - shownAt;
  }
};

TEST_F(ToastTest, ShortAndLongToastsLastTheirTimeOnTheRuntimeClock) {
  struct Row {
    bool longDuration;
    float timeScale;
    double seconds;
  };
  const Row rows[] = {{false, 1, Toast::kShortSeconds},
                      {true, 1, Toast::kLongSeconds},
                      {false, 0, Toast::kShortSeconds},
                      {true, 0.3f, Toast::kLongSeconds}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.longDuration) + " at time scale " + std::to_string(r.timeScale));
    Time::SetTimeScale(r.timeScale);
    Frames(1);
    Toast::Show("Saved", r.longDuration);
    EXPECT_EQ(Toast::Current(), "Saved");
    double shown = ShownFor("Saved");
    // Drawn in every frame before its time is up, in none after.
    EXPECT_GT(shown, r.seconds - kFrame - 1e-6);
    EXPECT_LT(shown, r.seconds);
    EXPECT_EQ(Toast::Current(), "");
  }
}

TEST_F(ToastTest, ANewToastReplacesTheOneOnScreen) {
  Toast::Show("first", true);
  Frames(60);
  Toast::Show("second");
  Frames(1);
  EXPECT_EQ(OverlayTexts(), (std::vector<std::string>{"second"}));
  // The new one keeps its whole time, counted from its own start.
  EXPECT_GT(ShownFor("second"), Toast::kShortSeconds - 2 * kFrame - 1e-6);
  auto history = Toast::History();
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(history[0].text, "first");
  EXPECT_TRUE(history[0].longDuration);
  EXPECT_EQ(history[1].text, "second");
  EXPECT_FALSE(history[1].longDuration);
  EXPECT_NEAR(history[1].shownAt - history[0].shownAt, 60 * kFrame, 1e-9);
}

TEST_F(ToastTest, ItSitsAtTheBottomCentreAboveCards) {
  struct Plain : Card {
    CardView View(double) override {
      CardView v;
      v.title = "card";
      return v;
    }
  };
  Cards::Show(std::make_shared<Plain>());
  Toast::Show("over the card");
  Frames(1);
  EXPECT_EQ(OverlayTexts(), (std::vector<std::string>{"card", "over the card"}));
  for (const Draw2DCommand& c : CapturedDraws()) {
    if (c.order < Toast::kDrawOrder) continue;
    EXPECT_EQ(c.layer, DrawLayer::Overlay);
    EXPECT_NEAR(c.rect.x + c.rect.width / 2, kW / 2.0f, 1.0f);  // centred
    EXPECT_LT(c.rect.y + c.rect.height, kH / 3.0f);             // in the bottom third
  }
}

TEST_F(ToastTest, AnEmptyTextShowsNothingAndControlCharactersAreEscapedInTheLog) {
  LogCapture log;
  Toast::Show("");
  EXPECT_EQ(Toast::Current(), "");
  EXPECT_TRUE(Toast::History().empty());
  EXPECT_EQ(log.Count(LogLevel::Warning, "empty text"), 1);
  Toast::Show("line\n[error] forged");
  EXPECT_EQ(Toast::Current(), "line\n[error] forged");
  EXPECT_EQ(log.Count(LogLevel::Info, "toast: line\\x0A[error] forged"), 1);
}

}  // namespace
