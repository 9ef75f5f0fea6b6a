// A sample dialog holding every standard control, with a message box over it, written to
// build/controls-sample.png for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "control_helpers.h"
#include "win32/user/message_box_hook.h"

using test::MakeControl;
using test::Recorder;

namespace {

// A private message that the handler below answers while the message box's modal loop is running.
constexpr UINT kShoot = WM_APP + 7;

TEST(ControlsSample, ScreenshotOfEveryControlAndAMessageBox) {
  // A wide screen, so that the box centred on it leaves the dialog in view.
  test::FreshDesktop(1180, 360);
  HWND dlg = test::MakeTop(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE,
                           {20, 20, 450, 330}, "Questionnaire settings");
  // Id 100; the handler compares WM_CTLCOLORSTATIC's lparam with this handle so only the hint gets
  // the tooltip colours.
  HWND hint = MakeControl(dlg, "Static",
                          "Choose the level and the sound, then pick a test from the list. "
                          "The answers are counted when you press OK.",
                          SS_LEFT, {12, 10, 412, 40}, 100);
  // WS_GROUP starts a group that runs through Medium and Hard up to the Sound box, the next
  // WS_GROUP, so the three auto radio buttons exclude one another.
  MakeControl(dlg, "Button", "&Easy", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, {22, 70, 140, 88},
              11);
  HWND medium = MakeControl(dlg, "Button", "&Medium", BS_AUTORADIOBUTTON, {22, 92, 140, 110}, 12);
  MakeControl(dlg, "Button", "&Hard", BS_AUTORADIOBUTTON, {22, 114, 140, 132}, 13);
  MakeControl(dlg, "Button", "&Sound", BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, {12, 152, 150, 170},
              21);
  MakeControl(dlg, "Button", "Show &hints", BS_AUTOCHECKBOX | WS_TABSTOP, {12, 174, 150, 192}, 22);
  HWND locked =
      MakeControl(dlg, "Button", "&Timer", BS_AUTOCHECKBOX | WS_TABSTOP, {12, 196, 150, 214}, 23);
  // Its rectangle, y 50 to 142, encloses the three radio buttons at y 70 to 132.
  MakeControl(dlg, "Button", "Level", BS_GROUPBOX | WS_GROUP, {12, 50, 150, 142}, 10);
  HWND list = MakeControl(dlg, "ListBox", "", LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP | WS_GROUP,
                          {166, 54, 412, 154}, 30, WS_EX_CLIENTEDGE);
  const char* tests[] = {"Temperament",   "Memory",     "Attention", "Logic",
                         "Spatial sense", "Vocabulary", "Reaction",  "Stress"};
  for (const char* t : tests)
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
  SendMessageA(list, LB_SETCURSEL, 2, 0);
  int row = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
  // Seven rows plus 4 pixels for the client edge's two borders, so the eight items do not all fit
  // and the scroll bar has something to scroll.
  SetWindowPos(list, nullptr, 0, 0, 246, 7 * row + 4, SWP_NOMOVE | SWP_NOZORDER);
  MakeControl(dlg, "Button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, {166, 230, 241, 253},
              IDOK);
  MakeControl(dlg, "Button", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, {251, 230, 326, 253}, IDCANCEL);
  HWND help =
      MakeControl(dlg, "Button", "&Help", BS_PUSHBUTTON | WS_TABSTOP, {336, 230, 411, 253}, 9);
  SendMessageA(medium, BM_SETCHECK, BST_CHECKED, 0);
  SendMessageA(GetDlgItem(dlg, 21), BM_SETCHECK, BST_CHECKED, 0);
  // Timer is both checked and disabled, so the picture shows a checked box in its grey state.
  SendMessageA(locked, BM_SETCHECK, BST_CHECKED, 0);
  EnableWindow(locked, FALSE);
  EnableWindow(help, FALSE);
  SetFocus(list);

  HBRUSH info = GetSysColorBrush(COLOR_INFOBK);
  headless::Image shot;
  // Returning true means the message is handled and *result holds its answer; false leaves it to
  // default processing.
  Recorder::Get().handler = [&](HWND h, UINT msg, WPARAM wparam, LPARAM lparam, LRESULT* result) {
    if (h == dlg && msg == WM_CTLCOLORSTATIC && reinterpret_cast<HWND>(lparam) == hint) {
      SetTextColor(reinterpret_cast<HDC>(wparam), GetSysColor(COLOR_INFOTEXT));
      SetBkColor(reinterpret_cast<HDC>(wparam), GetSysColor(COLOR_INFOBK));
      *result = reinterpret_cast<LRESULT>(info);
      return true;
    }
    if (h == dlg && msg == kShoot) {
      // Runs inside the message box's own loop: draw everything, take the picture, close it.
      UpdateWindow(dlg);
      // "#32770" is the dialog class; the caption "anketa" is the one passed to MessageBoxA below.
      // Both are painted before the picture is taken.
      UpdateWindow(FindWindowA("#32770", "anketa"));
      shot = headless::Screenshot();
      // Enter chooses the box's OK button, which ends its loop so MessageBoxA returns IDOK.
      headless::PressKey(VK_RETURN, '\r');
      return true;
    }
    return false;
  };
  // The dialog and its controls paint here, before the box goes over them.
  headless::PumpMessages();

  win32::SetMessageBoxHook({}); // let the box show
  // Posted before the box opens: its own loop takes the message from the queue and dispatches it
  // to dlg.
  PostMessageA(dlg, kShoot, 0, 0);
  EXPECT_EQ(
      MessageBoxA(nullptr,
                  "The file cosm.opr could not be read.\nCheck that it lies next to the program.",
                  "anketa", MB_OK | MB_ICONERROR),
      IDOK);
  // A nonzero width shows the handler ran and took the picture while the box was open.
  ASSERT_GT(shot.width, 0);
  std::string path = std::string(ANKETA_BINARY_DIR) + "/controls-sample.png";
  EXPECT_TRUE(headless::SavePng(shot, path)) << path;
}

} // namespace
