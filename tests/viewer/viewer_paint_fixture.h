// Rows of the view compared cell by cell with the same characters drawn plainly, one cell at
// a time, in given colours: what escape sequences, link underlines and the frame should leave.
// Both go through the same text drawing, so equal cells are equal to the pixel.
#pragma once

#include <string>
#include <vector>

#include "support/memory_surface.h"
#include "viewer_fixture.h"

// Colours by letter: k black, m maroon, r red, g green, l lime, n navy, b blue, t teal,
// s silver, a gray, y yellow, w white, p the pale tile of kTile. An upper-case ink letter also
// underlines the cell.
inline COLORREF ColorCode(char code) {
  switch (code | 0x20) {
  case 'k':
    return 0x000000;
  case 'm':
    return 0x000080;
  case 'r':
    return 0x0000FF;
  case 'g':
    return 0x008000;
  case 'l':
    return 0x00FF00;
  case 'n':
    return 0x800000;
  case 'b':
    return 0xFF0000;
  case 't':
    return 0x808000;
  case 's':
    return 0xC0C0C0;
  case 'a':
    return 0x808080;
  case 'y':
    return 0x00FFFF;
  case 'p':
    return 0xC0FFC0;
  default:
    return 0xFFFFFF;
  }
}

// One row as it should look: its characters, and one ink and one paper letter for each of
// them (a single letter stands for all). Cells after the text show white paper.
struct RowLook {
  std::string text;
  std::string ink;
  std::string paper = "w";
};

class ViewerPaint : public ViewerTest {
protected:
  static constexpr int kCols = 40, kRows = 6;
  static constexpr uint32_t kTile = 0xC0FFC0; // one colour: text over it looks as on paper

  // A background picture of one colour, tiled.
  void UsePaleTile(uint32_t colour = kTile) {
    std::vector<uint32_t> pixels(16 * 16, colour);
    TBitmap tile;
    tile.SetPixels(16, 16, pixels.data());
    view->SetBackgroundBitmap(&tile);
    view->SetBackgroundStyle(bsTiled);
  }

  void SetUp() override {
    ViewerTest::SetUp();
    TFont font; // the viewer's own face, at a size where glyphs have room
    font.SetName("Courier New");
    font.SetHeight(-16);
    view->SetFont(&font);
    cw = view->FCharWidth;
    lh = view->FLineHeight;
    SetClientCells(kCols, kRows);
  }

  // The cells of view row `row` whose pixels differ from `look`, as "column:character";
  // the text starts at pixel (x0, y0) of the client area.
  std::vector<std::string> CellsDiffering(const headless::Image& shot, int row, const RowLook& look,
                                          int x0 = 0, int y0 = 0) {
    testsupport::MemorySurface plain(kCols * cw, lh, 0xFFFFFF);
    TFont underlined;
    underlined.Assign(view->Font());
    underlined.SetStyle(TFontStyles{fsUnderline});
    HGDIOBJ old = SelectObject(plain.dc, view->Font()->Handle());
    SetBkMode(plain.dc, OPAQUE);
    for (size_t i = 0; i < look.text.size(); ++i) {
      char ink = look.ink.size() == 1 ? look.ink[0] : look.ink.at(i);
      char paper = look.paper.size() == 1 ? look.paper[0] : look.paper.at(i);
      SelectObject(plain.dc,
                   ink >= 'A' && ink <= 'Z' ? underlined.Handle() : view->Font()->Handle());
      SetTextColor(plain.dc, ColorCode(ink));
      SetBkColor(plain.dc, ColorCode(paper));
      TextOutA(plain.dc, static_cast<int>(i) * cw, 0, &look.text[i], 1);
    }
    SelectObject(plain.dc, old);
    std::vector<std::string> wrong;
    for (int col = 0; col < kCols && x0 + (col + 1) * cw <= shot.width; ++col) {
      bool same = true;
      for (int y = 0; y < lh && same; ++y)
        for (int x = col * cw; x < (col + 1) * cw && same; ++x)
          same = shot.At(x0 + x, y0 + row * lh + y) == plain.At(x, y);
      if (!same)
        wrong.push_back(std::to_string(col) + ":" +
                        (col < int(look.text.size()) ? look.text.substr(col, 1) : " "));
    }
    return wrong;
  }

  // The one line painted alone, compared with how its first row should look.
  std::vector<std::string> LineDiffers(const std::string& line, const RowLook& look) {
    SetLines({line});
    Pump();
    return CellsDiffering(ClientPixels(), 0, look);
  }

  int cw = 0, lh = 0;
  const std::vector<std::string> none{};
};
