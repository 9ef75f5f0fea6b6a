// EDIT on screen, read back as pixels: the sunken frame, the parent's colours, the caret,
// the selection shown only with the focus, and the disabled and read-only looks.
#include <gtest/gtest.h>

#include <string>

#include "control_helpers.h"

using test::Recorder;

namespace {

constexpr int kEditId = 41;

class EditPaint : public ::testing::Test {
protected:
  void SetUp() override {
    test::FreshDesktop();
    dlg = test::MakeTop(WS_POPUP | WS_VISIBLE, {100, 100, 500, 400}, "Dialog");
  }
  // Each field on a row of its own.
  HWND Make(DWORD style, const char* text) {
    int y = 10 + 30 * made++;
    HWND h = test::MakeControl(dlg, "Edit", text, style | ES_AUTOHSCROLL, {10, y, 170, y + 21},
                               kEditId, WS_EX_CLIENTEDGE);
    headless::PumpMessages();
    return h;
  }
  int Count(HWND h, uint32_t colour) {
    RECT c;
    GetClientRect(h, &c);
    return test::CountPixels(h, c, [=](uint32_t p) { return p == colour; });
  }
  bool AskedFor(HWND h, UINT ctlcolor) {
    for (const test::Received& m : Recorder::Get().log)
      if (m.hwnd == dlg && m.msg == ctlcolor && reinterpret_cast<HWND>(m.lparam) == h) return true;
    return false;
  }
  HWND dlg;
  int made = 0;
  const uint32_t window = test::SysRgb(COLOR_WINDOW), face = test::SysRgb(COLOR_BTNFACE);
  const uint32_t highlight = test::SysRgb(COLOR_HIGHLIGHT);
};

TEST_F(EditPaint, SunkenFrameAndTheColoursTheParentChooses) {
  HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));
  Recorder::Get().handler = [&](HWND, UINT msg, WPARAM, LPARAM, LRESULT* r) {
    if (msg != WM_CTLCOLOREDIT) return false;
    *r = reinterpret_cast<LRESULT>(yellow);
    return true;
  };
  HWND h = Make(0, "text");
  headless::Image img = headless::WindowPixels(h);
  EXPECT_EQ(img.At(0, 0), test::SysRgb(COLOR_3DSHADOW));
  EXPECT_EQ(img.At(1, 1), test::SysRgb(COLOR_3DDKSHADOW));
  EXPECT_EQ(img.At(img.width - 1, img.height - 1), test::SysRgb(COLOR_3DHILIGHT));
  EXPECT_EQ(test::ClientPixel(h, 150, 2), 0xFFFF00u);
  EXPECT_GT(Count(h, 0x000000), 10); // the text in the window text colour
  Recorder::Get().handler = nullptr;
  DeleteObject(yellow);
}

TEST_F(EditPaint, TheCaretStandsAtTheCaretPositionAndBlinks) {
  HWND h = Make(0, "abc");
  EXPECT_EQ(test::ClientPixel(h, 150, 5), window);
  SetFocus(h);
  SendMessageA(h, EM_SETSEL, 3, 3);
  headless::PumpMessages();
  POINT caret;
  ASSERT_TRUE(GetCaretPos(&caret));
  auto pos = static_cast<DWORD>(SendMessageA(h, EM_POSFROMCHAR, 3, 0));
  EXPECT_EQ(caret.x, LOWORD(pos));
  EXPECT_EQ(caret.y, HIWORD(pos));
  // Black on white: inverted white, one pixel wide.
  EXPECT_EQ(test::ClientPixel(h, caret.x, caret.y + 2), 0x000000u);
  EXPECT_EQ(test::ClientPixel(h, caret.x + 1, caret.y + 2), window);
  headless::AdvanceTime(GetCaretBlinkTime());
  headless::PumpMessages();
  EXPECT_EQ(test::ClientPixel(h, caret.x, caret.y + 2), window);
  // Typing repaints the field under the caret: it ends up shown once, after the new letter.
  headless::PressKey('D', 'd');
  headless::PumpMessages();
  GetCaretPos(&caret);
  EXPECT_EQ(caret.x, LOWORD(SendMessageA(h, EM_POSFROMCHAR, 4, 0)));
  EXPECT_EQ(test::ClientPixel(h, caret.x, caret.y + 2), 0x000000u);
  SetFocus(dlg);
  headless::PumpMessages();
  EXPECT_FALSE(GetCaretPos(&caret));
  EXPECT_EQ(test::ClientPixel(h, LOWORD(SendMessageA(h, EM_POSFROMCHAR, 4, 0)), caret.y + 2),
            window);
}

TEST_F(EditPaint, TheSelectionShowsWithTheFocusOrWithNoHideSel) {
  HWND h = Make(0, "WWWWWW");
  SendMessageA(h, EM_SETSEL, 1, 4);
  headless::PumpMessages();
  EXPECT_EQ(Count(h, highlight), 0); // no focus, no selection shown
  SetFocus(h);
  headless::PumpMessages();
  int shown = Count(h, highlight);
  EXPECT_GT(shown, 20);
  // Only under the chosen letters.
  auto from = static_cast<SHORT>(LOWORD(SendMessageA(h, EM_POSFROMCHAR, 1, 0)));
  auto to = static_cast<SHORT>(LOWORD(SendMessageA(h, EM_POSFROMCHAR, 4, 0)));
  RECT c;
  GetClientRect(h, &c);
  EXPECT_EQ(
      test::CountPixels(h, {from, 0, to, c.bottom}, [&](uint32_t p) { return p == highlight; }),
      shown);
  EXPECT_GT(Count(h, test::SysRgb(COLOR_HIGHLIGHTTEXT)), 10);

  HWND keeps = Make(ES_NOHIDESEL, "WWWWWW");
  SendMessageA(keeps, EM_SETSEL, 1, 4);
  headless::PumpMessages();
  EXPECT_EQ(Count(keeps, highlight), shown);
}

TEST_F(EditPaint, DisabledAndReadOnlyFieldsAskForStaticColours) {
  HWND plain = Make(0, "text");
  EXPECT_TRUE(AskedFor(plain, WM_CTLCOLOREDIT));
  EXPECT_FALSE(AskedFor(plain, WM_CTLCOLORSTATIC));
  EXPECT_EQ(test::ClientPixel(plain, 150, 2), window);

  // Read-only: the face colour behind ordinary text, and the caret still comes with the focus.
  Recorder::Get().Clear();
  HWND fixed = Make(ES_READONLY, "text");
  EXPECT_TRUE(AskedFor(fixed, WM_CTLCOLORSTATIC));
  EXPECT_FALSE(AskedFor(fixed, WM_CTLCOLOREDIT));
  EXPECT_EQ(test::ClientPixel(fixed, 150, 2), face);
  EXPECT_GT(Count(fixed, test::SysRgb(COLOR_WINDOWTEXT)), 10);
  SetFocus(fixed);
  headless::PumpMessages();
  POINT caret;
  EXPECT_TRUE(GetCaretPos(&caret));

  // Disabled: grey text on the face colour, and no caret even while it holds the focus.
  Recorder::Get().Clear();
  EnableWindow(plain, FALSE);
  SetFocus(plain);
  headless::PumpMessages();
  EXPECT_TRUE(AskedFor(plain, WM_CTLCOLORSTATIC));
  EXPECT_EQ(test::ClientPixel(plain, 150, 2), face);
  EXPECT_GT(Count(plain, test::SysRgb(COLOR_GRAYTEXT)), 10);
  EXPECT_EQ(Count(plain, test::SysRgb(COLOR_WINDOWTEXT)), 0);
  EnableWindow(plain, TRUE);
  headless::PumpMessages();
  EXPECT_EQ(test::ClientPixel(plain, 150, 2), window);
}

} // namespace
