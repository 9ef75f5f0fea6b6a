// ansiview as a person uses it: the real program started with its arguments (and perhaps a
// text on its standard input) in a folder of its own, on a private Xvfb, driven through XTest
// and judged by its window title, what another X client pastes from the clipboard, its
// pixels and its exit code.
#pragma once

#include <gtest/gtest.h> // first: Xlib's macros must not meet GoogleTest's names

#include <X11/keysym.h>
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "e2e/x_user.h"
#include "support/program_run.h"
#include "support/x_server.h"

namespace ansiview_test {

// One run of ansiview, in a folder of its own.
class ViewerRun : public testsupport::ProgramRun {
public:
  ViewerRun() : ProgramRun(ANSIVIEW_PROGRAM) {}
};

// The program's window on screen, in screen pixels; rows and columns of its text cells.
struct ViewerWindow {
  ::Window id = 0;
  e2e::Box window, client;
  int cell_width = 0, line_height = 0;
};

class AnsiviewTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the program on a file of that text (its path in path_) and waits for its window;
  // false (with a failure) when it does not come.
  bool Open(const std::string& text, const std::string& name = "sample.txt");
  // Waits for the window whose title starts with `title` (what follows it tells the position,
  // the follow and search states).
  bool WaitForWindow(const std::string& title);
  // Starts the program with its standard input the read end of a pipe whose write end the
  // test holds: Feed writes to it, EndInput closes it.
  bool StartPiped(const std::vector<std::string>& args);
  void Feed(const std::string& bytes);
  void EndInput();
  // Where the window is now, found again after it moved or changed its size.
  bool Locate();
  // The middle of a text cell of the view as it is scrolled now; rows from 0, columns from 1.
  int CellX(int col) const {
    return view_.client.x + (col - 1) * view_.cell_width + view_.cell_width / 2;
  }
  int CellY(int row) const {
    return view_.client.y + row * view_.line_height + view_.line_height / 2;
  }
  // Drags across row `row` from column `from` to `to`, then copies with Ctrl+C and returns what
  // another program pastes.
  std::optional<std::string> CopyRow(int row, int from, int to);
  void Ctrl(unsigned long keysym) { user_.TapWith(XK_Control_L, keysym); }
  // Types keys by their symbols, on spare keys where the keymap has none (as a layout would):
  // ASCII text, or symbols such as Cyrillic letters.
  void Type(const std::string& ascii);
  void Type(std::initializer_list<unsigned long> keysyms);
  // Waits for the title to end with `tail`.
  bool WaitForTitleEnd(const std::string& tail);
  // What another X client pastes from CLIPBOARD as UTF-8; nothing when no text comes.
  std::optional<std::string> PasteUtf8();
  std::string Title();

  testsupport::XServer server_;
  e2e::XUser user_;
  ViewerRun run_;
  ViewerWindow view_;
  std::string path_, title_;
  int input_ = -1;
};

} // namespace ansiview_test
