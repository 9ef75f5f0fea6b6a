// The frame as drawn: bevelled dialog frame, caption colours, client edge, scroll bars.
// Also leaves a screenshot of a sample window in the build folder for a person to look at.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "recorder.h"

using test::MakeChild;
using test::MakeTop;

namespace {

uint32_t Rgb(COLORREF c) {
  return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}
uint32_t Sys(int index) {
  return Rgb(GetSysColor(index));
}

class FramePaint : public ::testing::Test {
protected:
  void SetUp() override { test::FreshDesktop(640, 480); }
};

TEST_F(FramePaint, DialogFrameAndCaptionFollowActivation) {
  HWND w = MakeTop(WS_POPUP | WS_CAPTION | WS_VISIBLE, {20, 20, 220, 120}, "Sample");
  headless::PumpMessages();
  auto img = headless::WindowPixels(w);
  EXPECT_EQ(img.At(0, 50), Sys(COLOR_3DLIGHT));      // outer bevel, top-left
  EXPECT_EQ(img.At(1, 50), Sys(COLOR_3DHILIGHT));    // inner bevel
  EXPECT_EQ(img.At(199, 50), Sys(COLOR_3DDKSHADOW)); // outer bevel, bottom-right
  EXPECT_EQ(img.At(198, 50), Sys(COLOR_3DSHADOW));
  EXPECT_EQ(img.At(2, 50), Sys(COLOR_BTNFACE));
  EXPECT_EQ(img.At(190, 5), Sys(COLOR_ACTIVECAPTION));
  EXPECT_EQ(img.At(190, 3 + 18), Sys(COLOR_BTNFACE)); // the line under the bar

  // Some caption text is drawn near the left end of the bar.
  int text_pixels = 0;
  for (int y = 3; y < 21; ++y)
    for (int x = 3; x < 60; ++x)
      text_pixels += img.At(x, y) == Sys(COLOR_CAPTIONTEXT);
  EXPECT_GT(text_pixels, 20);

  HWND other = MakeTop(WS_POPUP | WS_VISIBLE, {300, 300, 310, 310});
  (void)other;
  headless::PumpMessages();
  EXPECT_EQ(headless::WindowPixels(w).At(190, 5), Sys(COLOR_INACTIVECAPTION));
}

TEST_F(FramePaint, ScrollBarsAndClientEdgeAreDrawnAroundTheClient) {
  HWND top = MakeTop(WS_POPUP | WS_VISIBLE, {0, 0, 200, 200});
  HWND view = MakeChild(top, WS_VISIBLE | WS_VSCROLL, {10, 10, 110, 110}, 1, "", WS_EX_CLIENTEDGE);
  SetScrollRange(view, SB_VERT, 0, 10, TRUE);
  headless::PumpMessages();
  auto img = headless::WindowPixels(view);
  EXPECT_EQ(img.At(0, 50), Sys(COLOR_3DSHADOW)); // sunken edge
  EXPECT_EQ(img.At(1, 50), Sys(COLOR_3DDKSHADOW));
  EXPECT_EQ(img.At(99, 50), Sys(COLOR_3DHILIGHT));
  // The up arrow is a raised button with a dark glyph in its middle.
  EXPECT_EQ(img.At(100 - 2 - 16, 2), Sys(COLOR_3DLIGHT));
  EXPECT_EQ(img.At(100 - 2 - 8, 2 + 7), Sys(COLOR_BTNTEXT));
}

TEST_F(FramePaint, SampleWindowScreenshot) {
  HWND w = MakeTop(WS_POPUP | WS_CAPTION | WS_VISIBLE, {40, 40, 440, 340}, "Sample window");
  HWND list = MakeChild(w, WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, {12, 12, 200, 160}, 1, "",
                        WS_EX_CLIENTEDGE);
  SetScrollRange(list, SB_VERT, 0, 20, FALSE);
  SetScrollPos(list, SB_VERT, 5, FALSE);
  SetScrollRange(list, SB_HORZ, 0, 4, FALSE);
  MakeChild(w, WS_VISIBLE | WS_BORDER, {220, 12, 380, 60}, 2);
  HWND owned =
      CreateWindowExA(0, test::kRecorderClass, "Inactive", WS_POPUP | WS_CAPTION | WS_VISIBLE, 300,
                      250, 250, 120, w, nullptr, nullptr, nullptr);
  SetActiveWindow(w);
  (void)owned;
  headless::PumpMessages();
  auto shot = headless::Screenshot();
  EXPECT_EQ(shot.At(5, 5), 0x008080u); // the desktop around our windows
  EXPECT_TRUE(headless::SavePng(shot, ANKETA_BINARY_DIR "/win32_user_sample.png"));

  // The PPM form holds the same pixels after a short header.
  auto window = headless::WindowPixels(w);
  std::string path = ANKETA_BINARY_DIR "/win32_user_sample_window.ppm";
  ASSERT_TRUE(headless::SavePpm(window, path));
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int width = 0, height = 0, depth = 0;
  in >> magic >> width >> height >> depth;
  in.get();
  EXPECT_EQ(magic, "P6");
  EXPECT_EQ(width, 400);
  EXPECT_EQ(height, 300);
  unsigned char rgb[3];
  in.read(reinterpret_cast<char*>(rgb), 3);
  EXPECT_EQ((rgb[0] << 16) | (rgb[1] << 8) | rgb[2], static_cast<int>(window.At(0, 0)));
  EXPECT_FALSE(headless::SavePpm(window, "/nonexistent-dir/x.ppm"));
}

} // namespace
