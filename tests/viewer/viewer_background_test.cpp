// The background read back as pixels: tiles from the client origin or from the text origin,
// the stretched picture, the plain colour, and the erase handler that draws only on growth.
#include <gtest/gtest.h>

#include <vector>

#include "support/memory_surface.h"
#include "viewer_fixture.h"

namespace {

// Every pixel of the 32 x 32 tile tells where in the tile it lies.
uint32_t TilePixel(int x, int y) {
  return static_cast<uint32_t>(x * 8) << 16 | static_cast<uint32_t>(y * 8) << 8 | 0x40;
}

constexpr uint32_t kSentinel = 0x123456;

// A memory surface filled with the sentinel colour.
class Surface : public testsupport::MemorySurface {
public:
  Surface(int w, int h) : MemorySurface(w, h, kSentinel) {}
};

class ViewerBackground : public ViewerTest {
protected:
  void SetUp() override {
    ViewerTest::SetUp();
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        pixels.push_back(TilePixel(x, y));
    TBitmap tile;
    tile.SetPixels(32, 32, pixels.data());
    view->SetBackgroundBitmap(&tile);
  }
  // Pixels that differ from the tile laid from (-ox, -oy); the first five of them named.
  std::vector<std::string> TileMismatches(const headless::Image& img, int ox, int oy) {
    std::vector<std::string> wrong;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x)
        if (img.At(x, y) != TilePixel((x + ox) % 32, (y + oy) % 32) && wrong.size() < 5)
          wrong.push_back(std::to_string(x) + "," + std::to_string(y));
    return wrong;
  }
};

TEST_F(ViewerBackground, TilesStartAtTheClientOriginAndCoverTheWholeView) {
  view->SetHideScrollBars(true);
  view->SetBounds(0, 0, 137, 17);
  view->SetBackgroundStyle(bsTiled);
  Pump();
  // Five tiles, at x = 0, 32, 64, 96 and 128, all at y = 0.
  headless::Image shot = ClientPixels();
  ASSERT_EQ(shot.width, 137);
  EXPECT_EQ(TileMismatches(shot, 0, 0), std::vector<std::string>{});
  for (int x : {0, 32, 64, 96, 128})
    EXPECT_EQ(shot.At(x, 0), TilePixel(0, 0)) << x;

  // Scrolling does not move them: after a full paint they look the same.
  UseSixBySixteenFont();
  view->SetBounds(0, 0, 200, 100);
  SetLineCount(50, 100, ' '); // blank text over the picture leaves it whole
  view->ScrollTo(5, 3);
  view->Invalidate();
  Pump();
  EXPECT_EQ(TileMismatches(ClientPixels(), 0, 0), std::vector<std::string>{});
}

TEST_F(ViewerBackground, TiledAndScrolledTilesFollowTheTextOrigin) {
  UseSixBySixteenFont();
  SetClientCells(20, 5);
  SetLineCount(50, 100, ' ');
  view->SetBackgroundStyle(bsTiledAndScrolled);
  view->ScrollTo(0, 3); // oy = 48: the first tile row drawn is j = 1, at y = -16
  view->Invalidate();
  Pump();
  EXPECT_EQ(TileMismatches(ClientPixels(), 0, 48), std::vector<std::string>{});
  // A line further: the moved pixels and the repainted strip fit together.
  view->ScrollTo(0, 4);
  Pump();
  EXPECT_EQ(TileMismatches(ClientPixels(), 0, 64), std::vector<std::string>{});
  view->ScrollTo(5, 3); // ox = 30
  view->Invalidate();
  Pump();
  EXPECT_EQ(TileMismatches(ClientPixels(), 30, 48), std::vector<std::string>{});
}

TEST_F(ViewerBackground, ATileRowAndColumnBeyondTheRectangleAreDrawnToo) {
  view->SetBackgroundStyle(bsTiled);
  Surface s(128, 96);
  view->DrawBackground(s.dc, TRect(0, 0, 64, 32)); // i = 0..2, j = 0..1
  EXPECT_EQ(s.At(95, 63), TilePixel(31, 31)) << "the last tile, i = 2 and j = 1";
  EXPECT_EQ(s.At(64, 32), TilePixel(0, 0));
  EXPECT_EQ(s.At(96, 0), kSentinel) << "no fourth column";
  EXPECT_EQ(s.At(0, 64), kSentinel) << "no third row";

  // R's top-left corner goes to (0, 0) of the context.
  Surface shifted(64, 64);
  view->DrawBackground(shifted.dc, TRect(40, 10, 100, 60));
  EXPECT_EQ(shifted.At(0, 0), TilePixel(8, 10));
}

// Tiles the clip leaves out are skipped (a scroll repaints a strip): inside the clip the
// pixels are those of the unclipped drawing, whatever R and the clip's edges against the tiles.
TEST_F(ViewerBackground, AClippedDrawingMatchesTheWholeOneInsideTheClip) {
  view->SetBackgroundStyle(bsTiled);
  const TRect areas[] = {TRect(0, 0, 128, 96), TRect(40, 10, 100, 60)};
  const RECT clips[] = {
      {5, 3, 37, 35}, {31, 31, 33, 33}, {0, 0, 1, 1}, {64, 32, 128, 96}, {60, 20, 128, 96}};
  for (const TRect& area : areas)
    for (const RECT& clip : clips) {
      SCOPED_TRACE(testing::Message()
                   << "R at " << area.Left << "," << area.Top << ", clip " << clip.left << ","
                   << clip.top << "," << clip.right << "," << clip.bottom);
      Surface whole(128, 96), clipped(128, 96);
      view->DrawBackground(whole.dc, area);
      IntersectClipRect(clipped.dc, clip.left, clip.top, clip.right, clip.bottom);
      view->DrawBackground(clipped.dc, area);
      int wrong = 0;
      for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 128; ++x) {
          bool inside = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
          wrong += clipped.At(x, y) != (inside ? whole.At(x, y) : kSentinel);
        }
      EXPECT_EQ(wrong, 0);
    }
}

TEST_F(ViewerBackground, StretchedCoversTheClientAreaAndNoPictureMeansThePlainColour) {
  view->SetHideScrollBars(true);
  view->SetBounds(0, 0, 64, 64);
  view->SetBackgroundStyle(bsStretched);
  Pump();
  headless::Image shot = ClientPixels();
  EXPECT_EQ(shot.At(0, 0), TilePixel(0, 0));
  EXPECT_EQ(shot.At(63, 63), TilePixel(31, 31));
  EXPECT_EQ(shot.At(33, 33), TilePixel(16, 16));
  // Wherever R lies, the picture still lands on the whole client area.
  Surface s(32, 32);
  view->DrawBackground(s.dc, TRect(32, 32, 64, 64));
  EXPECT_EQ(s.At(31, 31), TilePixel(31, 31));

  // No picture at all empties the bitmap: the plain colour for every style.
  view->SetColor(clYellow);
  view->SetBackgroundBitmap(nullptr);
  EXPECT_TRUE(view->BackgroundBitmap()->Empty());
  Pump();
  EXPECT_EQ(ClientPixels().At(40, 40), 0xFFFF00u);
  // A style outside the four draws nothing at all.
  view->SetBackgroundStyle(static_cast<TBackgroundStyle>(7));
  Surface none(8, 8);
  view->DrawBackground(none.dc, TRect(0, 0, 8, 8));
  EXPECT_EQ(none.At(4, 4), 0xFFFF00u) << "no picture: still the plain colour";
  TBitmap tile;
  tile.SetSize(4, 4);
  view->SetBackgroundBitmap(&tile);
  view->DrawBackground(none.dc, TRect(0, 0, 8, 8));
  EXPECT_EQ(none.At(4, 4), 0xFFFF00u) << "untouched";
}

TEST_F(ViewerBackground, TheEraseHandlerDrawsOnlyWhenTheViewHasGrown) {
  view->SetHideScrollBars(true);
  view->SetBackgroundStyle(bsTiled);
  view->SetBounds(0, 0, 100, 60);
  Pump();
  EXPECT_EQ(view->FLastEraseWidth, 100);
  EXPECT_EQ(view->FLastEraseHeight, 60);
  auto erase = [&](Surface& s) {
    return SendMessageA(view->Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(s.dc), 0);
  };

  Surface same(8, 8);
  EXPECT_EQ(erase(same), 1);
  EXPECT_EQ(same.At(0, 0), kSentinel) << "same size: nothing drawn";
  view->SetBounds(0, 0, 90, 50);
  Surface smaller(8, 8);
  erase(smaller);
  EXPECT_EQ(smaller.At(0, 0), kSentinel) << "shrunk: nothing drawn";
  EXPECT_EQ(view->FLastEraseWidth, 90);
  view->SetBounds(0, 0, 90, 70);
  Surface taller(8, 8);
  erase(taller);
  EXPECT_EQ(taller.At(0, 0), TilePixel(0, 0)) << "grown: drawn into the clip box";

  // While designed, the message is left alone: result 0, nothing drawn.
  view->SetDesigning(true);
  view->SetBounds(0, 0, 120, 90);
  Surface designed(8, 8);
  EXPECT_EQ(erase(designed), 0);
  EXPECT_EQ(designed.At(0, 0), kSentinel);
}

// The DC of an erase is the client area's: what it draws lands where the clip box lies, as a
// full paint would draw it there.
TEST_F(ViewerBackground, TheEraseHandlerDrawsInTheClipBoxWhereverItLies) {
  view->SetHideScrollBars(true);
  view->SetBounds(0, 0, 100, 60);
  Pump();
  for (TBackgroundStyle style : {bsNoBitmap, bsTiled, bsStretched, bsTiledAndScrolled}) {
    SCOPED_TRACE(static_cast<int>(style));
    view->SetBackgroundStyle(style);
    view->SetColor(clYellow);
    Pump();
    Surface whole(100, 60);
    view->DrawBackground(whole.dc, TRect(0, 0, 100, 60));
    Surface clipped(100, 60);
    IntersectClipRect(clipped.dc, 40, 20, 70, 50);
    view->FLastEraseWidth = 0; // as if the view had grown
    SendMessageA(view->Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(clipped.dc), 0);
    std::vector<std::string> wrong;
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 100; ++x) {
        bool inside = x >= 40 && x < 70 && y >= 20 && y < 50;
        if (clipped.At(x, y) != (inside ? whole.At(x, y) : kSentinel) && wrong.size() < 5)
          wrong.push_back(std::to_string(x) + "," + std::to_string(y));
      }
    EXPECT_EQ(wrong, std::vector<std::string>{});
  }
}

// A picture that stays put while the text scrolls looks the same at every scroll position,
// also when the scroll moved the pixels on screen and painted only the strip they uncovered.
TEST_F(ViewerBackground, AFixedPictureLooksTheSameAtEveryScrollPosition) {
  UseSixBySixteenFont();
  view->SetHideScrollBars(true);
  view->SetBounds(0, 0, 200, 100);
  SetLineCount(50, 100, ' '); // blank text over the picture leaves it whole
  for (TBackgroundStyle style : {bsStretched, bsTiled}) {
    SCOPED_TRACE(static_cast<int>(style));
    view->SetBackgroundStyle(style);
    view->ScrollTo(0, 0);
    view->Invalidate();
    Pump();
    const headless::Image still = ClientPixels();
    for (auto [col, line] : {std::pair{0, 3}, std::pair{5, 3}, std::pair{2, 1}, std::pair{0, 0}}) {
      SCOPED_TRACE(testing::Message() << "scrolled to " << col << "," << line);
      view->ScrollTo(col, line);
      Pump();
      EXPECT_TRUE(ClientPixels().pixels == still.pixels);
    }
  }
}

TEST_F(ViewerBackground, SettingTheStyleRepaintsEvenWhenUnchanged) {
  view->SetBackgroundStyle(bsTiled);
  Pump();
  view->SetBackgroundStyle(bsTiled);
  RECT update{};
  EXPECT_TRUE(GetUpdateRect(view->Handle(), &update, FALSE));
  Pump();
  EXPECT_FALSE(GetUpdateRect(view->Handle(), &update, FALSE));
}

} // namespace
