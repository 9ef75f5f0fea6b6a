// Layout and scrolling: the ranges, the strip that a scroll repaints, the scroll-bar codes,
// the keys of the scroll table in every shift state, the other keys, and a thumb dragged
// beyond what 16 bits hold.
#include <gtest/gtest.h>

#include <vector>

#include "viewer_fixture.h"

namespace {

using ViewerScroll = ViewerTest;

TEST_F(ViewerScroll, TheRangesFollowTheLongestLineTheLineCountAndTheFrame) {
  UseSixBySixteenFont();
  SetClientCells(60, 10);
  SetLines({std::string(80, 'a')});
  EXPECT_EQ(view->FPageCols, 60);
  EXPECT_EQ(view->FPageLines, 10);
  EXPECT_EQ(view->FVisibleLines, 10);
  EXPECT_EQ(view->FHScrollMax, 80 * 5 / 4 - 60); // 40: a quarter more than the longest line
  EXPECT_EQ(view->FVScrollMax, 0);

  // A frame adds one to both, so even a text that fits can move a line and a column.
  SetLines({"short"});
  view->SetBorderStyle(bsSingle);
  EXPECT_EQ(view->FHScrollMax, 0) << "the frame counts from the next layout on";
  view->UpdateLayout();
  EXPECT_EQ(view->FHScrollMax, 1);
  EXPECT_EQ(view->FVScrollMax, 1);
  view->SetBorderStyle(bsNone);

  // A resize that lowers a maximum below the position pulls the view back to it.
  SetLines({std::string(80, 'a')});
  view->ScrollTo(40, 0);
  EXPECT_EQ(view->FLeftCol, 40);
  view->SetBounds(0, 0, 70 * 6, 10 * 16);
  EXPECT_EQ(view->FHScrollMax, 30);
  EXPECT_EQ(view->FLeftCol, 30);
  // Positions stay inside the ranges, whatever is asked.
  view->ScrollTo(-5, 99);
  EXPECT_EQ(view->FLeftCol, 0);
  EXPECT_EQ(view->FTopLine, 0);
}

TEST_F(ViewerScroll, TheBarsShowOnlyWhereThereIsSomethingToScroll) {
  UseSixBySixteenFont();
  view->SetBounds(0, 0, 300, 200);
  auto hasBar = [&](DWORD bit) { return (GetWindowLongA(view->Handle(), GWL_STYLE) & bit) != 0; };
  SetLines({"fits"});
  EXPECT_FALSE(hasBar(WS_HSCROLL));
  EXPECT_FALSE(hasBar(WS_VSCROLL));
  SetLineCount(100, 200);
  ASSERT_TRUE(hasBar(WS_HSCROLL));
  ASSERT_TRUE(hasBar(WS_VSCROLL));
  int lo = -1, hi = -1;
  GetScrollRange(view->Handle(), SB_VERT, &lo, &hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, view->FVScrollMax);
  EXPECT_EQ(view->FPageLines, view->ClientHeight() / 16) << "the bars took their room";
  view->ScrollTo(7, 12);
  EXPECT_EQ(GetScrollPos(view->Handle(), SB_VERT), 12);
  EXPECT_EQ(GetScrollPos(view->Handle(), SB_HORZ), 7);
  view->SetHideScrollBars(true);
  EXPECT_FALSE(hasBar(WS_HSCROLL) || hasBar(WS_VSCROLL));
  EXPECT_EQ(view->ClientWidth(), 300);
}

TEST_F(ViewerScroll, AScrollRepaintsOnlyTheUncoveredRowsAndOneMore) {
  UseSixBySixteenFont();
  SetClientCells(20, 10);
  SetLineCount(100);
  Pump();
  struct Case {
    const char* what;
    int from, to;
    RECT strip; // in client pixels; 10 rows of 16
  } cases[] = {
      {"one line down", 20, 21, {0, 8 * 16, 120, 160}},
      {"one line up", 21, 20, {0, 0, 120, 2 * 16}},
      {"more than a page", 20, 40, {0, 0, 120, 160}},
      {"more than a page back", 40, 20, {0, 0, 120, 160}},
  };
  HRGN update = CreateRectRgn(0, 0, 0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    view->ScrollTo(0, c.from);
    Pump();
    view->ScrollTo(0, c.to);
    ASSERT_NE(GetUpdateRgn(view->Handle(), update, FALSE), ERROR);
    HRGN expected = CreateRectRgnIndirect(&c.strip);
    EXPECT_TRUE(EqualRgn(update, expected));
    DeleteObject(expected);
  }
  // Moving columns only repaints the whole client area.
  Pump();
  SetLineCount(100, 200);
  Pump();
  view->ScrollTo(3, view->FTopLine);
  GetUpdateRgn(view->Handle(), update, FALSE);
  RECT box{};
  GetRgnBox(update, &box);
  EXPECT_EQ(box.top, 0);
  EXPECT_EQ(box.bottom, 160);
  DeleteObject(update);
}

TEST_F(ViewerScroll, ScrollBarCodesMoveTheirBar) {
  UseSixBySixteenFont();
  SetClientCells(20, 10);
  SetLineCount(100, 200); // ranges 0..230 and 0..90, pages 20 and 10
  struct Case {
    UINT msg;
    int code, pos;
    int col, line; // from (50, 50)
  } cases[] = {
      {WM_VSCROLL, SB_LINEUP, 0, 50, 49},
      {WM_VSCROLL, SB_LINEDOWN, 0, 50, 51},
      {WM_VSCROLL, SB_PAGEUP, 0, 50, 40},
      {WM_VSCROLL, SB_PAGEDOWN, 0, 50, 60},
      {WM_VSCROLL, SB_THUMBPOSITION, 7, 50, 7},
      {WM_VSCROLL, SB_THUMBTRACK, 70, 50, 70},
      {WM_VSCROLL, SB_TOP, 0, 50, 0},
      {WM_VSCROLL, SB_BOTTOM, 0, 50, 90},
      {WM_VSCROLL, SB_ENDSCROLL, 0, 50, 50},
      {WM_VSCROLL, 9, 0, 50, 50},
      {WM_HSCROLL, SB_LINELEFT, 0, 49, 50},
      {WM_HSCROLL, SB_LINERIGHT, 0, 51, 50},
      {WM_HSCROLL, SB_PAGELEFT, 0, 30, 50},
      {WM_HSCROLL, SB_PAGERIGHT, 0, 70, 50},
      {WM_HSCROLL, SB_THUMBTRACK, 200, 200, 50},
      {WM_HSCROLL, SB_LEFT, 0, 0, 50},
      {WM_HSCROLL, SB_RIGHT, 0, 230, 50},
      {WM_VSCROLL, SB_THUMBPOSITION, 500, 50, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << (c.msg == WM_VSCROLL ? "vertical " : "horizontal ") << c.code << " " << c.pos);
    view->ScrollTo(50, 50);
    SendMessageA(view->Handle(), c.msg, MAKEWPARAM(c.code, c.pos), 0);
    EXPECT_EQ(view->FLeftCol, c.col);
    EXPECT_EQ(view->FTopLine, c.line);
  }
  view->ScrollBy(2, SB_LINEDOWN, 0); // no such bar
  EXPECT_EQ(view->FTopLine, 90);
}

// Holds the modifiers of one shift state around a key press.
void PressWith(bool ctrl, bool shift, UINT vk) {
  if (ctrl) headless::KeyDown(VK_CONTROL);
  if (shift) headless::KeyDown(VK_SHIFT);
  headless::PressKey(vk);
  if (shift) headless::KeyUp(VK_SHIFT);
  if (ctrl) headless::KeyUp(VK_CONTROL);
  Application->ProcessMessages();
}

TEST_F(ViewerScroll, EveryRowOfTheKeyTableInEveryShiftState) {
  UseSixBySixteenFont();
  SetClientCells(20, 10);
  SetLineCount(100, 200); // ranges 0..230 and 0..90, pages 20 and 10
  view->SetFocus();
  // From column 50, line 50: where a key leaves the view alone or with Shift or Ctrl+Shift,
  // and where with Ctrl alone (a key without a Ctrl row does nothing then).
  struct Case {
    const char* key;
    UINT vk;
    int col, line;         // plain, Shift, Ctrl+Shift
    int ctrlCol, ctrlLine; // Ctrl alone
  } cases[] = {
      {"Left", VK_LEFT, 49, 50, 30, 50},      {"Right", VK_RIGHT, 51, 50, 70, 50},
      {"Home", VK_HOME, 50, 0, 0, 50},        {"End", VK_END, 50, 90, 230, 50},
      {"Space", VK_SPACE, 50, 60, 50, 50},    {"Up", VK_UP, 50, 49, 50, 50},
      {"Down", VK_DOWN, 50, 51, 50, 50},      {"Page Up", VK_PRIOR, 50, 40, 50, 50},
      {"Page Down", VK_NEXT, 50, 60, 50, 50}, {"F2", VK_F2, 50, 40, 50, 50},
      {"F3", VK_F3, 50, 0, 50, 50},           {"F4", VK_F4, 50, 90, 50, 50},
  };
  struct Shift {
    const char* name;
    bool ctrl, shift;
  } shifts[] = {{"", false, false},
                {"Shift+", false, true},
                {"Ctrl+", true, false},
                {"Ctrl+Shift+", true, true}};
  for (const Case& c : cases) {
    for (const Shift& s : shifts) {
      SCOPED_TRACE(std::string(s.name) + c.key);
      view->ScrollTo(50, 50);
      PressWith(s.ctrl, s.shift, c.vk);
      bool ctrlAlone = s.ctrl && !s.shift;
      EXPECT_EQ(view->FLeftCol, ctrlAlone ? c.ctrlCol : c.col);
      EXPECT_EQ(view->FTopLine, ctrlAlone ? c.ctrlLine : c.line);
    }
  }
}

TEST_F(ViewerScroll, EscapeCtrlKeysAndF1ReachTheViewerOnAForm) {
  UseSixBySixteenFont();
  SetClientCells(20, 10);
  SetLineCount(100, 200);
  view->SetFocus();
  std::vector<int> ctrlKeys;
  view->FOnCtrlKey = [&](TObject* sender, char& ch) {
    EXPECT_EQ(sender, view);
    ctrlKeys.push_back(static_cast<unsigned char>(ch));
    ch = 'Z'; // changes nothing
  };

  view->FHasSelection = true;
  headless::PressKey(VK_ESCAPE, 27); // a form without a cancel button
  Pump();
  EXPECT_FALSE(view->FHasSelection);
  EXPECT_TRUE(ctrlKeys.empty());

  headless::PressKeyWith(VK_CONTROL, 'A', 1);
  view->FHasSelection = true;
  headless::PressKeyWith(VK_CONTROL, VK_ESCAPE);
  Pump();
  EXPECT_FALSE(view->FHasSelection);
  // Ctrl+Home offers its code ($24) to the Ctrl keys first, then scrolls to column 0.
  view->ScrollTo(50, 50);
  headless::PressKeyWith(VK_CONTROL, VK_HOME);
  Pump();
  // The Ctrl key's own press comes first each time, as code 17.
  EXPECT_EQ(ctrlKeys, (std::vector<int>{VK_CONTROL, 'A', VK_CONTROL, 27, VK_CONTROL, 0x24}));
  EXPECT_EQ(view->FLeftCol, 0);
  EXPECT_EQ(view->FTopLine, 50);

  // F1 asks the application for the help topic and never scrolls; without help, nothing.
  std::vector<int> topics;
  Application->OnHelp = [&](int context) {
    topics.push_back(context);
    return true;
  };
  view->SetHelpContext(42);
  headless::PressKey(VK_F1);
  Pump();
  EXPECT_EQ(topics, std::vector<int>{42});
  EXPECT_EQ(view->FTopLine, 50);
  Application->OnHelp = nullptr;
  headless::PressKey(VK_F1);
  Pump();
  EXPECT_TRUE(headless::MessageBoxes().empty());
}

// A 16-bit thumb position would wrap past line 32767; the drag still lands where it is let go.
TEST_F(ViewerScroll, DraggingTheThumbReachesLine40000Of50000) {
  UseSixBySixteenFont();
  view->SetBounds(0, 0, 300, 500);
  SetLineCount(50000);
  ASSERT_GT(view->FVScrollMax, 40000);
  int bar = GetSystemMetrics(SM_CXVSCROLL), arrow = GetSystemMetrics(SM_CYVSCROLL);
  RECT window{};
  GetWindowRect(view->Handle(), &window);
  int x = window.right - bar / 2;
  auto trackPos = [&] {
    SCROLLINFO si{sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, 0};
    GetScrollInfo(view->Handle(), SB_VERT, &si);
    return si.nTrackPos;
  };

  // Down on the thumb at the top, then along the track until the bar reads line 40000.
  int y = window.top + arrow + 2;
  headless::MouseMove({x, y});
  headless::MouseDown({x, y});
  Pump();
  while (trackPos() < 40000 && y < window.bottom) {
    headless::MouseMove({x, ++y});
    Pump();
    EXPECT_EQ(view->FTopLine, trackPos()) << "the text follows the thumb";
  }
  int reached = trackPos();
  ASSERT_GE(reached, 40000);
  ASSERT_LT(reached, 40000 + view->FVScrollMax / 100) << "one pixel's worth at most";
  headless::MouseUp({x, y});
  Pump();
  EXPECT_EQ(view->FTopLine, reached);
  EXPECT_EQ(GetScrollPos(view->Handle(), SB_VERT), reached);

  // A thumb message sent by code, with no drag behind it, keeps its own position.
  SendMessageA(view->Handle(), WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 1234), 0);
  EXPECT_EQ(view->FTopLine, 1234);
}

} // namespace
