/*
 * Drives the real ansiview on a private Xvfb and reads back its window. SetUp starts a 1024x768
 * server and connects an XTest user. Open writes the file, starts the program and hands off to
 * WaitForWindow, which finds the window by title prefix, derives the cell size from its first size
 * and waits for its white view. StartPiped, Feed and EndInput share input_, the write end of a
 * FIFO the program reads. TearDown closes that input, checks the program's error output for
 * sanitizer reports, and saves a screenshot and the output when the test failed.
 */
#include "ansiview/ansiview_fixture.h"

#include "e2e/x_clipboard.h"
#include "win32_x11/fake_keys.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>

namespace ansiview_test {

namespace fs = std::filesystem;

namespace {

// The window's frame: a sizing frame on every side and the caption bar above the client area.
constexpr int kFrame = 4;
constexpr int kCaption = 19;
constexpr int kScrollBar = 16;
// The window opens on this many cells, beside both scroll bars.
constexpr int kColumns = 80;
constexpr int kRows = 40;

} // namespace

void AnsiviewTest::SetUp() {
  ASSERT_TRUE(server_.Start(1024, 768)) << "Xvfb could not be started";
  ASSERT_TRUE(user_.Connect(server_.display())) << "no XTest on " << server_.display();
}

void AnsiviewTest::TearDown() {
  // Closing the write end first lets a reader of the pipe see its end before the server stops.
  EndInput();
  const std::string errors = run_.Errors();
  EXPECT_EQ(errors.find("Sanitizer"), std::string::npos) << errors;
  EXPECT_EQ(errors.find("runtime error:"), std::string::npos) << errors;
  if (HasFailure() && user_.display()) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string shot = std::string(ANKETA_BINARY_DIR) + "/Testing/Temporary/ansiview-" +
                       info->test_suite_name() + "." + info->name() + ".png";
    std::error_code ec;
    fs::create_directories(fs::path(shot).parent_path(), ec);
    if (user_.SavePng(user_.ScreenBox(), shot)) std::cerr << "screen saved as " << shot << "\n";
    std::cerr << "program output:\n" << run_.Output() << errors << "\n";
  }
  user_.Disconnect();
  server_.Stop();
}

bool AnsiviewTest::Open(const std::string& text, const std::string& name) {
  path_ = run_.Write(name, text);
  if (!run_.Start({path_}, server_.display())) {
    ADD_FAILURE() << "ansiview could not be started";
    return false;
  }
  return WaitForWindow(path_ + " \u2014 ansiview");
}

bool AnsiviewTest::WaitForWindow(const std::string& title) {
  title_ = title;
  // Waiting also ends when the program exits, and an exited program counts as a failure even if
  // its window was found.
  if (!e2e::WaitFor([&] { return Locate() || !run_.Running(); }, 15000) || !run_.Running()) {
    ADD_FAILURE() << "no window titled " << title;
    return false;
  }
  // The first size gives the cell: the window opens on whole cells beside both bars.
  view_.cell_width = (view_.client.width - kScrollBar) / kColumns;
  view_.line_height = (view_.client.height - kScrollBar) / kRows;
  // Shown: the view's white fills the client area.
  constexpr uint32_t kWhite = 0xFFFFFF;
  // The pixel one in from the client's top-left corner must turn white before the window counts as
  // drawn.
  return e2e::WaitFor(
      [&] { return user_.Pixel(view_.client.x + 1, view_.client.y + 1) == kWhite; });
}

bool AnsiviewTest::StartPiped(const std::vector<std::string>& args) {
  const std::string fifo = run_.Write("input-pipe", "");
  // Write leaves a regular file at the path, and mkfifo fails on a path that exists, so it is
  // removed first.
  fs::remove(fifo);
  if (mkfifo(fifo.c_str(), 0600) != 0) return false;
  // A reader of our own first, so that neither our open for writing nor the program's for
  // reading waits for the other.
  const int keep = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  input_ = open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
  const bool started = input_ >= 0 && run_.Start(args, server_.display(), fifo);
  // The test's own reader is closed once Start has returned.
  if (keep >= 0) close(keep);
  return started;
}

void AnsiviewTest::Feed(const std::string& bytes) {
  // The whole string must go in one write; a short or failed write fails the test.
  ASSERT_EQ(write(input_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
}

void AnsiviewTest::EndInput() {
  // Resetting to -1 makes a second call, such as TearDown's after a test's own, do nothing.
  if (input_ >= 0) close(input_);
  input_ = -1;
}

bool AnsiviewTest::Locate() {
  std::optional<e2e::TopWindow> found = user_.Find(
      [&](const e2e::TopWindow& w) { return w.viewable && w.title.rfind(title_, 0) == 0; });
  if (!found) return false;
  const e2e::Box& w = found->place;
  view_.id = found->id;
  view_.window = w;
  // The client box is the window minus a 4-pixel frame on each side and the 19-pixel caption: a
  // window at (100, 50) has its client at (104, 73).
  view_.client = {w.x + kFrame, w.y + kFrame + kCaption, w.width - 2 * kFrame,
                  w.height - 2 * kFrame - kCaption};
  return true;
}

std::string AnsiviewTest::Title() {
  for (const e2e::TopWindow& t : user_.TopWindows())
    if (t.id == view_.id) return t.title;
  // An empty title means the window is no longer among the top windows.
  return "";
}

std::optional<std::string> AnsiviewTest::CopyRow(int row, int from, int to) {
  user_.Drag(CellX(from), CellY(row), CellX(to), CellY(row));
  Ctrl(XK_c);
  return PasteUtf8();
}

std::optional<std::string> AnsiviewTest::PasteUtf8() {
  return e2e::PasteUtf8(server_.display());
}

} // namespace ansiview_test

namespace ansiview_test {

void AnsiviewTest::Type(const std::string& ascii) {
  // Going through unsigned char keeps bytes of 0x80 and above at 128..255 rather than letting them
  // sign-extend into huge keysyms.
  for (char c : ascii)
    x11test::TapKeys(user_.display(), {static_cast<unsigned long>(static_cast<unsigned char>(c))});
}

void AnsiviewTest::Type(std::initializer_list<unsigned long> keysyms) {
  for (unsigned long keysym : keysyms)
    x11test::TapKeys(user_.display(), {keysym});
}

bool AnsiviewTest::WaitForTitleEnd(const std::string& tail) {
  std::string title;
  const bool ended = e2e::WaitFor(
      [&] {
        title = Title();
        // Checking the size first keeps the compare's start position from underflowing on a short
        // title.
        return title.size() >= tail.size() &&
               title.compare(title.size() - tail.size(), tail.size(), tail) == 0;
      },
      15000);
  // The failure shows the last title read, not the first.
  if (!ended) ADD_FAILURE() << "the title \"" << title << "\" does not end with \"" << tail << "\"";
  return ended;
}

} // namespace ansiview_test
