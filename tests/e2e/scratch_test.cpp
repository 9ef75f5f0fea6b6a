/*
 * Runs the sample test with sound on and ALSA pointed at a fixed configuration, picks the test and
 * presses the advance button three times, saving the screen and listing that folder after the
 * first and last presses.
 */
#include "e2e/e2e_fixture.h"
#include <X11/keysym.h>
#include <thread>
namespace e2e {
// Waits a fixed time instead of for what the screen shows.
static void P(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
TEST_F(E2eTest, Scratch) {
  app_.WriteFile("cosm.opr", MorningHabits());
  app_.WriteFile("anketa.ini", "[SoundOn]\r\nSoundOn=1\r\n");
  app_.SetEnv("ALSA_CONFIG_PATH", "/tmp/alsatest/asound.conf");
  ASSERT_TRUE(StartAndWaitForMainWindow());
  ClickClient(336, 32);
  P(300);
  ClickClient(149, 500);
  P(1000);
  user_.SavePng(user_.ScreenBox(), "/tmp/s1.png");
  system("ls -la /tmp/alsatest");
  ClickClient(149, 500);
  P(300);
  ClickClient(149, 500);
  P(1500);
  system("ls -la /tmp/alsatest");
  user_.SavePng(user_.ScreenBox(), "/tmp/s2.png");
}
} // namespace e2e
