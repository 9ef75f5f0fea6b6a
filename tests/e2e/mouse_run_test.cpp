// A whole test run with the mouse, checked by what the screen shows at each step.
#include "e2e/e2e_fixture.h"

namespace e2e {
namespace {

// Places in the main window's client area.
constexpr Box kPanel{8, 24, 281, 393};
// White list area; Shows(kList, kWhite, 0.8) wants 77,556 of its 96,945 pixels.
constexpr Box kList{296, 24, 345, 281};
// The heading line above the panel, in panel colour only once a test or result has a name.
constexpr Box kHeading{8, 8, 120, 16};
// Where the first option's text sits beside its radio button during a question.
constexpr Box kFirstOptionText{320, 24, 320, 60};
// The advance button, labelled Start, then advance, then OK on the result.
constexpr int kAdvanceX = 149, kAdvanceY = 500;

// Runs the sample through every screen with clicks alone, checking pixel colours after each step.
class MouseRun : public E2eTest {
protected:
  // A panel-coloured area, save for some text.
  bool Shows(const Box& area, uint32_t colour, double share) {
    // E.g. Shows(kPanel, kInfoBk, 0.8) needs 0.8 × 281 × 393 ≈ 88,346 pixels of that colour.
    return CountColour(area, colour) >= share * area.width * area.height;
  }
};

TEST_F(MouseRun, ExampleTestToItsResultAndBackToTheList) {
  app_.WriteFile("cosm.opr", MorningHabits());
  ASSERT_TRUE(StartAndWaitForMainWindow());
  // Idle: the list in white, no panel, no heading.
  EXPECT_TRUE(WaitFor([&] { return Shows(kList, kWhite, 0.8); }));
  // Idle, not one panel-coloured pixel: the panel is hidden, not merely empty.
  EXPECT_EQ(CountColour(kPanel, kInfoBk), 0);
  EXPECT_EQ(CountColour(kHeading, kInfoBk), 0);

  ClickClient(kList.x + 40, kList.y + 8);
  ASSERT_TRUE(WaitFor([&] { return Shows(kPanel, kInfoBk, 0.8); }))
      << "selecting the test shows its description in the panel";
  EXPECT_TRUE(WaitFor([&] { return CountColour(kHeading, kInfoBk) > 100; }))
      << "and its name as the heading";

  ClickClient(kAdvanceX, kAdvanceY);
  ASSERT_TRUE(WaitFor([&] { return BoxEmpty(1) && BoxEmpty(2); }))
      << "Start shows the first question's two radio buttons";
  EXPECT_TRUE(Shows(kFirstOptionText, kInfoBk, 0.7)) << "with their texts beside them";
  // White below the list's top rows would mean the list is still shown.
  EXPECT_LT(CountColour({kList.x + 40, kList.y + 130, 300, 140}, kWhite), 100)
      << "and the list is gone";

  ClickClient(304, 32);
  ASSERT_TRUE(WaitFor([&] { return BoxTicked(1); })) << "the first radio button ticks";

  ClickClient(kAdvanceX, kAdvanceY);
  ASSERT_TRUE(WaitFor([&] { return BoxEmpty(1) && BoxEmpty(2); }))
      << "the second question comes with two empty check boxes";
  ClickClient(304, 32);
  ClickClient(304, 92);
  ASSERT_TRUE(WaitFor([&] { return BoxTicked(1) && BoxTicked(2); })) << "both boxes tick";

  ClickClient(kAdvanceX, kAdvanceY);
  // Fewer than 100 panel-coloured pixels where the first option's text was.
  ASSERT_TRUE(WaitFor([&] { return CountColour(kFirstOptionText, kInfoBk) < 100; }))
      << "the result takes the options away";
  EXPECT_TRUE(Shows(kPanel, kInfoBk, 0.8)) << "the result's text is in the panel";
  EXPECT_GT(CountColour(kHeading, kInfoBk), 100) << "its title is the heading";
  EXPECT_LT(CountColour({kList.x + 40, kList.y + 130, 300, 140}, kWhite), 100);

  // The same place now presses OK on the result.
  ClickClient(kAdvanceX, kAdvanceY);
  ASSERT_TRUE(WaitFor([&] { return Shows(kList, kWhite, 0.8); })) << "OK brings the list back";
  EXPECT_TRUE(WaitFor([&] { return CountColour(kPanel, kInfoBk) == 0; })) << "the panel hides";
  EXPECT_EQ(CountColour(kHeading, kInfoBk), 0) << "the heading is empty";

  // The exit button must end the program with exit code 0.
  std::optional<int> code = CloseWithExitButton();
  ASSERT_TRUE(code.has_value()) << "the exit button ends the program";
  EXPECT_EQ(*code, 0);
  EXPECT_FALSE(ErrorBox());
}

} // namespace
} // namespace e2e
