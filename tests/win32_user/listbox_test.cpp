// LISTBOX: the item list, selection by mouse and keys with LBN_SELCHANGE, the scroll bar,
// painting and subclassing.
#include <gtest/gtest.h>

#include <string>

#include "control_helpers.h"

using test::MakeControl;
using test::Recorder;

namespace {

// The list's height is derived from this value. LB_SETITEMHEIGHT sets it, and Row turns rows into
// pixels with it.
constexpr int kRow = 16; // item height the tests set
constexpr int kRows = 5; // rows the list shows
// SelChanges uses this control ID to pick the list's WM_COMMAND notifications out of all commands
// sent to dlg.
constexpr int kListId = 30;

class ListBoxes : public ::testing::Test {
protected:
  // Every test gets a fresh desktop, a dialog-like top window at 100,100 to 500,400, and a
  // notifying list with a scroll bar.
  void SetUp() override {
    test::FreshDesktop();
    dlg = test::MakeTop(WS_POPUP | WS_VISIBLE, {100, 100, 500, 400}, "Dialog");
    list = MakeList(LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP);
  }
  // A list whose client area is exactly kRows rows high inside its sunken edge.
  HWND MakeList(DWORD style) {
    // The window is 150 wide and 5*16+4 = 84 tall. The client edge takes 2 pixels on each side,
    // leaving exactly 146 by 80.
    HWND h = MakeControl(dlg, "ListBox", "", style, {10, 10, 160, 10 + kRows * kRow + 4}, kListId,
                         WS_EX_CLIENTEDGE);
    // The item height is set after creation, so the row arithmetic does not depend on the font.
    SendMessageA(h, LB_SETITEMHEIGHT, 0, MAKELPARAM(kRow, 0));
    return h;
  }
  void Fill(HWND h, int n) {
    for (int i = 0; i < n; ++i) {
      // t stays alive until SendMessageA returns, so the pointer passed in remains valid for the
      // whole call.
      std::string t = "Item " + std::to_string(i);
      SendMessageA(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.c_str()));
    }
  }
  int SelChanges() {
    int n = 0;
    // Each matching notification adds the bool, which is 0 or 1.
    for (auto [id, code] : test::CommandsTo(dlg))
      n += id == kListId && code == LBN_SELCHANGE;
    return n;
  }
  LRESULT Send(UINT msg, WPARAM w = 0, LPARAM l = 0) { return SendMessageA(list, msg, w, l); }
  LRESULT Add(const char* s) { return Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s)); }
  std::string Text(int i) {
    char buf[64] = {};
    Send(LB_GETTEXT, i, reinterpret_cast<LPARAM>(buf));
    return buf;
  }
  // Gives the screen point 20 pixels in, at the middle of a visible row. Visible row 1, for
  // example, is at client y 16+8 = 24.
  POINT Row(int visible_row) { return test::ScreenPoint(list, 20, visible_row * kRow + kRow / 2); }
  HWND dlg, list;
};

TEST_F(ListBoxes, ItemsAndTheSelectionFollowInsertionsAndDeletions) {
  EXPECT_EQ(Add("alpha"), 0);
  EXPECT_EQ(Add("gamma"), 1);
  // Inserting at 1 pushes gamma to 2. An index of -1 appends, so delta gets index 3. Index 9 is
  // past the end and returns LB_ERR.
  EXPECT_EQ(Send(LB_INSERTSTRING, 1, reinterpret_cast<LPARAM>("beta")), 1);
  EXPECT_EQ(Send(LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("delta")), 3);
  EXPECT_EQ(Send(LB_INSERTSTRING, 9, reinterpret_cast<LPARAM>("x")), LB_ERR);
  EXPECT_EQ(Send(LB_GETCOUNT), 4);
  EXPECT_EQ(Text(1), "beta");
  EXPECT_EQ(Send(LB_GETTEXTLEN, 3), 5);
  EXPECT_EQ(Send(LB_GETTEXTLEN, 4), LB_ERR);
  // The search starts from -1, which means from the first item. It ignores case but must match the
  // whole text, so "gam" is not found.
  EXPECT_EQ(Send(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("GAMMA")),
            2);
  EXPECT_EQ(Send(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("gam")),
            LB_ERR);

  EXPECT_EQ(Send(LB_GETCURSEL), LB_ERR);
  EXPECT_EQ(Send(LB_SETCURSEL, 2), 2); // gamma
  // The selection follows its item: an insert before gamma moves it from 2 to 3. Deleting index 1
  // moves it back to 2, and deleting gamma clears it.
  Send(LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("first"));
  EXPECT_EQ(Send(LB_GETCURSEL), 3);       // still gamma
  EXPECT_EQ(Send(LB_DELETESTRING, 1), 4); // alpha goes; count returned
  EXPECT_EQ(Send(LB_GETCURSEL), 2);
  EXPECT_EQ(Send(LB_DELETESTRING, 2), 3); // gamma itself goes
  EXPECT_EQ(Send(LB_GETCURSEL), LB_ERR);
  EXPECT_EQ(Send(LB_DELETESTRING, 7), LB_ERR);
  EXPECT_EQ(Send(LB_SETCURSEL, 5), LB_ERR);
  Send(LB_RESETCONTENT);
  EXPECT_EQ(Send(LB_GETCOUNT), 0);
  EXPECT_EQ(SelChanges(), 0); // nothing of this came from the user

  HWND sorted = MakeList(LBS_SORT);
  // With LBS_SORT, "Apple" comes before "banana", so the order ignores case.
  for (const char* s : {"pear", "Apple", "fig", "banana"})
    SendMessageA(sorted, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  char buf[16];
  std::string order;
  for (int i = 0; i < 4; ++i) {
    SendMessageA(sorted, LB_GETTEXT, i, reinterpret_cast<LPARAM>(buf));
    order += std::string(buf) + " ";
  }
  EXPECT_EQ(order, "Apple banana fig pear ");
}

TEST_F(ListBoxes, MouseSelectsAndDragTracksWithNotifications) {
  Fill(list, 10);
  headless::PumpMessages();
  Recorder::Get().Clear();

  headless::Click(Row(1));
  headless::PumpMessages();
  EXPECT_EQ(Send(LB_GETCURSEL), 1);
  EXPECT_EQ(GetFocus(), list);
  EXPECT_EQ(SelChanges(), 1);
  // A click on the item already selected changes nothing and sends no LBN_SELCHANGE.
  headless::Click(Row(1)); // the same item again: no change, no news
  headless::PumpMessages();
  EXPECT_EQ(SelChanges(), 1);

  // Press on row 0 and drag down: the selection follows, then scrolls past the bottom.
  headless::MouseMove(Row(0));
  headless::MouseDown(Row(0));
  headless::MouseMove(Row(3));
  headless::PumpMessages();
  EXPECT_EQ(Send(LB_GETCURSEL), 3);
  EXPECT_EQ(GetCapture(), list);
  // The point is 30 pixels below the 80-pixel client area. The list scrolls one row to top index
  // 1, so the selection is row 5, the last one visible.
  headless::MouseMove(test::ScreenPoint(list, 20, kRows * kRow + 30));
  headless::PumpMessages();
  EXPECT_EQ(Send(LB_GETCURSEL), 5);
  EXPECT_EQ(Send(LB_GETTOPINDEX), 1);
  headless::MouseUp(test::ScreenPoint(list, 20, kRows * kRow + 30));
  headless::PumpMessages();
  EXPECT_EQ(GetCapture(), nullptr);
  // One notification from the earlier click plus three from the drag (0, 3 and 5) make 4.
  EXPECT_EQ(SelChanges(), 4); // 0, 3, 5 during the drag

  // A selection set by message gives no notification.
  Send(LB_SETCURSEL, 7);
  EXPECT_EQ(SelChanges(), 4);

  // Without LBS_NOTIFY the parent hears nothing.
  HWND quiet = MakeList(WS_VSCROLL);
  // The second list is moved to x 200 so it does not overlap the first. Its click at kRow+3 = 19
  // lands on item 1.
  SetWindowPos(quiet, nullptr, 200, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  Fill(quiet, 3);
  headless::Click(test::ScreenPoint(quiet, 20, kRow + 3));
  headless::PumpMessages();
  EXPECT_EQ(SendMessageA(quiet, LB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(SelChanges(), 4);
}

TEST_F(ListBoxes, KeysMoveTheSelectionAndKeepItInView) {
  Fill(list, 20);
  // Zebra gets index 20 and is the only item that starts with Z.
  SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Zebra"));
  SetFocus(list);
  headless::PumpMessages();
  Recorder::Get().Clear();
  struct Step {
    UINT vk;
    BYTE ch;
    int selected, top;
  } steps[] = {
      {VK_DOWN, 0, 0, 0},                                        // nothing chosen: the first item
      {VK_DOWN, 0, 1, 0}, {VK_UP, 0, 0, 0},    {VK_UP, 0, 0, 0}, // stays at the top
      {VK_NEXT, 0, 4, 0}, // a page is one row less than the rows shown
      {VK_NEXT, 0, 8, 4}, {VK_PRIOR, 0, 4, 4}, {VK_END, 0, 20, 16},
      {VK_HOME, 0, 0, 0}, {'Z', 'z', 20, 16}, // a typed letter finds the item
  };
  int changes = 0, previous = -1;
  for (const Step& s : steps) {
    headless::PressKey(s.vk, s.ch);
    headless::PumpMessages();
    EXPECT_EQ(Send(LB_GETCURSEL), s.selected) << s.vk;
    EXPECT_EQ(Send(LB_GETTOPINDEX), s.top) << s.vk;
    // Only steps that change the selection count as notifications, so the second VK_UP at the top
    // adds none.
    changes += s.selected != previous;
    previous = s.selected;
  }
  EXPECT_EQ(SelChanges(), changes);
  // By asking for arrows and characters, the list keeps those keys from being taken by dialog
  // navigation.
  EXPECT_EQ(Send(WM_GETDLGCODE), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

TEST_F(ListBoxes, ScrollBarComesWithOverflowAndScrollsTheRows) {
  RECT c;
  // Five items fill the 80 rows exactly. The list clears its own WS_VSCROLL style bit even though
  // it was created with it.
  Fill(list, kRows);
  GetClientRect(list, &c);
  EXPECT_EQ(c.right, 146); // 150 less the edge: every item fits, no bar
  EXPECT_FALSE(GetWindowLongA(list, GWL_STYLE) & WS_VSCROLL);

  Add("one too many");
  GetClientRect(list, &c);
  EXPECT_EQ(c.right, 146 - GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_TRUE(GetWindowLongA(list, GWL_STYLE) & WS_VSCROLL);
  // Six items with five rows shown give a scroll range of 0..5 and a page of 5.
  SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(list, SB_VERT, &si);
  EXPECT_EQ(si.nMax, kRows);
  EXPECT_EQ(si.nPage, static_cast<UINT>(kRows));

  // The down arrow of the bar scrolls a row; the list can show no further than its last page.
  headless::PumpMessages();
  // The click is 8 pixels right of the narrowed client area, inside the bar, 4 pixels above the
  // client bottom: the down arrow. One row down is already the last page.
  headless::Click(test::ScreenPoint(list, c.right + 8, kRows * kRow - 4));
  headless::PumpMessages();
  EXPECT_EQ(Send(LB_GETTOPINDEX), 1);
  EXPECT_EQ(GetScrollPos(list, SB_VERT), 1);
  Send(WM_VSCROLL, SB_LINEDOWN);
  EXPECT_EQ(Send(LB_GETTOPINDEX), 1);
  // SB_THUMBTRACK takes its position from the high word of wparam, here 0.
  Send(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 0));
  EXPECT_EQ(Send(LB_GETTOPINDEX), 0);
  // Index 5 is accepted but clamped to the last page, so the top index stays 1. Index 6 is out of
  // range and returns LB_ERR.
  EXPECT_EQ(Send(LB_SETTOPINDEX, 5), LB_OKAY);
  EXPECT_EQ(Send(LB_GETTOPINDEX), 1);
  EXPECT_EQ(Send(LB_SETTOPINDEX, 6), LB_ERR);

  Send(LB_RESETCONTENT);
  EXPECT_FALSE(GetWindowLongA(list, GWL_STYLE) & WS_VSCROLL);
  // A list made without WS_VSCROLL never grows a bar.
  HWND bare = MakeList(0);
  Fill(bare, 30);
  EXPECT_FALSE(GetWindowLongA(bare, GWL_STYLE) & WS_VSCROLL);
}

TEST_F(ListBoxes, SelectedItemIsHighlightedInsideASunkenEdge) {
  Fill(list, 3);
  Send(LB_SETCURSEL, 1);
  headless::PumpMessages();
  const uint32_t highlight = test::SysRgb(COLOR_HIGHLIGHT), window = test::SysRgb(COLOR_WINDOW);
  // At x 140, row 1 (y 17) has the highlight colour and row 0 has the window colour. The text in
  // the selected row is drawn in pure white.
  EXPECT_EQ(test::ClientPixel(list, 140, kRow + 1), highlight);
  EXPECT_EQ(test::ClientPixel(list, 140, 1), window);
  int white_text =
      test::CountPixels(list, {0, kRow, 100, 2 * kRow}, [](uint32_t p) { return p == 0xFFFFFF; });
  EXPECT_GT(white_text, 10);
  // WindowPixels includes the edge. Its outer top-left pixel is the 3D shadow, the one inside it
  // is the dark shadow, and the outer bottom-right pixel is the 3D highlight.
  headless::Image img = headless::WindowPixels(list);
  EXPECT_EQ(img.At(0, 0), test::SysRgb(COLOR_3DSHADOW));
  EXPECT_EQ(img.At(1, 1), test::SysRgb(COLOR_3DDKSHADOW));
  EXPECT_EQ(img.At(img.width - 1, img.height - 1), test::SysRgb(COLOR_3DHILIGHT));
}

// This holds the list's procedure from before subclassing, so Spy can pass every message on to it.
WNDPROC g_list_proc = nullptr;
std::vector<UINT> g_seen;

// Spy records only button and key releases and forwards every message unchanged with
// CallWindowProcA.
LRESULT CALLBACK Spy(HWND h, UINT msg, WPARAM w, LPARAM l) {
  if (msg == WM_KEYUP || msg == WM_LBUTTONUP) g_seen.push_back(msg);
  return CallWindowProcA(g_list_proc, h, msg, w, l);
}

TEST_F(ListBoxes, SubclassSeesKeyAndButtonReleases) {
  Fill(list, 3);
  // g_seen is global, so it is cleared before the subclass is installed.
  g_seen.clear();
  g_list_proc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(list, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(Spy)));
  headless::Click(Row(2));
  headless::PressKey(VK_UP);
  headless::PumpMessages();
  EXPECT_EQ(g_seen, (std::vector<UINT>{WM_LBUTTONUP, WM_KEYUP}));
  EXPECT_EQ(Send(LB_GETCURSEL), 1); // the list itself still works under the spy
}

} // namespace
