// ANSI colour escapes read back as pixels: the colours and places of the segments that each
// kind of sequence leaves, malformed and oversized sequences included, the colour state that
// one line hands to the next within a paint, the clear or solid cells over a background
// picture, and the stripped copy that links are found in.
#include <gtest/gtest.h>

#include "viewer_paint_fixture.h"

namespace {

using ViewerEscapes = ViewerPaint;

std::string Join(const std::string& param, int count) {
  std::string out;
  for (int i = 0; i < count; ++i)
    out += (i ? ";" : "") + param;
  return out;
}

struct EscapeCase {
  const char* what;
  std::string line;
  RowLook look;
};

TEST_F(ViewerEscapes, EachSequenceLeavesItsColoursAndNoTrace) {
  const EscapeCase cases[] = {
      {"bright red", "\x1b[1;31mRed", {"Red", "r"}},
      {"maroon, then back to the font's colour", "\x1b[31mRed\x1b[0mOk", {"RedOk", "mmmkk"}},
      {"bright never brightens a background", "\x1b[1;44mX\x1b[32mg", {"Xg", "kl", "n"}},
      {"a background, opaque", "\x1b[41mOn\x1b[0m.", {"On.", "k", "mmw"}},
      {"reverse", "\x1b[7mRev", {"Rev", "w", "k"}},
      {"reverse twice", "\x1b[7;7mRev", {"Rev", "k"}},
      {"287 is 31 modulo 256", "\x1b[287mX", {"X", "m"}},
      {"five digits count, 31 is dropped", "\x1b[1;31m\x1b[0000031mX", {"X", "k"}},
      {"255 ends the list before bright", "\x1b[31;255;1mA\x1b[31mB", {"AB", "mm"}},
      {"an empty first parameter is 0", "\x1b[1;31m\x1b[;32mX", {"X", "g"}},
      {"M in capitals applies colours", "\x1b[31MX", {"X", "m"}},
      {"music up to SO, colours kept", "\x1b[32mA\x1b[MFT120 O3 C\x0eHi", {"AHi", "g"}},
      {"music without SO keeps its text", "\x1b[31mA\x1b[m Tune", {"ATune", "m"}},
      {"\"m\" and b start music too", "\x1b[mbar", {"ar", "k"}},
      {"cursor, erase, save and restore",
       "\x1b[32ma\x1b[2Jb\x1b[5Ac\x1b[10;20Hd\x1b[se\x1b[uf\x1b[Kg",
       {"abcdefg", "g"}},
      {"an unknown final letter", "\x1b[5xY", {"Y", "k"}},
      {"a mode setting disappears whole", "a\x1b[?25lb\x1b[=7hc", {"abc", "k"}},
      {"a mode reads one parameter only", "\x1b[?1;2h", {"2h", "k"}},
      {"21 parameters apply", "\x1b[" + Join("0", 20) + ";31mX", {"X", "m"}},
      {"the 22nd is text, no code applies", "\x1b[" + Join("31", 22) + "mX", {"31mX", "k"}},
      {"ESC at the end", "a\x1b", {"a", "k"}},
      {"ESC and another character", "a\x1bxb", {"ab", "k"}},
      {"ESC [ at the end", "a\x1b[", {"a", "k"}},
      {"parameters at the end", "a\x1b[12;", {"a", "k"}},
      {"a quote line", ">quoted \x1b[32mgreen", {">quoted green", "ttttttttggggg"}},
      {"a colon quotes too", ":q", {":q", "t"}},
      {"an escape first is no quote", "\x1b[0m>no", {">no", "k"}},
      {"tab stops count from x = 0, not from the segment", "ab\x1b[0m\tc", {"ab      c", "k"}},
  };
  for (const EscapeCase& c : cases)
    EXPECT_EQ(LineDiffers(c.line, c.look), none) << c.what;
}

TEST_F(ViewerEscapes, TheColourStateCarriesToTheNextLineUntilTheNextPaint) {
  std::vector<std::string> lines = {"\x1b[44mA", "B", "\x1b[1mC", "\x1b[31mD", "\x1b[0mE"};
  lines.resize(10, "F");
  SetLines(lines);
  Pump();
  headless::Image shot = ClientPixels();
  EXPECT_EQ(CellsDiffering(shot, 1, {"B", "k", "n"}), none) << "the background stays";
  EXPECT_EQ(CellsDiffering(shot, 3, {"D", "r", "n"}), none) << "and so does bright";
  EXPECT_EQ(CellsDiffering(shot, 4, {"E", "k"}), none);

  // A paint that starts below the first line starts from the view's own colours.
  view->ScrollTo(0, 1);
  view->Repaint();
  EXPECT_EQ(CellsDiffering(ClientPixels(), 0, {"B", "k"}), none);

  // A scroll repaints only the rows it uncovered, but the colours of the rows above them
  // still carry down: the new top line turns bright, so the new bottom line is red.
  view->ScrollTo(0, 0);
  view->Repaint();
  view->ScrollTo(0, 1);
  Pump();
  shot = ClientPixels();
  EXPECT_EQ(CellsDiffering(shot, 0, {"B", "k", "n"}), none) << "moved, not painted again";
  EXPECT_EQ(CellsDiffering(shot, 5, {"F", "k"}), none);
  SetLines({"A", "\x1b[1mB", "", "", "", "", "\x1b[31mC"});
  view->ScrollTo(0, 0);
  view->Repaint();
  view->ScrollTo(0, 1);
  Pump();
  EXPECT_EQ(CellsDiffering(ClientPixels(), 5, {"C", "r"}), none);
}

TEST_F(ViewerEscapes, ColoursFarRightShowWhenScrolledIntoView) {
  SetLines({std::string(50, ' ') + "\x1b[31mRed\x1b[44m" + std::string(20, '.') + "\x1b[0mx"});
  view->ScrollTo(30, 0);
  Pump();
  RowLook look{std::string(20, ' ') + "Red" + std::string(20, '.'), "k", "w"};
  look.ink = std::string(20, 'k') + std::string(23, 'm');
  look.paper = std::string(23, 'w') + std::string(20, 'n');
  EXPECT_EQ(CellsDiffering(ClientPixels(), 0, look), none);
}

TEST_F(ViewerEscapes, OverAPictureOnlyAnotherBackgroundIsOpaque) {
  UsePaleTile();
  const EscapeCase cases[] = {
      {"plain text shows the picture", "Ab", {"Ab", "k", "p"}},
      {"a background of its own is opaque", "\x1b[41mAb", {"Ab", "k", "mm"}},
      {"after a reset the picture shows again", "\x1b[41m\x1b[0mAb", {"Ab", "k", "p"}},
      {"reverse gives an opaque black", "\x1b[7mX", {"X", "w", "k"}},
      {"reverse onto the view's colour stays clear", "\x1b[1;37;7mX", {"X", "w", "p"}},
  };
  for (const EscapeCase& c : cases) {
    RowLook look = c.look;
    look.text.resize(kCols, ' ');
    look.paper.resize(kCols, 'p'); // the picture after the text
    EXPECT_EQ(LineDiffers(c.line, look), none) << c.what;
  }
}

TEST(StripEscapes, TakesOutTheSequencesThatEndInALowercaseM) {
  const struct {
    std::string line, stripped;
  } cases[] = {
      {"a\x1b[1m\x1b[31mb\x1b[0mc", "abc"},
      {"link \x1b[1;3", "link 3"}, // unterminated: the last character stays
      {"a\x1b[", "a["},
      {"x\x1b[2Jy m z", "x z"},  // another kind runs to the next "m"
      {"\x1b[1;31M still", "l"}, // a capital M ends nothing
      {"\x1bxy", "\x1bxy"},      // ESC without "[" stays
      {"plain", "plain"},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TAnsiView::StripEscapes(c.line), c.stripped) << c.line;
}

} // namespace
