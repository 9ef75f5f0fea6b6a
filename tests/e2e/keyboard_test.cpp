// The keyboard alone: Tab reaches the list, the arrows choose a test, the accelerator starts it.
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

TEST_F(E2eTest, TabArrowsAndAcceleratorStartATest) {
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
}

} // namespace
} // namespace e2e
