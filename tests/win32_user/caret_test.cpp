// The caret: created hidden, shown and hidden by count, moved, blinking with the clock, kept
// out of the way of its window's painting, and gone with its window.
#include <gtest/gtest.h>

#include "control_helpers.h"

namespace {

class Carets : public ::testing::Test {
protected:
  void SetUp() override {
    test::FreshDesktop();
    top = test::MakeTop(WS_POPUP | WS_VISIBLE, {100, 100, 300, 200}, "Top");
    other = test::MakeChild(top, WS_VISIBLE, {150, 0, 200, 50});
    headless::PumpMessages();
  }
  void TearDown() override { SetCaretBlinkTime(530); }
  // The caret inverts the face colour the recorder class paints its windows with.
  bool Inverted(int x, int y) { return test::ClientPixel(top, x, y) == (face ^ 0xFFFFFF); }
  bool Plain(int x, int y) { return test::ClientPixel(top, x, y) == face; }
  HWND top, other;
  uint32_t face = test::SysRgb(COLOR_BTNFACE);
};

TEST_F(Carets, ShowingAndHidingAreCountedAndMovingRedraws) {
  ASSERT_TRUE(CreateCaret(top, nullptr, 0, 10));
  ASSERT_TRUE(SetCaretPos(20, 5));
  EXPECT_TRUE(Plain(20, 5)); // a new caret starts hidden
  EXPECT_TRUE(ShowCaret(top));
  EXPECT_TRUE(Inverted(20, 5));
  EXPECT_TRUE(Inverted(20, 14));
  EXPECT_TRUE(Plain(21, 5)); // width 0: one border wide
  EXPECT_TRUE(Plain(20, 15));

  EXPECT_FALSE(HideCaret(other)); // not its caret
  EXPECT_TRUE(HideCaret(top));
  EXPECT_TRUE(HideCaret(nullptr)); // the caret wherever it is
  EXPECT_TRUE(Plain(20, 5));
  EXPECT_FALSE(ShowCaret(top)); // still hidden once
  EXPECT_TRUE(Plain(20, 5));
  EXPECT_TRUE(ShowCaret(top));
  EXPECT_TRUE(Inverted(20, 5));

  SetCaretPos(40, 8);
  EXPECT_TRUE(Plain(20, 5));
  EXPECT_TRUE(Inverted(40, 8));
  POINT p{};
  EXPECT_TRUE(GetCaretPos(&p));
  EXPECT_EQ(p.x, 40);
  EXPECT_EQ(p.y, 8);

  // A new caret replaces the old one, wherever that was.
  ASSERT_TRUE(CreateCaret(other, nullptr, 3, 4));
  EXPECT_TRUE(Plain(40, 8));
  EXPECT_FALSE(ShowCaret(top));
  EXPECT_TRUE(DestroyCaret());
  EXPECT_FALSE(GetCaretPos(&p));
  EXPECT_FALSE(DestroyCaret());
}

TEST_F(Carets, BlinksWithTheClockAndStopsWhenHidden) {
  EXPECT_EQ(GetCaretBlinkTime(), 530u);
  CreateCaret(top, nullptr, 2, 10);
  SetCaretPos(30, 4);
  ShowCaret(top);
  struct Step {
    DWORD advance;
    bool on;
  } steps[] = {{529, true}, {1, false}, {529, false}, {1, true}, {530, false}};
  for (const Step& s : steps) {
    headless::AdvanceTime(s.advance);
    headless::PumpMessages();
    EXPECT_EQ(Inverted(31, 13), s.on) << headless::Now();
  }
  // Moving the caret shows it at once and starts the blink again.
  SetCaretPos(50, 4);
  EXPECT_TRUE(Inverted(50, 4));
  HideCaret(top);
  headless::AdvanceTime(2000);
  headless::PumpMessages();
  EXPECT_TRUE(Plain(50, 4));
  EXPECT_TRUE(Plain(30, 4));

  SetCaretBlinkTime(100);
  ShowCaret(top);
  headless::AdvanceTime(100);
  headless::PumpMessages();
  EXPECT_TRUE(Plain(50, 4));
}

TEST_F(Carets, PaintingUnderTheCaretLeavesItInvertedOnce) {
  CreateCaret(top, nullptr, 4, 10);
  SetCaretPos(10, 10);
  ShowCaret(top);
  for (int round = 0; round < 3; ++round) {
    InvalidateRect(top, nullptr, TRUE);
    headless::PumpMessages();
    EXPECT_TRUE(Inverted(12, 12)) << round;
  }
  // Only part of the caret repainted: still whole.
  RECT half{0, 0, 12, 50};
  InvalidateRect(top, &half, TRUE);
  headless::PumpMessages();
  EXPECT_TRUE(Inverted(11, 12));
  EXPECT_TRUE(Inverted(13, 12));
  DestroyCaret();
  EXPECT_TRUE(Plain(11, 12));
  EXPECT_TRUE(Plain(13, 12));
}

TEST_F(Carets, GoesWithItsWindow) {
  CreateCaret(other, nullptr, 1, 5);
  ShowCaret(other);
  DestroyWindow(other);
  POINT p;
  EXPECT_FALSE(GetCaretPos(&p));
  EXPECT_FALSE(ShowCaret(nullptr));
}

} // namespace
