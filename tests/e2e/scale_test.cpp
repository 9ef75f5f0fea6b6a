// On a large screen at ANKETA_SCALE=2 the program is shown at twice its size, centred, and
// the mouse works on what is shown: the buttons press where they appear.
#include <cstdlib>

#include "e2e/e2e_fixture.h"

namespace e2e {
namespace {

class Scaled : public E2eTest {
protected:
  Scaled() {
    screen_width_ = 2048;
    screen_height_ = 1536;
    scale_ = 2;
  }
};

TEST_F(Scaled, TheWindowIsTwiceTheSizeAndItsButtonsPressWhereTheyAppear) {
  app_.WriteFile("cosm.opr", MorningHabits());
  app_.SetEnv("ANKETA_SCALE", "2");
  ASSERT_TRUE(StartAndWaitForMainWindow());
  std::optional<TopWindow> main = MainWindow();
  ASSERT_TRUE(main);
  // The client area and a frame as wide all round, every part of it doubled.
  EXPECT_EQ(main->place.width % 2, 0);
  EXPECT_EQ(main->place.height % 2, 0);
  int frame_x = main->place.width / 2 - kClientWidth,
      frame_y = main->place.height / 2 - kClientHeight;
  EXPECT_EQ(frame_x, frame_y);
  EXPECT_GT(frame_x, 0);
  EXPECT_LE(frame_x, 8);
  EXPECT_LE(std::abs(main->place.x - (screen_width_ - main->place.width) / 2), 2) << "centred";
  EXPECT_LE(std::abs(main->place.y - (screen_height_ - main->place.height) / 2), 2);

  constexpr Box kHeading{8, 8, 120, 16};
  constexpr Box kFirstOptionText{320, 24, 320, 60};
  ClickClient(336, 32);
  ASSERT_TRUE(WaitFor([&] { return CountColour(kHeading, kInfoBk) > 400; }))
      << "a click on the list's first line picks the test: its name is the heading";
  ClickClient(149, 500);
  EXPECT_TRUE(WaitFor([&] { return CountColour(kFirstOptionText, kInfoBk) > 4 * 10000; }))
      << "Start pressed: the first question's options are shown";
  std::optional<int> code = CloseWithExitButton();
  ASSERT_TRUE(code.has_value()) << "the exit button closes the program";
  EXPECT_EQ(*code, 0);
}

} // namespace
} // namespace e2e
