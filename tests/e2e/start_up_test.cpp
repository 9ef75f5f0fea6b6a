// Start-up as a person sees it: the splash picture in the middle of the screen for a while,
// then the main window, centred and without a title bar.
#include <chrono>
#include <cstdlib>

#include "e2e/e2e_fixture.h"

namespace e2e {
namespace {

constexpr int kSplashWidth = 300, kSplashHeight = 297;

bool Centred(const Box& place, const Box& screen) {
  return std::abs(place.x - (screen.width - place.width) / 2) <= 1 &&
         std::abs(place.y - (screen.height - place.height) / 2) <= 1;
}

TEST_F(E2eTest, SplashThenTheMainWindowCentredWithoutATitleBar) {
  app_.WriteFile("cosm.opr", MorningHabits());
  ASSERT_TRUE(app_.Start(server_.display()));
  auto is_splash = [](const TopWindow& t) {
    return t.viewable && t.place.width == kSplashWidth && t.place.height == kSplashHeight;
  };
  std::optional<TopWindow> splash;
  ASSERT_TRUE(WaitFor([&] { return (splash = user_.Find(is_splash)).has_value(); }, 10000))
      << "no splash window of the picture's size";
  auto shown = std::chrono::steady_clock::now();
  EXPECT_TRUE(Centred(splash->place, user_.ScreenBox()));
  EXPECT_FALSE(MainWindow()) << "the main window waits for the splash";

  ASSERT_TRUE(WaitFor([&] { return !user_.Find(is_splash); }, 10000)) << "the splash stays";
  auto on_screen = std::chrono::steady_clock::now() - shown;
  // About 1.2 s, timed by the program itself, so load hardly shifts it. The upper bound
  // leaves a slow sanitizer build on a busy machine 0.8 s and still fails a doubled time.
  EXPECT_GE(on_screen, std::chrono::milliseconds(900));
  EXPECT_LE(on_screen, std::chrono::milliseconds(2000));

  ASSERT_TRUE(WaitForMainWindow());
  std::optional<TopWindow> main = MainWindow();
  ASSERT_TRUE(main);
  EXPECT_EQ(main->title, "Test");
  // A frame of equal width all round and nothing more on top: no title bar.
  EXPECT_EQ(main->place.width - kClientWidth, main->place.height - kClientHeight);
  EXPECT_TRUE(Centred(main->place, user_.ScreenBox()));
}

} // namespace
} // namespace e2e
