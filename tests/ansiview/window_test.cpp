// ansiview on a private X server, used as a person would: the window named after its file,
// a drag and Ctrl+C that another program pastes as UTF-8, the keys and the scroll bar that
// move the view, a resize by the frame, page markers on F5, standard input, and Ctrl+Q.
// Where the view stands is read back as a user can: by copying its top row.
#include "ansiview/ansiview_fixture.h" // first: Xlib's macros must not meet GoogleTest's names

#include <X11/Xutil.h>

#include <cstdio>

namespace ansiview_test {
namespace {

// Numbered lines wider than the view, so that both scroll bars show.
std::string NumberedLines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    char number[16];
    std::snprintf(number, sizeof number, "line %04d", i);
    text += std::string(number) + std::string(100, '.') + "\n";
  }
  return text;
}

// What copying the first nine cells of a numbered line gives.
std::string Copied(int line) {
  char number[16];
  std::snprintf(number, sizeof number, "line %04d\r\n", line);
  return number;
}

constexpr int kScrollBar = 16;

TEST_F(AnsiviewTest, TheWindowIsNamedAfterItsFileAndOpensOn80By40Cells) {
  ASSERT_TRUE(Open("text\n", "notes.txt"));
  EXPECT_TRUE(e2e::WaitFor([&] {
    return Title() == path_ + " \u2014 ansiview \u2014 line 1 of 1";
  })) << Title();
  XClassHint hint{};
  ASSERT_TRUE(XGetClassHint(user_.display(), view_.id, &hint));
  EXPECT_STREQ(hint.res_name, "ansiview");
  EXPECT_STREQ(hint.res_class, "Ansiview");
  XFree(hint.res_name);
  XFree(hint.res_class);
  EXPECT_EQ(view_.client.width, 80 * view_.cell_width + kScrollBar);
  EXPECT_EQ(view_.client.height, 40 * view_.line_height + kScrollBar);
  EXPECT_GE(view_.cell_width, 6);
  EXPECT_GE(view_.line_height, 12);
}

TEST_F(AnsiviewTest, ADragAndCtrlCGiveOtherProgramsTheTextAsUtf8) {
  ASSERT_TRUE(Open("Привет, мир — №1\n日本 and more\nlast\n"));
  EXPECT_EQ(CopyRow(0, 9, 16), "мир — №1\r\n");
  // Across lines, dragged upward: from the anchor back to the end.
  user_.Drag(CellX(4), CellY(1), CellX(3), CellY(0));
  Ctrl(XK_c);
  EXPECT_EQ(PasteUtf8(), "ивет, мир — №1\r\n日本\r\n") << "a wide character takes two cells";
  Ctrl(XK_a);
  Ctrl(XK_c);
  EXPECT_EQ(PasteUtf8(), "Привет, мир — №1\r\n日本 and more\r\nlast\r\n");
}

TEST_F(AnsiviewTest, EveryCharacterIsCopiedAsTheFileHasIt) {
  const std::string text =
      "Gr\u00FC\u00DFe \u2713 \u2500 \u2588 \u041F\u0440\u0438\u0432\u0435\u0442 "
      "\u65E5\u672C \u00BD\r\nsecond line\r\n";
  ASSERT_TRUE(Open(text));
  Ctrl(XK_a);
  Ctrl(XK_c);
  EXPECT_EQ(PasteUtf8(), text);
}

TEST_F(AnsiviewTest, CodePage437ArtCopiesBackAsItsBlocksAndFrames) {
  ASSERT_TRUE(Open("art\r\n\xDB \xB0 \xC9 \xCD \xBB\r\n", "art.ans"));
  Ctrl(XK_a);
  Ctrl(XK_c);
  EXPECT_EQ(PasteUtf8(), "art\r\n\u2588 \u2591 \u2554 \u2550 \u2557\r\n");
}

// What `grep --color=always` writes for the lines of `text` that hold `word`.
std::string GrepColoured(ViewerRun& run, const std::string& text, const std::string& word) {
  const std::string path = run.Write("grep-input.txt", text);
  const std::string command =
      "env -u GREP_COLORS -u GREP_COLOR grep --color=always '" + word + "' '" + path + "'";
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
      out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

TEST_F(AnsiviewTest, ADragOverAGrepColouredLineCopiesTheWordsShown) {
  const std::string coloured =
      GrepColoured(run_, "nothing here\nошибка: диск full, again\n", "full");
  ASSERT_NE(coloured.find("\x1b["), std::string::npos) << "grep coloured nothing: " << coloured;
  ASSERT_TRUE(Open(coloured, "grep.txt"));
  EXPECT_EQ(CopyRow(0, 9, 17), "диск full\r\n");
  EXPECT_EQ(CopyRow(0, 14, 40), "full, again\r\n") << "from inside the coloured word on";
  Ctrl(XK_a);
  Ctrl(XK_c);
  EXPECT_EQ(PasteUtf8(), "ошибка: диск full, again\r\n");
}

TEST_F(AnsiviewTest, ADragIsDrawnAsItGoesAndEscapeTakesItAway) {
  constexpr uint32_t kWhite = 0xFFFFFF, kTeal = 0x008080; // the selection tints white teal
  ASSERT_TRUE(Open("short\nshort\nshort\nshort\nshort\n"));
  // Right of the text of rows 0 to 4, at column 40.
  auto rows = [&] {
    std::vector<uint32_t> out;
    for (int row = 0; row < 5; ++row)
      out.push_back(user_.Pixel(CellX(40), CellY(row)));
    return out;
  };
  user_.Drag(CellX(1), CellY(1), CellX(4), CellY(3));
  EXPECT_TRUE(e2e::WaitFor([&] {
    return rows() == std::vector<uint32_t>{kWhite, kTeal, kTeal, kWhite, kWhite};
  })) << "rows 1 and 2 tinted across, row 3 up to its end at column 4";
  user_.Tap(XK_Escape);
  EXPECT_TRUE(e2e::WaitFor([&] { return rows() == std::vector<uint32_t>(5, kWhite); }));
}

TEST_F(AnsiviewTest, AClickOnALinkShowsItInTheTitle) {
  ASSERT_TRUE(Open("a line first\nsee http://example.org/page?id=7 or mail@example.org\n"));
  user_.Click(CellX(12), CellY(1));
  EXPECT_TRUE(e2e::WaitFor([&] {
    return Title() == path_ + " \u2014 ansiview \u2014 line 1 of 2 \u2014 link: "
                              "http://example.org/page?id=7";
  })) << Title();
  user_.Click(CellX(42), CellY(1));
  EXPECT_TRUE(e2e::WaitFor([&] {
    return Title() == path_ + " \u2014 ansiview \u2014 line 1 of 2 \u2014 link: mail@example.org";
  })) << Title();
  EXPECT_TRUE(run_.Running()) << "nothing was opened or run";
}

TEST_F(AnsiviewTest, PageDownEndAndTheScrollBarMoveTheView) {
  ASSERT_TRUE(Open(NumberedLines(200)));
  EXPECT_EQ(CopyRow(0, 1, 9), Copied(0));
  user_.Tap(XK_Next);
  EXPECT_EQ(CopyRow(0, 1, 9), Copied(40)) << "a page is the 40 rows shown";
  user_.Tap(XK_End);
  EXPECT_EQ(CopyRow(0, 1, 9), Copied(160)) << "the last page";
  user_.Tap(XK_Home);
  // The vertical bar's lower arrow, above the horizontal bar.
  const int arrowX = view_.client.x + view_.client.width - kScrollBar / 2;
  const int arrowY = view_.client.y + view_.client.height - kScrollBar - kScrollBar / 2;
  user_.Click(arrowX, arrowY);
  user_.Click(arrowX, arrowY);
  EXPECT_EQ(CopyRow(0, 1, 9), Copied(2));
}

TEST_F(AnsiviewTest, SizingTheWindowByItsFrameLaysTheViewOutAgain) {
  ASSERT_TRUE(Open(NumberedLines(200)));
  const e2e::Box before = view_.window;
  // The bottom right corner, up and left by eight rows and twenty columns.
  const int dx = -20 * view_.cell_width, dy = -8 * view_.line_height;
  user_.Drag(before.x + before.width - 2, before.y + before.height - 2,
             before.x + before.width - 2 + dx, before.y + before.height - 2 + dy);
  ASSERT_TRUE(e2e::WaitFor([&] { return Locate() && view_.window.height == before.height + dy; }));
  EXPECT_EQ(view_.window.width, before.width + dx);
  user_.Tap(XK_End);
  EXPECT_EQ(CopyRow(0, 1, 9), Copied(200 - 32)) << "the last page is 32 rows now";
}

TEST_F(AnsiviewTest, F5DrawsPageMarkerRowsOverTheTextAndTakesThemAway) {
  ASSERT_TRUE(Open(NumberedLines(50)));
  // The marker is a row of its own in front of the first line, drawn and not part of the text.
  user_.Tap(XK_F5);
  EXPECT_EQ(CopyRow(1, 1, 9), Copied(0));
  Ctrl(XK_a);
  Ctrl(XK_c);
  std::optional<std::string> all = PasteUtf8();
  ASSERT_TRUE(all);
  EXPECT_EQ(all->find(" Page "), std::string::npos);
  EXPECT_EQ(all->substr(0, 9), "line 0000");
  user_.Tap(XK_F5);
  EXPECT_EQ(CopyRow(0, 1, 9), Copied(0));
}

TEST_F(AnsiviewTest, ADashShowsStandardInputAndCtrlQCloses) {
  const std::string input = run_.Write("piped", "from a pipe\r\nsecond\r\n");
  ASSERT_TRUE(run_.Start({"-"}, server_.display(), input));
  ASSERT_TRUE(WaitForWindow("standard input \u2014 ansiview"));
  Ctrl(XK_a);
  Ctrl(XK_c);
  EXPECT_EQ(PasteUtf8(), "from a pipe\r\nsecond\r\n");
  Ctrl(XK_q);
  EXPECT_EQ(run_.WaitExit(5000), 0);
}

} // namespace
} // namespace ansiview_test
