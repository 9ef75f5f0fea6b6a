// The keyboard alone: Tab reaches the list, the arrows choose a test, the accelerator starts
// it, Tab, Space and Enter answer and finish it.
#include <X11/keysym.h>

#include "e2e/e2e_fixture.h"

namespace e2e {
namespace {

std::string TwoTests() {
  std::string second = MorningHabits();
  second.replace(second.find("Morning habits"), 14, "Evening habits");
  second.replace(second.find("Two questions"), 13, "Some questions");
  return MorningHabits() + second;
}

TEST_F(E2eTest, TabArrowsAcceleratorsSpaceAndEnterCompleteATest) {
  app_.WriteFile("cosm.opr", TwoTests());
  ASSERT_TRUE(StartAndWaitForMainWindow());
  user_.MoveTo(ScreenX(150), ScreenY(450)); // keys go to the window under the pointer
  const Box kPanelText{8, 24, 281, 20};
  auto panel_text = [&] {
    return user_.Grab(
        {ScreenX(kPanelText.x), ScreenY(kPanelText.y), kPanelText.width, kPanelText.height});
  };

  user_.Tap(XK_Tab);
  user_.Tap(XK_Down);
  ASSERT_TRUE(WaitFor([&] {
    return CountColour({8, 24, 281, 393}, kInfoBk) > 100000;
  })) << "Down in the list selects the first test and shows its description";
  std::vector<uint32_t> first = panel_text();

  user_.Tap(XK_Down);
  ASSERT_TRUE(WaitFor([&] { return panel_text() != first; })) << "the second test's description";
  user_.Tap(XK_Up);
  ASSERT_TRUE(WaitFor([&] { return panel_text() == first; })) << "back to the first";

  user_.Tap(XK_s, /*alt=*/true);
  EXPECT_TRUE(WaitFor([&] {
    return CountColour({299, 30, 5, 4}, kWhite) == 20 && CountColour({299, 90, 5, 4}, kWhite) == 20;
  })) << "Alt+S starts the test: the first question's two empty radio buttons";
  EXPECT_LT(CountColour({336, 154, 300, 140}, kWhite), 100) << "the list has made way";

  auto middle = [](int slot) { return Box{299, 30 + 60 * (slot - 1), 5, 4}; };
  auto box_empty = [&](int slot) { return CountColour(middle(slot), kWhite) == 20; };
  auto box_ticked = [&](int slot) { return CountColour(middle(slot), 0) > 4; };
  std::vector<uint32_t> first_question = panel_text();
  // Alt+S left the focus on the button it pressed, now the advance button: Enter presses it
  // (the question left unanswered scores 0).
  user_.Tap(XK_Return);
  ASSERT_TRUE(WaitFor([&] { return panel_text() != first_question; }))
      << "Enter on the advance button shows the second question";
  ASSERT_TRUE(WaitFor([&] { return box_empty(1) && box_empty(2); })) << "with two empty boxes";
  // Past the exit button and the sound box to the two check boxes, Space ticking each.
  for (int i = 0; i < 3; ++i)
    user_.Tap(XK_Tab);
  user_.Tap(XK_space);
  user_.Tap(XK_Tab);
  user_.Tap(XK_space);
  ASSERT_TRUE(WaitFor([&] { return box_ticked(1) && box_ticked(2); })) << "Space ticks both";
  user_.Tap(XK_Tab); // round to the advance button again
  user_.Tap(XK_Return);
  ASSERT_TRUE(WaitFor([&] {
    return CountColour({320, 24, 320, 60}, kInfoBk) < 100;
  })) << "the result takes the options away";
  EXPECT_GT(CountColour({8, 8, 120, 16}, kInfoBk), 100) << "its title is the heading";
  user_.Tap(XK_o, /*alt=*/true);
  EXPECT_TRUE(WaitFor([&] {
    return CountColour({336, 154, 300, 140}, kWhite) > 30000;
  })) << "Alt+O acknowledges the result and the list is back";
  EXPECT_FALSE(ErrorBox());
}

} // namespace
} // namespace e2e
