// STATIC: mouse transparency and SS_NOTIFY, colours from the parent, word wrap.
#include <gtest/gtest.h>
#include <windowsx.h>

#include "control_helpers.h"

using test::CommandsTo;
using test::MakeControl;
using test::Recorder;

namespace {

// Each test gets a new desktop and a visible 400 x 300 parent at (100, 100). The parent's messages
// are pumped, so its creation and showing are finished before a test starts.
class Statics : public ::testing::Test {
protected:
  void SetUp() override {
    test::FreshDesktop();
    dlg = test::MakeTop(WS_POPUP | WS_VISIBLE, {100, 100, 500, 400}, "Dialog");
    headless::PumpMessages();
  }
  HWND dlg;
};

TEST_F(Statics, ClicksPassToTheParentUnlessTheLabelNotifies) {
  HWND plain = MakeControl(dlg, "Static", "Label", SS_LEFT, {10, 10, 110, 30}, 1);
  HWND notify = MakeControl(dlg, "Static", "Link", SS_LEFT | SS_NOTIFY, {10, 40, 110, 60}, 2);
  headless::PumpMessages();
  Recorder::Get().Clear();

  // The plain label sits at (10, 10) in the parent, so a click at (5, 5) in the label reaches the
  // parent as (15, 15).
  headless::Click(test::ScreenPoint(plain, 5, 5));
  headless::PumpMessages();
  std::vector<POINT> downs;
  for (const auto& m : Recorder::Get().log)
    if (m.hwnd == dlg && m.msg == WM_LBUTTONDOWN)
      downs.push_back(POINT{GET_X_LPARAM(m.lparam), GET_Y_LPARAM(m.lparam)});
  ASSERT_EQ(downs.size(), 1u); // in the parent's client coordinates
  EXPECT_EQ(downs[0].x, 15);
  EXPECT_EQ(downs[0].y, 15);
  // A label without SS_NOTIFY sends no WM_COMMAND at all.
  EXPECT_TRUE(CommandsTo(dlg).empty());

  Recorder::Get().Clear();
  headless::Click(test::CenterOf(notify));
  headless::PumpMessages();
  // The notifying label keeps the click and reports STN_CLICKED with its id, 2.
  EXPECT_EQ(CommandsTo(dlg), (std::vector<std::pair<int, int>>{{2, STN_CLICKED}}));
  EXPECT_EQ(SendMessageA(plain, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
}

TEST_F(Statics, ParentChoosesBrushAndTextColour) {
  HWND label = MakeControl(dlg, "Static", "Warning", SS_LEFT, {10, 10, 110, 30}, 1);
  HBRUSH info = GetSysColorBrush(COLOR_INFOBK);
  const COLORREF red = RGB(255, 0, 0);
  HDC seen_dc = nullptr;
  // Only this label's WM_CTLCOLORSTATIC to the parent is answered; the brush goes back through
  // *result, and every other message falls through to DefWindowProcA.
  Recorder::Get().handler = [&](HWND h, UINT msg, WPARAM wparam, LPARAM lparam, LRESULT* result) {
    if (h != dlg || msg != WM_CTLCOLORSTATIC || reinterpret_cast<HWND>(lparam) != label)
      return false;
    seen_dc = reinterpret_cast<HDC>(wparam);
    SetTextColor(seen_dc, red);
    SetBkColor(seen_dc, GetSysColor(COLOR_INFOBK));
    *result = reinterpret_cast<LRESULT>(info);
    return true;
  };
  InvalidateRect(label, nullptr, TRUE);
  headless::PumpMessages();
  EXPECT_NE(seen_dc, nullptr);

  const uint32_t infobk = test::SysRgb(COLOR_INFOBK);
  // (99, 19) is the bottom-right pixel of the 100 x 20 client area, so the brush fills the whole
  // label, not just the text.
  EXPECT_EQ(test::ClientPixel(label, 99, 19), infobk); // the brush fills all of it
  // A pixel counts as reddish when bits 16..23 are above 200 and bits 8..15 are below 100.
  int reddish = test::CountPixels(label, {0, 0, 100, 20}, [](uint32_t p) {
    return ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) < 100;
  });
  EXPECT_GT(reddish, 20);
  // No dark pixels means the default text colour was replaced by red.
  EXPECT_EQ(test::CountPixels(label, {0, 0, 100, 20}, test::IsDark), 0);
}

TEST_F(Statics, LeftTextWrapsAtWordsAndSimpleTextDoesNot) {
  const char* text = "one two three four five six seven";
  struct {
    DWORD style;
    bool wraps;
  } cases[] = {{SS_LEFT, true}, {SS_CENTER, true}, {SS_SIMPLE, false}, {SS_LEFTNOWORDWRAP, false}};
  for (auto& c : cases) {
    // The label is 80 x 70 and the text is too long for one line, so a wrapping style puts ink
    // below row 16.
    HWND label = MakeControl(dlg, "Static", text, c.style, {10, 10, 90, 80}, 1);
    headless::PumpMessages();
    // The 8 pt font's first line ends well above row 16.
    int below = test::CountPixels(label, {0, 16, 80, 70}, test::IsDark);
    EXPECT_EQ(below > 0, c.wraps) << c.style;
    // Each label is destroyed before the next case, so the new label with the same id and
    // rectangle is the only one drawn.
    DestroyWindow(label);
  }
}

TEST_F(Statics, NewTextAndDisablingRepaint) {
  HWND label = MakeControl(dlg, "Static", "", SS_LEFT, {10, 10, 110, 30}, 1);
  headless::PumpMessages();
  EXPECT_EQ(test::CountPixels(label, {0, 0, 100, 20}, test::IsDark), 0);
  SetWindowTextA(label, "Ready");
  headless::PumpMessages();
  EXPECT_GT(test::CountPixels(label, {0, 0, 100, 20}, test::IsDark), 10);
  EnableWindow(label, FALSE);
  headless::PumpMessages();
  // Once disabled, the text is redrawn with no dark pixels.
  EXPECT_EQ(test::CountPixels(label, {0, 0, 100, 20}, test::IsDark), 0); // greyed
}

} // namespace
