// The window has no title bar: it is moved by dragging its background, not its controls.
#include "e2e/e2e_fixture.h"

namespace e2e {
namespace {

TEST_F(E2eTest, DraggingTheBackgroundMovesTheWindowDraggingTheListDoesNot) {
  app_.WriteFile("cosm.opr", MorningHabits());
  ASSERT_TRUE(StartAndWaitForMainWindow());
  std::optional<TopWindow> before = MainWindow();
  ASSERT_TRUE(before);

  // On the list: the press selects, the window stays.
  user_.Drag(ScreenX(400), ScreenY(150), ScreenX(400) - 70, ScreenY(150) + 50);
  auto moved = [&] {
    std::optional<TopWindow> now = MainWindow();
    return !now || now->place.x != before->place.x || now->place.y != before->place.y;
  };
  EXPECT_FALSE(WaitFor(moved, 400)) << "a drag on the list moved the window";

  // On the paper between the panel and the buttons.
  user_.Drag(ScreenX(150), ScreenY(450), ScreenX(150) - 70, ScreenY(450) + 50);
  EXPECT_TRUE(WaitFor([&] {
    std::optional<TopWindow> now = MainWindow();
    return now && now->place.x == before->place.x - 70 && now->place.y == before->place.y + 50;
  })) << "the window follows the mouse";

  // It still works where it now is.
  ASSERT_TRUE(LocateClient());
  std::optional<int> code = CloseWithExitButton();
  ASSERT_TRUE(code.has_value());
  EXPECT_EQ(*code, 0);
}

} // namespace
} // namespace e2e
