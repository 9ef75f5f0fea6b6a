// Addresses and links: the blue underlines the painter draws, read back as pixels, and the
// hit test, called as the mouse-down handling calls it. The two use different character sets
// and measures, and the tests hold them to exactly that: where they agree, where they do not.
#include <gtest/gtest.h>

#include "viewer_paint_fixture.h"

namespace {

class ViewerLinks : public ViewerPaint {
protected:
  // The links that a click at client pixel (x, y) reports, in order.
  std::vector<std::string> ClickAt(int x, int y) {
    std::vector<std::string> reported;
    view->OnLinkClicked = [&](TObject* sender, const std::string& link) {
      EXPECT_EQ(sender, view);
      reported.push_back(link);
    };
    view->DoLinkClick(x, y);
    view->OnLinkClicked = nullptr;
    return reported;
  }
  // A click in the middle of a cell.
  std::vector<std::string> ClickCell(int col, int row) {
    return ClickAt(col * cw + cw / 2, row * lh + lh / 2);
  }
  using Links = std::vector<std::string>;
};

TEST_F(ViewerLinks, ThePainterUnderlinesAddressesAndLinksInBlue) {
  const struct {
    std::string line;
    RowLook look;
  } cases[] = {
      {"x@y", {"x@y", "BBB"}},
      {"ab_cd@ef-gh", {"ab_cd@ef-gh", "B"}},
      {"a@b c@d", {"a@b c@d", "BBBkBBB"}},
      {"a @ b", {"a @ b", "kkBkk"}}, // an "@" alone is an address of its own
      {"see ftp://h/dir, then http://h/a?b=1",
       {"see ftp://h/dir, then http://h/a?b=1", "kkkkBBBBBBBBBBBkkkkkkkBBBBBBBBBBkkkk"}},
      {"HTTP://x ftp:x httpx://y", {"HTTP://x ftp:x httpx://y", "k"}},
      {"http://u@h", {"http://u@h", "B"}}, // both passes, the same cells
      {"\tx@y", {"        x@y", "kkkkkkkkBBB"}},
      {"\x1b[31mred x@y", {"red x@y", "mmmmBBB"}},
      // The link's cells take the view's colour, also behind an ANSI background.
      {"\x1b[41mx@y z", {"x@y z", "BBBkk", "wwwmm"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LineDiffers(c.line, c.look), none) << c.line;

  // Over a picture the link is drawn as clear as the text, over it: the cells keep the
  // picture, and the solid blue of the underline shows where plain text would not.
  UsePaleTile();
  SetLines({"x@y"});
  Pump();
  headless::Image shot = ClientPixels();
  RowLook plain{"x@y", "k", "p"};
  plain.text.resize(kCols, ' ');
  plain.paper.resize(kCols, 'p');
  EXPECT_EQ(CellsDiffering(shot, 0, plain), (std::vector<std::string>{"0:x", "1:@", "2:y"}));
  for (int col = 0; col < 3; ++col) {
    EXPECT_EQ(shot.At(col * cw, 0), kTile) << col;
    bool blue = false;
    for (int y = 0; y < lh; ++y)
      blue = blue || shot.At(col * cw + cw / 2, y) == 0x0000FF;
    EXPECT_TRUE(blue) << col;
  }
}

TEST_F(ViewerLinks, TheHitTestFindsLinksByItsOwnRules) {
  const struct {
    std::string line;
    int col;
    Links reported;
  } cases[] = {
      {"x@y", 0, {"x@y"}},
      {"ab_cd@ef-gh", 5, {"cd@ef"}}, // narrower than the underline
      {"ab_cd@ef-gh", 1, {}},
      {"ab_cd@ef-gh", 9, {}},
      {"see ftp://h/dir, then http://h/a?b=1", 5, {"ftp://h/dir,"}}, // up to the space
      {"see ftp://h/dir, then http://h/a?b=1", 33, {"http://h/a?b=1"}},
      {"see ftp://h/dir, then http://h/a?b=1", 19, {}},
      {"http://h/a\tb c", 3, {"http://h/a"}}, // a tab ends it before the space
      {"\x1b[1mmail\x1b[0m a@b", 6, {"a@b"}}, // found in the stripped line
      {"no links here", 3, {}},
  };
  for (const auto& c : cases) {
    SetLines({c.line});
    EXPECT_EQ(ClickCell(c.col, 0), c.reported) << c.line << " at column " << c.col;
  }
}

TEST_F(ViewerLinks, ATabInFrontPutsTheClickableAreaLeftOfTheUnderline) {
  SetLines({"\tx@y"});
  int tab = view->Canvas()->TextWidth("\t"); // in front of an address tabs are not expanded
  ASSERT_LT(tab + 3 * cw, 8 * cw);
  EXPECT_EQ(ClickAt(tab + cw, lh / 2), Links{"x@y"});
  EXPECT_EQ(ClickAt(8 * cw + cw, lh / 2), Links{}) << "on the underline";
}

TEST_F(ViewerLinks, BoundsAreInclusiveSoASharedPixelRowHitsBothRows) {
  SetLines({"a@b", "c@d"});
  EXPECT_EQ(ClickAt(cw, lh), (Links{"a@b", "c@d"}));
  EXPECT_EQ(ClickAt(cw, lh + 1), Links{"c@d"});
  EXPECT_EQ(ClickAt(3 * cw, 0), Links{"a@b"});
  EXPECT_EQ(ClickAt(3 * cw + 1, 0), Links{});

  // The frame moves the text one pixel, not the hit rectangles.
  view->SetBorderStyle(bsSingle);
  Pump();
  EXPECT_EQ(CellsDiffering(ClientPixels(), 0, {"a@b", "BBB"}, 1, 1), none);
  EXPECT_EQ(ClickAt(3 * cw, 0), Links{"a@b"});
  EXPECT_EQ(ClickAt(3 * cw + 1, 0), Links{});
}

TEST_F(ViewerLinks, OnAScrolledViewTheShownLinkIsTheOneClicked) {
  SetLines({std::string(60, ' ') + "far@away", "", "x@y"});
  view->ScrollTo(30, 0);
  Pump();
  RowLook shown{std::string(30, ' ') + "far@away", std::string(30, 'k') + "BBBBBBBB"};
  EXPECT_EQ(CellsDiffering(ClientPixels(), 0, shown), none);
  EXPECT_EQ(ClickCell(31, 0), Links{"far@away"});
  EXPECT_EQ(ClickCell(1, 2), Links{}) << "x@y lies left of the view";
}

TEST_F(ViewerLinks, AClickFlashesTheLinkInRedWhileTheHandlerRuns) {
  SetLines({"mail x@y"});
  Pump();
  headless::Image before = ClientPixels();
  // Without a handler nothing is drawn.
  view->DoLinkClick(6 * cw, lh / 2);
  view->ShowCanvas();
  EXPECT_EQ(ClientPixels().pixels, before.pixels);

  int calls = 0;
  view->OnLinkClicked = [&](TObject*, const std::string& link) {
    ++calls;
    EXPECT_EQ(link, "x@y");
    view->ShowCanvas();
    EXPECT_EQ(CellsDiffering(ClientPixels(), 0, {"mail x@y", "kkkkkrrr"}), none);
  };
  view->DoLinkClick(6 * cw, lh / 2);
  EXPECT_EQ(calls, 1);
}

TEST_F(ViewerLinks, OnAViewScrolledRightTheFlashLandsOnTheShownLink) {
  SetLines({std::string(60, ' ') + "mail x@y"});
  view->ScrollTo(30, 0);
  ASSERT_EQ(view->FLeftCol, 30);
  Pump();
  const std::string shown = std::string(30, ' ') + "mail x@y";
  EXPECT_EQ(CellsDiffering(ClientPixels(), 0, {shown, std::string(30, 'k') + "kkkkkBBB"}), none);
  int calls = 0;
  view->OnLinkClicked = [&](TObject*, const std::string& link) {
    ++calls;
    EXPECT_EQ(link, "x@y");
    view->ShowCanvas();
    EXPECT_EQ(CellsDiffering(ClientPixels(), 0, {shown, std::string(30, 'k') + "kkkkkrrr"}), none);
  };
  view->DoLinkClick(36 * cw + cw / 2, lh / 2);
  EXPECT_EQ(calls, 1);
}

} // namespace
