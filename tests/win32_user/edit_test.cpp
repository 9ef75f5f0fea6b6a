// EDIT: typing and the case styles, keys and the mouse that move and extend the selection,
// the limit with EN_MAXTEXT, notifications in order, the clipboard, password fields, undo and
// horizontal scrolling.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "control_helpers.h"

using test::MakeControl;
using test::Recorder;

namespace {

// Every field made by Make gets this ID, so Notes counts notifications from any of them, not only
// from the one held in edit.
constexpr int kEditId = 40;
// Notes stores HIWORD values, which are never negative, so -1 cannot collide with a notification
// code.
constexpr int kPaint = -1; // an edit's WM_PAINT in a notification sequence

// Holds the edit procedure that Spy replaced; PaintSpy passes every message on to it.
WNDPROC g_edit_proc = nullptr;

// Writes the edit's paints into the recorder's log, between what its parent hears.
LRESULT CALLBACK PaintSpy(HWND h, UINT msg, WPARAM w, LPARAM l) {
  // The paint is logged before it is handled, so it lands between the parent's notifications in
  // the single log that Notes reads.
  if (msg == WM_PAINT) Recorder::Get().log.push_back(test::Received{h, msg, w, l});
  return CallWindowProcA(g_edit_proc, h, msg, w, l);
}

class Edits : public ::testing::Test {
protected:
  void SetUp() override {
    test::FreshDesktop();
    dlg = test::MakeTop(WS_POPUP | WS_VISIBLE, {100, 100, 500, 400}, "Dialog");
    edit = Make(ES_AUTOHSCROLL);
    // The clipboard is emptied for each test so that no earlier test's text is read back.
    headless::Clipboard().reset();
  }
  // WS_TABSTOP is always added so that the Tab test can move between fields.
  HWND Make(DWORD style, const char* text = "", RECT r = {10, 10, 170, 31}) {
    return MakeControl(dlg, "Edit", text, style | WS_TABSTOP, r, kEditId, WS_EX_CLIENTEDGE);
  }
  // Sends to whatever edit currently holds; several tests point it at another field to reuse Sel,
  // Text and Notes.
  LRESULT Send(UINT msg, WPARAM w = 0, LPARAM l = 0) { return SendMessageA(edit, msg, w, l); }
  std::string Text(HWND h) {
    char buf[256] = {};
    // The buffer holds at most 255 characters plus the terminator, which is enough for every text
    // here.
    GetWindowTextA(h, buf, sizeof buf);
    return buf;
  }
  std::string Text() { return Text(edit); }
  std::pair<int, int> Sel() {
    DWORD start = 0, end = 0;
    // EM_GETSEL fills both DWORDs through the pointers, with the lower index as the start.
    Send(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {static_cast<int>(start), static_cast<int>(end)};
  }
  // The edit's notifications (and, with the spy, its paints) since the log was cleared.
  std::vector<int> Notes() {
    std::vector<int> out;
    for (const test::Received& m : Recorder::Get().log) {
      if (m.hwnd == edit && m.msg == WM_PAINT) out.push_back(kPaint);
      if (m.hwnd == dlg && m.msg == WM_COMMAND && LOWORD(m.wparam) == kEditId)
        out.push_back(HIWORD(m.wparam));
    }
    return out;
  }
  int Count(int code) {
    int n = 0;
    for (int c : Notes())
      n += c == code;
    return n;
  }
  // The pump runs after each key, so the selection can be checked between steps.
  static void Press(UINT modifier, UINT vk, BYTE ch) {
    if (modifier)
      headless::PressKeyWith(modifier, vk, ch);
    else
      headless::PressKey(vk, ch);
    headless::PumpMessages();
  }
  static void Type(const std::string& s) {
    for (char c : s) {
      auto ch = static_cast<BYTE>(c);
      // A lower-case letter is pressed on its upper-case key code; every other byte goes on the
      // 'X' key with its own character. All keys are queued first and pumped once.
      headless::PressKey(ch >= 'a' && ch <= 'z' ? ch - 32 : 'X', ch);
    }
    headless::PumpMessages();
  }
  void Focus(HWND h) {
    SetFocus(h);
    headless::PumpMessages();
  }
  POINT CharPoint(int index) {
    auto pos = static_cast<DWORD>(Send(EM_POSFROMCHAR, index));
    // The x is read as signed because it goes negative once the text scrolls left; the 1 and 3
    // pixel offsets put the point inside the character's cell.
    return test::ScreenPoint(edit, static_cast<SHORT>(LOWORD(pos)) + 1, HIWORD(pos) + 3);
  }
  void Spy() {
    // Only one edit can be watched at a time, because the replaced procedure lives in a single
    // global.
    g_edit_proc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(edit, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(PaintSpy)));
  }
  HWND dlg, edit;
};

TEST_F(Edits, TypingFollowsTheCaseStylesAndReadOnlyRefusesIt) {
  struct Case {
    DWORD style;
    std::string typed, text;
  } cases[] = {
      {0, "aB 1", "aB 1"},
      {ES_UPPERCASE, "ab\xFF\xB8", "AB\xDF\xA8"}, // я ё become Я Ё
      {ES_LOWERCASE, "AB\xDF\xA8", "ab\xFF\xB8"},
      {ES_READONLY, "ab", ""},
  };
  // Each style gets a fresh field that is destroyed afterwards, so no text carries over into the
  // next case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    HWND h = Make(ES_AUTOHSCROLL | c.style);
    Focus(h);
    Type(c.typed);
    EXPECT_EQ(Text(h), c.text);
    EXPECT_EQ(SendMessageA(h, WM_GETTEXTLENGTH, 0, 0), static_cast<LRESULT>(c.text.size()));
    DestroyWindow(h);
  }
  // WM_GETTEXT copies what fits and ends it.
  SetWindowTextA(edit, "abcdef");
  char small[4] = {'x', 'x', 'x', 'x'};
  // A 4-byte buffer takes three characters and the terminator, and the return value counts only
  // the three copied.
  EXPECT_EQ(Send(WM_GETTEXT, sizeof small, reinterpret_cast<LPARAM>(small)), 3);
  EXPECT_EQ(std::string(small), "abc");
  EXPECT_EQ(Send(WM_GETDLGCODE), DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
}

TEST_F(Edits, KeysMoveAndExtendTheSelection) {
  SetWindowTextA(edit, "one two  three");
  Focus(edit);
  // The table runs over "one two  three" (14 characters, with two blanks before "three").
  // Ctrl+Right goes 0, 4, 9, stopping after the blanks. Shift grows the selection from the anchor
  // 9. A plain Left or Right drops a selection at its start or end. In one line, Down does nothing
  // and Up moves one place left (14 to 13), and Ctrl+A selects 0 to 14.
  struct Step {
    UINT modifier, vk;
    BYTE ch;
    int start, end;
  } steps[] = {
      {0, VK_HOME, 0, 0, 0},           {VK_CONTROL, VK_RIGHT, 0, 4, 4},
      {VK_CONTROL, VK_RIGHT, 0, 9, 9}, // over both blanks
      {VK_SHIFT, VK_RIGHT, 0, 9, 10},  {VK_SHIFT, VK_END, 0, 9, 14},
      {0, VK_LEFT, 0, 9, 9},                                   // drops the selection at its start
      {VK_SHIFT, VK_HOME, 0, 0, 9},    {0, VK_RIGHT, 0, 9, 9}, // and at its end
      {VK_CONTROL, VK_LEFT, 0, 4, 4},  {VK_CONTROL, VK_LEFT, 0, 0, 0},
      {0, VK_LEFT, 0, 0, 0},           {0, VK_END, 0, 14, 14},
      {0, VK_DOWN, 0, 14, 14},         {0, VK_UP, 0, 13, 13},
      {VK_SHIFT, VK_LEFT, 0, 12, 13},  {VK_CONTROL, 'A', 0x01, 0, 14},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << s.modifier << "+" << s.vk);
    Press(s.modifier, s.vk, s.ch);
    EXPECT_EQ(Sel(), std::make_pair(s.start, s.end));
  }
  // EM_SETSEL: -1 as the end means the end of the text, -1 as the start drops the selection.
  Send(EM_SETSEL, 2, -1);
  EXPECT_EQ(Sel(), std::make_pair(2, 14));
  // The ends are reported in ascending order, whichever comes first in the message.
  Send(EM_SETSEL, 5, 3);
  EXPECT_EQ(Sel(), std::make_pair(3, 5));
  // The caret stays at the second argument of the previous EM_SETSEL, 3, and the selection
  // collapses there.
  Send(EM_SETSEL, static_cast<WPARAM>(-1), 0);
  EXPECT_EQ(Sel(), std::make_pair(3, 3)); // the caret was at 3
  // With no pointers, the return value packs the start into the low word and the end into the high
  // word.
  EXPECT_EQ(Send(EM_GETSEL), MAKELONG(3, 3));
}

TEST_F(Edits, BackspaceDeleteAndTypingOverASelection) {
  // Each case starts again from "one two". Ctrl+Backspace at 7 removes the word "two", leaving
  // "one " with the caret at 4. At 5 it removes back to the word start, giving "one wo". Any key
  // that deletes removes the selection 1 to 5 ("ne t") whole, and a typed letter replaces the
  // selection 0 to 3.
  struct Case {
    int start, end;
    UINT modifier, vk;
    BYTE ch;
    std::string text;
    int caret;
  } cases[] = {
      {7, 7, 0, VK_BACK, '\b', "one tw", 6},
      {0, 0, 0, VK_BACK, '\b', "one two", 0},
      {3, 3, 0, VK_DELETE, 0, "onetwo", 3},
      {7, 7, 0, VK_DELETE, 0, "one two", 7},
      {7, 7, VK_CONTROL, VK_BACK, 0x7F, "one ", 4},
      {5, 5, VK_CONTROL, VK_BACK, '\b', "one wo", 4},
      {0, 0, VK_CONTROL, VK_DELETE, 0, "two", 0},
      {1, 5, 0, VK_BACK, '\b', "owo", 1},
      {1, 5, 0, VK_DELETE, 0, "owo", 1},
      {0, 3, 0, 'X', 'x', "x two", 1},
  };
  Focus(edit);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << "-" << c.end << " " << c.vk);
    SetWindowTextA(edit, "one two");
    Send(EM_SETSEL, c.start, c.end);
    Press(c.modifier, c.vk, c.ch);
    EXPECT_EQ(Text(), c.text);
    EXPECT_EQ(Sel(), std::make_pair(c.caret, c.caret));
  }
}

TEST_F(Edits, TheLimitRefusesTypingWithMaxTextAndCutsPastes) {
  // The default limit is 0x7FFE; a limit of 0 stands for the largest, 0x7FFFFFFE.
  EXPECT_EQ(Send(EM_GETLIMITTEXT), 0x7FFE);
  Send(EM_LIMITTEXT, 0);
  EXPECT_EQ(Send(EM_GETLIMITTEXT), 0x7FFFFFFE);
  Send(EM_LIMITTEXT, 5);
  EXPECT_EQ(Send(EM_GETLIMITTEXT), 5);
  Focus(edit);
  Recorder::Get().Clear();
  // Of seven letters only five fit, so the last two each fire EN_MAXTEXT, and only the five
  // accepted ones fire EN_CHANGE.
  Type("abcdefg");
  EXPECT_EQ(Text(), "abcde");
  EXPECT_EQ(Count(EN_MAXTEXT), 2);
  EXPECT_EQ(Count(EN_CHANGE), 5); // a refused key changes nothing
  // Typing over a selection fits again.
  Send(EM_SETSEL, 0, 1);
  Type("z");
  EXPECT_EQ(Text(), "zbcde");

  // The program's own text is not cut to the limit; a paste is.
  SetWindowTextA(edit, "1234567");
  EXPECT_EQ(Text(), "1234567");
  Send(EM_SETSEL, 0, 4); // leaves 3: room for 2
  headless::Clipboard() = "abcdef";
  Recorder::Get().Clear();
  Send(WM_PASTE);
  // Of the three kept characters and a limit of 5, only "ab" from the clipboard fits, and
  // EN_MAXTEXT comes before the update and change.
  EXPECT_EQ(Text(), "ab567");
  EXPECT_EQ(Notes(), (std::vector<int>{EN_MAXTEXT, EN_UPDATE, EN_CHANGE}));

  // Without ES_AUTOHSCROLL the field takes what it can show and no more.
  HWND fixed = Make(0, "", {10, 40, 60, 61});
  edit = fixed;
  Focus(fixed);
  Recorder::Get().Clear();
  Type("mmmmmmmmmmmmmmmmmmmm");
  int kept = static_cast<int>(Text().size());
  EXPECT_GT(kept, 2);
  EXPECT_LT(kept, 20);
  // Each refused letter fires its own EN_MAXTEXT, so the count equals the number of letters typed
  // minus those kept.
  EXPECT_EQ(Count(EN_MAXTEXT), 20 - kept);
  RECT format, client;
  Send(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
  GetClientRect(fixed, &client);
  EXPECT_LE(static_cast<SHORT>(LOWORD(Send(EM_POSFROMCHAR, kept))), format.right);
  // The first character stays at the left margin of 1, so the text was never scrolled.
  EXPECT_EQ(static_cast<SHORT>(LOWORD(Send(EM_POSFROMCHAR, 0))), 1); // never scrolled
}

TEST_F(Edits, NotificationsComeInOrder) {
  Spy();
  // Pending paints are drained now, so that none turns up in the first step's log.
  headless::PumpMessages();
  struct Step {
    const char* what;
    std::function<void()> act;
    std::vector<int> notes;
  } steps[] = {
      {"focus", [&] { SetFocus(edit); }, {EN_SETFOCUS}},
      {"typing", [&] { Type("a"); }, {EN_UPDATE, kPaint, EN_CHANGE}},
      {"WM_SETTEXT", [&] { SetWindowTextA(edit, "xyz"); }, {EN_UPDATE, kPaint, EN_CHANGE}},
      {"EM_SETSEL", [&] { Send(EM_SETSEL, 0, 2); }, {}},
      {"EM_REPLACESEL",
       [&] { Send(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("q")); },
       {EN_UPDATE, kPaint, EN_CHANGE}},
      {"Backspace", [&] { Press(0, VK_BACK, '\b'); }, {EN_UPDATE, kPaint, EN_CHANGE}},
      {"typing past the limit",
       [&] {
         Send(EM_LIMITTEXT, 1);
         Type("b");
       },
       {EN_MAXTEXT}},
      {"Home", [&] { Press(0, VK_HOME, 0); }, {}},
      {"Backspace at the start", [&] { Press(0, VK_BACK, '\b'); }, {}},
      {"focus away", [&] { SetFocus(dlg); }, {EN_KILLFOCUS}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    Recorder::Get().Clear();
    s.act();
    EXPECT_EQ(Notes(), s.notes);
  }
  EXPECT_EQ(Text(), "z");
}

TEST_F(Edits, MouseClicksDragsShiftClicksAndDoubleClicks) {
  SetWindowTextA(edit, "one two three");
  headless::PumpMessages();
  struct Step {
    const char* what;
    std::function<void()> act;
    int start, end;
  } steps[] = {
      {"click", [&] { headless::Click(CharPoint(4)); }, 4, 4},
      {"drag",
       [&] {
         headless::MouseDown(CharPoint(0));
         headless::MouseMove(CharPoint(2));
         headless::MouseMove(CharPoint(3));
         headless::MouseUp(CharPoint(3));
       },
       0, 3},
      {"shift click",
       [&] {
         // The anchor is still 0 from the drag, so the Shift click extends the selection from 0 to
         // 9.
         headless::KeyDown(VK_SHIFT);
         headless::Click(CharPoint(9));
         headless::KeyUp(VK_SHIFT);
       },
       0, 9},
      {"double click",
       [&] {
         // A double click inside "two" selects the word 4 to 7, and a double click on the blank at
         // 3 selects only that blank.
         headless::Click(CharPoint(5));
         headless::Click(CharPoint(5));
       },
       4, 7},
      {"double click on a blank",
       [&] {
         headless::Click(CharPoint(3));
         headless::Click(CharPoint(3));
       },
       3, 4},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // Moving the clock keeps a click at the end of one step and a click at the start of the next
    // from being read as a double click.
    headless::AdvanceTime(1000); // no double click across steps
    s.act();
    headless::PumpMessages();
    EXPECT_EQ(Sel(), std::make_pair(s.start, s.end));
    EXPECT_EQ(GetFocus(), edit);
    // Capture taken on the button press must be released by the time the button comes up.
    EXPECT_EQ(GetCapture(), nullptr);
  }
}

TEST_F(Edits, ClipboardKeysAndMessages) {
  SetWindowTextA(edit, "hello world");
  Focus(edit);
  Send(EM_SETSEL, 0, 5);
  Press(VK_CONTROL, 'C', 0x03);
  EXPECT_EQ(headless::Clipboard(), "hello");
  Send(EM_SETSEL, 5, 11);
  Press(VK_CONTROL, 'X', 0x18);
  EXPECT_EQ(Text(), "hello");
  EXPECT_EQ(headless::Clipboard(), " world");
  Press(0, VK_HOME, 0);
  // The paste goes in at the caret, 0, and leaves the caret after the six pasted characters.
  Press(VK_CONTROL, 'V', 0x16);
  EXPECT_EQ(Text(), " worldhello");
  EXPECT_EQ(Sel(), std::make_pair(6, 6));
  Send(EM_SETSEL, 6, 11);
  Press(VK_SHIFT, VK_DELETE, 0); // cut
  EXPECT_EQ(headless::Clipboard(), "hello");
  Press(VK_SHIFT, VK_INSERT, 0); // paste
  EXPECT_EQ(Text(), " worldhello");
  Send(EM_SETSEL, 0, 1);
  Press(VK_CONTROL, VK_INSERT, 0); // copy
  EXPECT_EQ(headless::Clipboard(), " ");
  // WM_CLEAR deletes the selected blank without touching the clipboard.
  Send(WM_CLEAR);
  EXPECT_EQ(Text(), "worldhello");

  // A field of one line takes the first line of what is pasted; the case styles apply.
  HWND upper = Make(ES_AUTOHSCROLL | ES_UPPERCASE, "", {10, 40, 170, 61});
  headless::Clipboard() = "first\r\nsecond";
  // The paste stops at the line break, and ES_UPPERCASE changes what remains to upper case.
  SendMessageA(upper, WM_PASTE, 0, 0);
  EXPECT_EQ(Text(upper), "FIRST");

  // Read-only: copying works, nothing else does.
  HWND fixed = Make(ES_AUTOHSCROLL | ES_READONLY, "keep", {10, 70, 170, 91});
  SendMessageA(fixed, EM_SETSEL, 0, -1);
  // The whole text stays selected, so only the read-only style keeps cut, paste and clear from
  // changing it.
  for (UINT msg : {WM_CUT, WM_PASTE, WM_CLEAR})
    SendMessageA(fixed, msg, 0, 0);
  EXPECT_EQ(Text(fixed), "keep");
  SendMessageA(fixed, WM_COPY, 0, 0);
  EXPECT_EQ(headless::Clipboard(), "keep");
  // EM_SETREADONLY clears the style bit itself, and after that the same selection can be cut.
  SendMessageA(fixed, EM_SETREADONLY, FALSE, 0);
  EXPECT_FALSE(GetWindowLongA(fixed, GWL_STYLE) & ES_READONLY);
  SendMessageA(fixed, WM_CUT, 0, 0);
  EXPECT_EQ(Text(fixed), "");
}

TEST_F(Edits, PasswordFieldsShowTheMaskAndKeepTheTextFromTheClipboard) {
  HWND secret = Make(ES_AUTOHSCROLL | ES_PASSWORD, "", {10, 40, 170, 61});
  HWND plain = Make(ES_AUTOHSCROLL, "******", {10, 70, 170, 91});
  // A password field defaults to '*', and an ordinary field reports 0.
  EXPECT_EQ(SendMessageA(secret, EM_GETPASSWORDCHAR, 0, 0), '*');
  EXPECT_EQ(Send(EM_GETPASSWORDCHAR), 0);
  Focus(secret);
  Type("my secret");
  edit = secret;
  // The whole masked text counts as one word, so Ctrl+Left goes from 9 straight to 0 instead of
  // stopping after the blank.
  Press(VK_CONTROL, VK_LEFT, 0); // one word: its blank is not given away
  EXPECT_EQ(Sel(), std::make_pair(0, 0));
  Send(EM_SETSEL, 0, 3);
  Press(0, VK_DELETE, 0);
  EXPECT_EQ(Text(secret), "secret");

  headless::Clipboard() = "before";
  SendMessageA(secret, EM_SETSEL, 0, -1);
  SendMessageA(secret, WM_COPY, 0, 0);
  SendMessageA(secret, WM_CUT, 0, 0);
  Press(VK_CONTROL, 'C', 0x03);
  // The copy, the cut and Ctrl+C all leave the clipboard as it was, and the cut does not remove
  // the text either.
  EXPECT_EQ(headless::Clipboard(), "before");
  EXPECT_EQ(Text(secret), "secret");

  // Without the focus (no caret, no selection shown) the field looks like six asterisks.
  Focus(dlg);
  headless::Image masked = headless::WindowPixels(secret);
  // Six masked characters must draw exactly like six typed asterisks.
  EXPECT_EQ(masked.pixels, headless::WindowPixels(plain).pixels);

  // Clearing the password character also clears ES_PASSWORD, the field shows its real text, and
  // copying starts to work.
  SendMessageA(secret, EM_SETPASSWORDCHAR, 0, 0);
  EXPECT_FALSE(GetWindowLongA(secret, GWL_STYLE) & ES_PASSWORD);
  headless::PumpMessages();
  EXPECT_NE(headless::WindowPixels(secret).pixels, masked.pixels);
  SendMessageA(secret, WM_COPY, 0, 0);
  EXPECT_EQ(headless::Clipboard(), "secret");
}

TEST_F(Edits, UndoTakesBackOneChangeAndRedoesIt) {
  Focus(edit);
  EXPECT_FALSE(Send(EM_CANUNDO));
  Type("abc"); // one run of typing is one change
  EXPECT_TRUE(Send(EM_CANUNDO));
  EXPECT_TRUE(Send(EM_GETMODIFY));
  // Undo holds one change: a second Ctrl+Z undoes the undo and brings "abc" back.
  Press(VK_CONTROL, 'Z', 0x1A);
  EXPECT_EQ(Text(), "");
  Press(VK_CONTROL, 'Z', 0x1A);
  EXPECT_EQ(Text(), "abc");
  Press(0, VK_LEFT, 0); // moving ends the run
  // The X goes in at the caret, 2, after the Left key, and is a change of its own.
  Type("X");
  EXPECT_EQ(Text(), "abXc");
  EXPECT_TRUE(Send(EM_UNDO));
  EXPECT_EQ(Text(), "abc");
  Send(EM_SETSEL, 0, -1);
  Press(0, VK_DELETE, 0);
  Send(WM_UNDO);
  EXPECT_EQ(Text(), "abc");

  // SetWindowTextA empties the undo buffer and clears the modified flag.
  SetWindowTextA(edit, "new"); // the program's text starts afresh
  EXPECT_FALSE(Send(EM_CANUNDO));
  EXPECT_FALSE(Send(EM_GETMODIFY));
  Send(EM_SETSEL, 0, -1);
  Send(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("r"));
  EXPECT_TRUE(Send(EM_GETMODIFY));
  Send(EM_UNDO);
  EXPECT_EQ(Text(), "new");
  // EM_REPLACESEL with FALSE cannot be undone, and it also drops the earlier undoable change.
  Send(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("q"));
  EXPECT_FALSE(Send(EM_CANUNDO));
  Type("z");
  Send(EM_EMPTYUNDOBUFFER);
  EXPECT_FALSE(Send(EM_CANUNDO));
  Send(EM_SETMODIFY, FALSE);
  EXPECT_FALSE(Send(EM_GETMODIFY));

  // A read-only field ignores Ctrl+Z.
  Type("w");
  // Once the field is read-only, Ctrl+Z leaves the text as it is.
  Send(EM_SETREADONLY, TRUE);
  std::string before = Text();
  Press(VK_CONTROL, 'Z', 0x1A);
  EXPECT_EQ(Text(), before);
}

TEST_F(Edits, LongTextScrollsToKeepTheCaretInView) {
  HWND narrow = Make(ES_AUTOHSCROLL, "", {10, 40, 60, 61});
  edit = narrow;
  Focus(narrow);
  // Twenty-six letters overflow the 50-pixel field, so it scrolls to keep the caret, at index 26,
  // inside the format rectangle.
  Type("abcdefghijklmnopqrstuvwxyz");
  RECT format;
  Send(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
  auto x_of = [&](int i) { return static_cast<SHORT>(LOWORD(Send(EM_POSFROMCHAR, i))); };
  POINT caret;
  ASSERT_TRUE(GetCaretPos(&caret));
  EXPECT_GE(caret.x, format.left);
  EXPECT_LT(caret.x, format.right);
  EXPECT_EQ(caret.x, x_of(26));
  EXPECT_LT(x_of(0), 0); // the start is scrolled out
  Press(0, VK_HOME, 0);
  EXPECT_EQ(x_of(0), format.left);
  GetCaretPos(&caret);
  EXPECT_EQ(caret.x, format.left);
  // A drag past the right edge scrolls along.
  headless::MouseDown(test::ScreenPoint(narrow, 3, 5));
  headless::MouseMove(test::ScreenPoint(narrow, 200, 5));
  headless::MouseUp(test::ScreenPoint(narrow, 200, 5));
  headless::PumpMessages();
  // Dragging past the right edge selects every character from 0 to 26 and scrolls along with the
  // mouse.
  EXPECT_EQ(Sel(), std::make_pair(0, 26));
  EXPECT_LT(x_of(0), 0);
  // Deleting the end pulls the text back so that no room is wasted after it.
  Press(0, VK_BACK, '\b');
  EXPECT_EQ(x_of(0), format.left);

  EXPECT_EQ(Send(EM_GETMARGINS), MAKELONG(1, 1));
  // With only EC_LEFTMARGIN given, only the low word (6) is used and the right margin stays 1.
  Send(EM_SETMARGINS, EC_LEFTMARGIN, MAKELONG(6, 9));
  EXPECT_EQ(Send(EM_GETMARGINS), MAKELONG(6, 1));
  Press(0, VK_HOME, 0);
  EXPECT_EQ(x_of(0), 6);
}

TEST_F(Edits, TabIntoAFieldSelectsItsText) {
  SetWindowTextA(edit, "first");
  HWND second = Make(ES_AUTOHSCROLL, "second", {10, 40, 170, 61});
  Focus(edit);
  headless::PressKey(VK_TAB);
  // The field reports DLGC_HASSETSEL, so the dialog's Tab handling selects all six characters of
  // the field it moves to.
  test::PumpDialog(dlg);
  EXPECT_EQ(GetFocus(), second);
  // The start begins at 1 so that the check proves EM_GETSEL wrote it.
  DWORD start = 1, end = 0;
  SendMessageA(second, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 6u);
  // Keys the field wants stay with it: arrows move its caret.
  headless::PressKey(VK_RIGHT);
  test::PumpDialog(dlg);
  EXPECT_EQ(GetFocus(), second);
  SendMessageA(second, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 6u);
}

} // namespace
