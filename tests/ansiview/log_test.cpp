// ansiview as a log viewer on a private X server, used as a person would: standard input shown
// as its lines arrive, a file followed as a loop appends to it and when it is rotated, and the
// find field: a word found forward and back, a regular expression, one that does not compile,
// and a Cyrillic word in another case. Where the view stands and what the search found are read
// from the title; a match selected is read back by copying it to another program.
#include "ansiview/ansiview_fixture.h" // first: Xlib's macros must not meet GoogleTest's names

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "win32_x11/fake_keys.h"

namespace ansiview_test {
namespace {

constexpr const char* kDash = " \u2014 ";

class AnsiviewLogTest : public AnsiviewTest {
protected:
  // Enter in the find field; once the title ends with `found`, Escape and Ctrl+C: what another
  // program pastes.
  std::optional<std::string> FoundAndCopied(const std::string& found) {
    user_.Tap(XK_Return);
    if (!WaitForTitleEnd(found)) return std::nullopt;
    user_.Tap(XK_Escape);
    Ctrl(XK_c);
    return PasteUtf8();
  }
};

TEST_F(AnsiviewTest, StandardInputIsShownAsItsLinesArrive) {
  ASSERT_TRUE(StartPiped({"-"}));
  ASSERT_TRUE(WaitForWindow(std::string("standard input") + kDash + "ansiview"));
  Feed("a\n");
  ASSERT_TRUE(WaitForTitleEnd("line 1 of 1"));
  Ctrl(XK_a);
  Ctrl(XK_c);
  EXPECT_EQ(PasteUtf8(), "a\r\n") << "a is shown while b is still to come";
  Feed("b\n");
  ASSERT_TRUE(WaitForTitleEnd("line 1 of 2"));
  Ctrl(XK_a);
  Ctrl(XK_c);
  EXPECT_EQ(PasteUtf8(), "a\r\nb\r\n");
  EndInput();
  EXPECT_TRUE(WaitForTitleEnd(std::string("line 1 of 2") + kDash + "end of input"));
}

TEST_F(AnsiviewTest, AFollowedFileShowsWhatALoopAppendsAndStaysAtItsEnd) {
  path_ = run_.Write("app.log", "first\n");
  ASSERT_TRUE(run_.Start({"-f", path_}, server_.display()));
  ASSERT_TRUE(WaitForWindow(path_ + kDash + "ansiview"));
  ASSERT_TRUE(WaitForTitleEnd(std::string("line 1 of 1") + kDash + "following"));
  {
    std::ofstream log(path_, std::ios::app);
    for (int i = 1; i <= 60; ++i) {
      log << "line " << i << "\n" << std::flush;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  // The last page: with lines this short no horizontal bar takes a row.
  const int rows = view_.client.height / view_.line_height;
  ASSERT_TRUE(
      WaitForTitleEnd("line " + std::to_string(61 - rows + 1) + " of 61" + kDash + "following"));
  EXPECT_EQ(CopyRow(rows - 1, 1, 7), "line 60\r\n");
}

TEST_F(AnsiviewTest, ARotatedLogGoesOnWithTheNewFile) {
  path_ = run_.Write("app.log", "old one\nold two\n");
  ASSERT_TRUE(run_.Start({"-f", path_}, server_.display()));
  ASSERT_TRUE(WaitForWindow(path_ + kDash + "ansiview"));
  ASSERT_TRUE(WaitForTitleEnd(std::string("line 1 of 2") + kDash + "following"));
  std::filesystem::rename(path_, path_ + ".1");
  run_.Write("app.log", "new\n");
  ASSERT_TRUE(WaitForTitleEnd(std::string("line 1 of 1") + kDash + "following"));
  Ctrl(XK_a);
  Ctrl(XK_c);
  EXPECT_EQ(PasteUtf8(), "new\r\n");
}

TEST_F(AnsiviewTest, TheFindFieldAndNextAndPreviousSelectTheMatchingLines) {
  ASSERT_TRUE(Open("alpha\nbeta word one\ngamma\nword two\ndelta word three\n"));
  Ctrl(XK_f);
  Type("word");
  user_.Tap(XK_Return);
  ASSERT_TRUE(WaitForTitleEnd("found at line 2"));
  user_.Tap(XK_Return);
  ASSERT_TRUE(WaitForTitleEnd("found at line 4")) << "Enter keeps the field and goes on";
  user_.Tap(XK_Escape);
  user_.Tap(XK_n);
  ASSERT_TRUE(WaitForTitleEnd("found at line 5"));
  user_.TapWith(XK_Shift_L, XK_n);
  ASSERT_TRUE(WaitForTitleEnd("found at line 4"));
  Ctrl(XK_c);
  EXPECT_EQ(PasteUtf8(), "word\r\n") << "the match stays selected for Ctrl+C";
  Ctrl(XK_g);
  ASSERT_TRUE(WaitForTitleEnd("found at line 5"));
  Ctrl(XK_g);
  ASSERT_TRUE(WaitForTitleEnd("found at line 2 after a wrap"));
  const KeyCode shift = x11test::KeyOf(user_.display(), XK_Shift_L);
  x11test::PressKey(user_.display(), shift, true);
  Ctrl(XK_g);
  x11test::PressKey(user_.display(), shift, false);
  ASSERT_TRUE(WaitForTitleEnd("found at line 5 after a wrap"));
  // The slash opens the field too, and types nothing into it; the field's text is selected,
  // so what is typed takes its place.
  user_.Tap(XK_slash);
  Type("gamma");
  user_.Tap(XK_Return);
  EXPECT_TRUE(WaitForTitleEnd("found at line 3"));
  Ctrl(XK_f);
  Type("zzz");
  user_.Tap(XK_Return);
  EXPECT_TRUE(WaitForTitleEnd("not found"));
}

TEST_F(AnsiviewLogTest, ARegularExpressionFindsWhatItDescribes) {
  ASSERT_TRUE(Open("id=17 ok\nid=4242 fail\n"));
  Ctrl(XK_r);
  ASSERT_TRUE(WaitForTitleEnd("regular expressions"));
  Ctrl(XK_f);
  Type("id=\\d{4}");
  EXPECT_EQ(FoundAndCopied(std::string("regular expressions") + kDash + "found at line 2"),
            "id=4242\r\n");
}

TEST_F(AnsiviewTest, ARegularExpressionThatDoesNotCompileIsSaidAndTheCaretShowsWhere) {
  ASSERT_TRUE(Open("zz ab zz\n"));
  Ctrl(XK_r);
  Ctrl(XK_f);
  Type("a)b");
  user_.Tap(XK_Return);
  ASSERT_TRUE(e2e::WaitFor([&] { return Title().find("bad pattern: ") != std::string::npos; }))
      << Title();
  EXPECT_TRUE(run_.Running());
  // The caret stands after "a": an opening parenthesis typed there mends the pattern.
  Type("(");
  user_.Tap(XK_Return);
  EXPECT_TRUE(WaitForTitleEnd("found at line 1"));
}

TEST_F(AnsiviewLogTest, ACyrillicWordIsFoundInAnotherCase) {
  ASSERT_TRUE(Open("первая строка\nвторая ОШИБКА здесь\nтретья\n"));
  Ctrl(XK_f);
  Type({XK_Cyrillic_o, XK_Cyrillic_sha, XK_Cyrillic_i, XK_Cyrillic_be, XK_Cyrillic_ka,
        XK_Cyrillic_a});
  EXPECT_EQ(FoundAndCopied("found at line 2"), "ОШИБКА\r\n");
}

TEST_F(AnsiviewTest, DashNNumbersTheLinesAndCtrlLTakesTheNumbersAway) {
  // Lines that start blank: only a number can mark their first cells.
  path_ = run_.Write("indented.txt", std::string(12, ' ') + "text\n");
  ASSERT_TRUE(run_.Start({"-N", path_}, server_.display()));
  ASSERT_TRUE(WaitForWindow(path_ + kDash + "ansiview"));
  auto numbered = [&] {
    for (uint32_t p :
         user_.Grab({view_.client.x, view_.client.y, 4 * view_.cell_width, view_.line_height}))
      if (p != 0xFFFFFF) return true;
    return false;
  };
  EXPECT_TRUE(e2e::WaitFor(numbered)) << "the number 1 before the first line";
  Ctrl(XK_l);
  EXPECT_TRUE(e2e::WaitFor([&] { return !numbered(); }));
}

} // namespace
} // namespace ansiview_test
