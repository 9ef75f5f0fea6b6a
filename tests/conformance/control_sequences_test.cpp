// The standard controls as their parent hears them: buttons clicked by mouse and by keys, a
// list box's choice, and the EDIT control's messages and notifications.
#include "conformance/conformance.h"
#include "conformance/sequence.h"

#include <string>

namespace conformance {
namespace {

using Controls = DesktopTest;

// WM_COMMAND carries the control's handle in lParam, so expected steps need the handle in that
// form.
LPARAM L(HWND h) {
  return reinterpret_cast<LPARAM>(h);
}

TEST_F(Controls, APushButtonClickedByMouseTakesTheFocusAndTellsOnRelease) {
  HWND top = ShownTop();
  HWND b = Child(top, "BUTTON", BS_PUSHBUTTON | WS_TABSTOP, {10, 10, 110, 40}, 5, "Push");
  Watch(top, "top");
  Watch(b, "b");
  Log().clear();
  // The point is in the button's own client coordinates, so WM_LBUTTONDOWN's lParam must be
  // MAKELPARAM(20, 10).
  ClickClient(b, 20, 10);
  Pump();
  // The button takes the focus between press and release, and the parent hears BN_CLICKED with id
  // 5 only after the release.
  EXPECT_TRUE(Matches({{"b", WM_LBUTTONDOWN, kW | kL, MK_LBUTTON, MAKELPARAM(20, 10)},
                       {"b", WM_SETFOCUS},
                       {"b", WM_LBUTTONUP},
                       {"top", WM_COMMAND, kW | kL, MAKEWPARAM(5, BN_CLICKED), L(b)}}));
  EXPECT_EQ(GetFocus(), b);
}

TEST_F(Controls, APushButtonClickedBySpaceTellsWhenTheKeyComesUp) {
  HWND top = ShownTop();
  HWND b = Child(top, "BUTTON", BS_PUSHBUTTON | WS_TABSTOP, {10, 10, 110, 40}, 5, "Push");
  SetFocus(b);
  Watch(top, "top");
  Watch(b, "b");
  Log().clear();
  Key(VK_SPACE, false);
  Pump();
  // While the key is down the button is drawn pushed, but the parent has not been told anything
  // yet.
  EXPECT_TRUE(Matches({{"b", WM_KEYDOWN, kW, VK_SPACE}, {"top", WM_COMMAND, kAbsent}}));
  EXPECT_EQ(SendMessageA(b, BM_GETSTATE, 0, 0) & BST_PUSHED, BST_PUSHED);
  Key(VK_SPACE, true);
  Pump();
  EXPECT_TRUE(Matches({{"b", WM_KEYDOWN, kW, VK_SPACE},
                       {"b", WM_KEYUP, kW, VK_SPACE},
                       {"top", WM_COMMAND, kW | kL, MAKEWPARAM(5, BN_CLICKED), L(b)}}));
  // The release both notifies the parent and clears the pushed state.
  EXPECT_EQ(SendMessageA(b, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
}

// Five rows in order: the check box is checked and then unchecked. Clicking One checks it.
// Clicking Two checks Two and unchecks One, since One starts the group. Clicking Two again keeps
// it checked and still sends BN_CLICKED.
TEST_F(Controls, AutoCheckBoxesAndRadioButtonsFollowClicks) {
  HWND top = ShownTop();
  HWND check = Child(top, "BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, {10, 10, 150, 30}, 1, "Check");
  HWND r1 =
      Child(top, "BUTTON", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, {10, 40, 150, 60}, 2, "One");
  HWND r2 = Child(top, "BUTTON", BS_AUTORADIOBUTTON, {10, 70, 150, 90}, 3, "Two");
  Watch(top, "top");
  struct Row {
    HWND clicked;
    LRESULT check, one, two;
  } rows[] = {{check, BST_CHECKED, BST_UNCHECKED, BST_UNCHECKED},
              {check, BST_UNCHECKED, BST_UNCHECKED, BST_UNCHECKED},
              {r1, BST_UNCHECKED, BST_CHECKED, BST_UNCHECKED},
              {r2, BST_UNCHECKED, BST_UNCHECKED, BST_CHECKED},
              {r2, BST_UNCHECKED, BST_UNCHECKED, BST_CHECKED}};
  int n = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(n++);
    Log().clear();
    ClickClient(r.clicked, 5, 5);
    Pump();
    EXPECT_TRUE(Matches({{"top", WM_COMMAND, kW | kL,
                          MAKEWPARAM(GetDlgCtrlID(r.clicked), BN_CLICKED), L(r.clicked)}}));
    EXPECT_EQ(SendMessageA(check, BM_GETCHECK, 0, 0), r.check);
    EXPECT_EQ(SendMessageA(r1, BM_GETCHECK, 0, 0), r.one);
    EXPECT_EQ(SendMessageA(r2, BM_GETCHECK, 0, 0), r.two);
    // Far enough apart in time that two clicks on one box are not a double click.
    Sleep(0);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 600, QS_ALLINPUT);
  }
}

// Without LBS_SORT the items keep their order: alpha 0, beta 1, Gamma 2, delta 3, beta two 4. The
// control id is 9.
HWND FilledList(HWND top) {
  HWND lb = CreateWindowExA(
      0, "LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 10, 10, 150,
      120, top, reinterpret_cast<HMENU>(9), GetModuleHandleA(nullptr), nullptr);
  for (const char* item : {"alpha", "beta", "Gamma", "delta", "beta two"})
    SendMessageA(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  return lb;
}

// A braced initializer runs its elements in order, so the rows run one after another and each sees
// the state the previous rows left. Worked example: a prefix search for "be" starting after 1
// begins at 2 and finds 4; starting after 4 it wraps around to 1. After deleting index 0, 4 items
// remain.
TEST_F(Controls, AListBoxAnswersItsMessages) {
  HWND top = ShownTop();
  HWND lb = FilledList(top);
  auto send = [&](UINT msg, WPARAM w, const char* text = nullptr) {
    return SendMessageA(lb, msg, w, reinterpret_cast<LPARAM>(text));
  };
  char buffer[32] = {};
  struct Row {
    const char* what;
    LRESULT got, expected;
  } rows[] = {
      {"count", send(LB_GETCOUNT, 0), 5},
      {"no choice yet", send(LB_GETCURSEL, 0), LB_ERR},
      {"choose 2", send(LB_SETCURSEL, 2), 2},
      {"chosen", send(LB_GETCURSEL, 0), 2},
      {"out of range", send(LB_SETCURSEL, 7), LB_ERR},
      {"out of range leaves the choice", send(LB_GETCURSEL, 0), 2},
      {"-1 clears and answers LB_ERR", (send(LB_SETCURSEL, 1), send(LB_SETCURSEL, -1)), LB_ERR},
      {"text length", send(LB_GETTEXTLEN, 2), 5},
      {"text", (send(LB_GETTEXT, 2, buffer), buffer[0]), 'G'},
      {"prefix, any case", send(LB_FINDSTRING, -1, "gam"), 2},
      {"prefix after start", send(LB_FINDSTRING, 1, "be"), 4},
      {"prefix wraps around", send(LB_FINDSTRING, 4, "be"), 1},
      {"exact, any case", send(LB_FINDSTRINGEXACT, -1, "BETA"), 1},
      {"exact is whole", send(LB_FINDSTRINGEXACT, -1, "bet"), LB_ERR},
      {"delete answers the count left", send(LB_DELETESTRING, 0), 4},
      {"delete out of range", send(LB_DELETESTRING, 9), LB_ERR},
      {"insert at 1", send(LB_INSERTSTRING, 1, "new"), 1},
      {"text of bad index", send(LB_GETTEXTLEN, 9), LB_ERR},
  };
  for (const Row& r : rows)
    EXPECT_EQ(r.got, r.expected) << r.what;
}

TEST_F(Controls, AListBoxTellsAChoiceByMouseOrKeyAndNotOneByMessage) {
  HWND top = ShownTop();
  HWND lb = FilledList(top);
  Watch(top, "top");
  Log().clear();
  // A choice set by message brings no notification to the parent.
  SendMessageA(lb, LB_SETCURSEL, 0, 0);
  Pump();
  EXPECT_TRUE(Matches({{"top", WM_COMMAND, kAbsent}}));
  RECT item;
  ASSERT_NE(SendMessageA(lb, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&item)), LB_ERR);
  Log().clear();
  // Clicks 5 pixels into item 2, halfway down it. This first click gives the list the focus, so
  // LBN_SETFOCUS comes before LBN_SELCHANGE.
  ClickClient(lb, item.left + 5, (item.top + item.bottom) / 2);
  Pump();
  EXPECT_TRUE(Matches({{"top", WM_COMMAND, kW | kL, MAKEWPARAM(9, LBN_SETFOCUS), L(lb)},
                       {"top", WM_COMMAND, kW | kL, MAKEWPARAM(9, LBN_SELCHANGE), L(lb)}}));
  EXPECT_EQ(SendMessageA(lb, LB_GETCURSEL, 0, 0), 2);
  Log().clear();
  // Down moves the choice from 2 to 3.
  Tap(VK_DOWN);
  Pump();
  EXPECT_TRUE(Matches({{"top", WM_COMMAND, kW | kL, MAKEWPARAM(9, LBN_SELCHANGE), L(lb)}}));
  EXPECT_EQ(SendMessageA(lb, LB_GETCURSEL, 0, 0), 3);
  Log().clear();
  // Home moves the choice from 3 to 0, which is a real change. Up then has nowhere to go.
  Tap(VK_HOME);
  Tap(VK_UP);
  Pump();
  // At the top already, Up changes nothing. Ours tells nothing; the other side tells a
  // change all the same. The documentation speaks of a changed choice only: ours kept.
  EXPECT_TRUE(
      Matches({{"top", WM_COMMAND, kW | kL, MAKEWPARAM(9, LBN_SELCHANGE), L(lb)},
               {"top", WM_COMMAND, kW | kL | kOptional, MAKEWPARAM(9, LBN_SELCHANGE), L(lb)}}));
  EXPECT_EQ(SendMessageA(lb, LB_GETCURSEL, 0, 0), 0);
}

TEST_F(Controls, AListBoxTellsADoubleClick) {
  HWND top = ShownTop();
  HWND lb = FilledList(top);
  RECT item;
  SendMessageA(lb, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
  Watch(top, "top");
  Log().clear();
  POINT p{item.left + 5, (item.top + item.bottom) / 2};
  ClientToScreen(lb, &p);
  MouseDown(p);
  MouseUp(p);
  MouseDown(p);
  MouseUp(p);
  Pump();
  // Two press and release pairs at one spot, sent with no delay, make a double click. The first,
  // optional step compares only the low word of wParam, the id 9, so any notification code from
  // the list is accepted there.
  EXPECT_TRUE(Matches({{"top", WM_COMMAND, kWLow | kL | kOptional, 9, L(lb)},
                       {"top", WM_COMMAND, kW | kL, MAKEWPARAM(9, LBN_SELCHANGE), L(lb)},
                       {"top", WM_COMMAND, kW | kL, MAKEWPARAM(9, LBN_DBLCLK), L(lb)}}));
}

// The edit has control id 4, and ES_AUTOHSCROLL is the default extra style.
HWND MakeEdit(HWND top, DWORD style = ES_AUTOHSCROLL) {
  return CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | style, 10,
                         10, 200, 24, top, reinterpret_cast<HMENU>(4), GetModuleHandleA(nullptr),
                         nullptr);
}

// Text longer than 63 characters comes back cut off.
std::string TextOf(HWND h) {
  char buffer[64] = {};
  GetWindowTextA(h, buffer, sizeof buffer);
  return buffer;
}

TEST_F(Controls, AnEditTellsFocusAndEveryChangeOfItsText) {
  HWND top = ShownTop();
  HWND edit = MakeEdit(top);
  Watch(top, "top");
  Watch(edit, "edit");
  const Step set_focus{"top", WM_COMMAND, kW | kL, MAKEWPARAM(4, EN_SETFOCUS), L(edit)};
  const Step update{"top", WM_COMMAND, kW | kL, MAKEWPARAM(4, EN_UPDATE), L(edit)};
  const Step change{"top", WM_COMMAND, kW | kL, MAKEWPARAM(4, EN_CHANGE), L(edit)};
  Log().clear();
  // SetFocus is synchronous, so the messages are logged without pumping.
  SetFocus(edit);
  EXPECT_TRUE(Matches({{"edit", WM_SETFOCUS}, set_focus}));
  Log().clear();
  Tap('A');
  Tap('B');
  Pump();
  EXPECT_TRUE(Matches(
      {{"edit", WM_CHAR, kW, 'a'}, update, change, {"edit", WM_CHAR, kW, 'b'}, update, change}));
  EXPECT_EQ(TextOf(edit), "ab");
  Log().clear();
  SetWindowTextA(edit, "hello");
  EXPECT_TRUE(Matches({update, change}));
  Log().clear();
  // Changing the selection by message notifies nothing.
  SendMessageA(edit, EM_SETSEL, 1, 3);
  EXPECT_TRUE(Matches({{"top", WM_COMMAND, kAbsent}}));
  DWORD start = 0, end = 0;
  EXPECT_EQ(SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                         reinterpret_cast<LPARAM>(&end)),
            MAKELONG(1, 3));
  EXPECT_EQ(start, 1u);
  EXPECT_EQ(end, 3u);
  // "el" at 1..3 of "hello" is replaced by "XY", giving "hXYlo" with the caret at 3.
  SendMessageA(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("XY"));
  EXPECT_TRUE(Matches({update, change}));
  EXPECT_EQ(TextOf(edit), "hXYlo");
  EXPECT_EQ(SendMessageA(edit, EM_GETSEL, 0, 0), MAKELONG(3, 3));
  Log().clear();
  // Backspace at 3 removes the "Y" before the caret, leaving "hXlo".
  Tap(VK_BACK);
  Pump();
  EXPECT_EQ(TextOf(edit), "hXlo");
  EXPECT_TRUE(Matches({update, change}));
  Log().clear();
  SetFocus(top);
  EXPECT_TRUE(Matches({{"edit", WM_KILLFOCUS},
                       {"top", WM_COMMAND, kW | kL, MAKEWPARAM(4, EN_KILLFOCUS), L(edit)}}));
}

TEST_F(Controls, AnEditAtItsLimitRefusesMoreAndSaysSo) {
  HWND top = ShownTop();
  HWND edit = MakeEdit(top);
  // A limit of 3 means the fourth tap, D, is refused, and the parent hears EN_MAXTEXT.
  SendMessageA(edit, EM_LIMITTEXT, 3, 0);
  SetFocus(edit);
  Watch(top, "top");
  Log().clear();
  for (WORD vk : {'A', 'B', 'C', 'D'})
    Tap(vk);
  Pump();
  EXPECT_EQ(TextOf(edit), "abc");
  const Step update{"top", WM_COMMAND, kW, MAKEWPARAM(4, EN_UPDATE)};
  const Step change{"top", WM_COMMAND, kW, MAKEWPARAM(4, EN_CHANGE)};
  // After EN_MAXTEXT the other side tells a change of the text that did not change; the
  // documentation says EN_CHANGE comes when the text "may have" changed, so both are right.
  EXPECT_TRUE(Matches({update,
                       change,
                       update,
                       change,
                       update,
                       change,
                       {"top", WM_COMMAND, kW, MAKEWPARAM(4, EN_MAXTEXT)},
                       {"top", WM_COMMAND, kW | kOptional, MAKEWPARAM(4, EN_UPDATE)},
                       {"top", WM_COMMAND, kW | kOptional, MAKEWPARAM(4, EN_CHANGE)}}));
  // A text set by the program is not held to the limit.
  SetWindowTextA(edit, "longer");
  // The limit itself still reads 3 after the longer text is set.
  EXPECT_EQ(TextOf(edit), "longer");
  EXPECT_EQ(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), 3);
}

TEST_F(Controls, AnEditAnswersAboutItsTextAndItsUndo) {
  HWND top = ShownTop();
  HWND edit = MakeEdit(top);
  SetWindowTextA(edit, "one two");
  SetFocus(edit);
  // The rows again run in order and build on each other, ending with an undo that restores "one
  // two".
  auto send = [&](UINT msg, WPARAM w = 0, LPARAM l = 0) { return SendMessageA(edit, msg, w, l); };
  struct Row {
    const char* what;
    LRESULT got, expected;
  } rows[] = {
      {"length", GetWindowTextLengthA(edit), 7},
      {"one line", send(EM_GETLINECOUNT), 1},
      {"the line's length from any character", send(EM_LINELENGTH, 3), 7},
      {"not modified by the program", send(EM_GETMODIFY), 0},
      {"nothing to undo", send(EM_CANUNDO), 0},
      {"select all", (send(EM_SETSEL, 0, -1), send(EM_GETSEL)), MAKELONG(0, 7)},
      {"a start past the end is the end", (send(EM_SETSEL, 9, 2), send(EM_GETSEL)), MAKELONG(2, 7)},
      {"typed over the selection", (Tap('Z'), Pump(), GetWindowTextLengthA(edit)), 3},
      {"modified by the user", send(EM_GETMODIFY), 1},
      {"undo offered", send(EM_CANUNDO), 1},
      {"undo brings the text back", (send(EM_UNDO), GetWindowTextLengthA(edit)), 7},
  };
  for (const Row& r : rows)
    EXPECT_EQ(r.got, r.expected) << r.what;
  EXPECT_EQ(TextOf(edit), "one two");
}

} // namespace
} // namespace conformance
