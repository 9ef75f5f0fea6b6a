// The classic painter on its own, drawing into a memory bitmap: each part and state checked
// at the pixels that tell them apart.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "win32/user/classic_style.h"
#include "win32_gdi/gdi_fixture.h"

namespace classic = win32::classic;

namespace {

constexpr COLORREF kUnder = RGB(1, 2, 3); // what the canvas holds before the painter runs
constexpr int kUntouched = -1;

struct Probe {
  int x, y;
  int color; // a system colour index, or kUntouched
};
using Probes = std::vector<Probe>;

Probes operator+(Probes a, const Probes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Every part is drawn with its top-left corner at (2, 2).
const Probes kCheckFrame = {
    {1, 1, kUntouched},        {15, 15, kUntouched},     {2, 2, COLOR_3DSHADOW},
    {8, 2, COLOR_3DSHADOW},    {14, 2, COLOR_3DHILIGHT}, {2, 14, COLOR_3DHILIGHT},
    {14, 14, COLOR_3DHILIGHT}, {3, 3, COLOR_3DDKSHADOW}, {13, 8, COLOR_3DLIGHT},
    {8, 13, COLOR_3DLIGHT},
};
// (7, 10) lies on the check mark, (11, 11) beside it.
Probes CheckInside(int mark, int inside) {
  return kCheckFrame + Probes{{7, 10, mark}, {11, 6, mark}, {11, 11, inside}, {5, 5, inside}};
}

// The radio button is round: its corners stay as they were.
const Probes kRadioFrame = {
    {2, 2, kUntouched},       {13, 13, kUntouched},     {6, 2, COLOR_3DSHADOW},
    {6, 13, COLOR_3DHILIGHT}, {6, 3, COLOR_3DDKSHADOW}, {6, 12, COLOR_3DLIGHT},
};
// (7, 7) lies on the dot, (6, 4) inside the ring above it.
Probes RadioInside(int dot, int inside) {
  return kRadioFrame + Probes{{7, 7, dot}, {6, 4, inside}};
}

// The bevels of an edge around (2, 2)-(10, 8): outer ring, inner ring, then what is inside.
Probes EdgeRings(int outer_tl, int outer_br, int inner_tl, int inner_br, int inside) {
  return {{2, 2, outer_tl}, {5, 2, outer_tl},   {2, 5, outer_tl}, {9, 2, outer_br},
          {2, 7, outer_br}, {9, 7, outer_br},   {3, 3, inner_tl}, {8, 6, inner_br},
          {4, 4, inside},   {10, 8, kUntouched}};
}
Probes OneBevel(int tl, int br) {
  return {{2, 2, tl}, {5, 2, tl}, {2, 5, tl},        {9, 2, br},
          {2, 7, br}, {9, 7, br}, {3, 3, kUntouched}};
}

const RECT kButton{2, 2, 22, 16};
const RECT kEdgeBox{2, 2, 10, 8};
const RECT kArrowBox{2, 2, 18, 18};

using Paint = std::function<void(HDC)>;
Paint Check(bool checked, bool pushed, bool enabled) {
  return [=](HDC dc) { classic::CheckBox(dc, 2, 2, checked, pushed, enabled); };
}
Paint Radio(bool checked, bool pushed, bool enabled) {
  return [=](HDC dc) { classic::RadioButton(dc, 2, 2, checked, pushed, enabled); };
}
Paint Push(bool pressed, bool is_default) {
  return [=](HDC dc) { classic::PushButton(dc, kButton, pressed, is_default); };
}
Paint EdgeOf(UINT edge, UINT sides) {
  return [=](HDC dc) { classic::Edge(dc, kEdgeBox, edge, sides); };
}
Paint Arrow(classic::Arrow arrow, bool enabled) {
  return [=](HDC dc) { classic::ScrollArrow(dc, kArrowBox, arrow, enabled); };
}

struct PainterCase {
  const char* name;
  Paint draw;
  Probes probes;
};

// clang-format off
const PainterCase kCases[] = {
    // Check boxes and radio buttons: plain, checked, pushed, disabled.
    {"check box", Check(false, false, true), CheckInside(COLOR_WINDOW, COLOR_WINDOW)},
    {"check box checked", Check(true, false, true), CheckInside(COLOR_WINDOWTEXT, COLOR_WINDOW)},
    {"check box pushed", Check(true, true, true), CheckInside(COLOR_WINDOWTEXT, COLOR_BTNFACE)},
    {"check box disabled", Check(true, false, false), CheckInside(COLOR_GRAYTEXT, COLOR_BTNFACE)},
    {"radio", Radio(false, false, true), RadioInside(COLOR_WINDOW, COLOR_WINDOW)},
    {"radio checked", Radio(true, false, true), RadioInside(COLOR_WINDOWTEXT, COLOR_WINDOW)},
    {"radio pushed", Radio(true, true, true), RadioInside(COLOR_WINDOWTEXT, COLOR_BTNFACE)},
    {"radio disabled", Radio(true, false, false), RadioInside(COLOR_GRAYTEXT, COLOR_BTNFACE)},

    // Push buttons: raised, with a black frame when default, flat in a frame when pressed.
    {"push button", Push(false, false),
     {{1, 1, kUntouched}, {22, 16, kUntouched}, {2, 2, COLOR_3DHILIGHT},
      {10, 2, COLOR_3DHILIGHT}, {21, 2, COLOR_3DDKSHADOW}, {2, 15, COLOR_3DDKSHADOW},
      {21, 15, COLOR_3DDKSHADOW}, {3, 3, COLOR_3DLIGHT}, {20, 8, COLOR_3DSHADOW},
      {10, 14, COLOR_3DSHADOW}, {10, 8, COLOR_BTNFACE}}},
    {"push button default", Push(false, true),
     {{2, 2, COLOR_WINDOWFRAME}, {21, 15, COLOR_WINDOWFRAME}, {3, 3, COLOR_3DHILIGHT},
      {20, 8, COLOR_3DDKSHADOW}, {4, 4, COLOR_3DLIGHT}, {19, 8, COLOR_3DSHADOW},
      {10, 8, COLOR_BTNFACE}}},
    {"push button pressed", Push(true, false),
     {{2, 2, COLOR_WINDOWFRAME}, {21, 15, COLOR_WINDOWFRAME}, {3, 3, COLOR_3DSHADOW},
      {20, 14, COLOR_3DSHADOW}, {4, 4, COLOR_BTNFACE}, {19, 13, COLOR_BTNFACE}}},

    // Edges: each single bevel, the four two-bevel kinds, and the face inside.
    {"raised outer", EdgeOf(BDR_RAISEDOUTER, BF_RECT), OneBevel(COLOR_3DLIGHT, COLOR_3DDKSHADOW)},
    {"sunken outer", EdgeOf(BDR_SUNKENOUTER, BF_RECT), OneBevel(COLOR_3DSHADOW, COLOR_3DHILIGHT)},
    {"raised inner", EdgeOf(BDR_RAISEDINNER, BF_RECT), OneBevel(COLOR_3DHILIGHT, COLOR_3DSHADOW)},
    {"sunken inner", EdgeOf(BDR_SUNKENINNER, BF_RECT), OneBevel(COLOR_3DDKSHADOW, COLOR_3DLIGHT)},
    {"raised", EdgeOf(EDGE_RAISED, BF_RECT),
     EdgeRings(COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_3DHILIGHT, COLOR_3DSHADOW, kUntouched)},
    {"sunken", EdgeOf(EDGE_SUNKEN, BF_RECT),
     EdgeRings(COLOR_3DSHADOW, COLOR_3DHILIGHT, COLOR_3DDKSHADOW, COLOR_3DLIGHT, kUntouched)},
    {"etched", EdgeOf(EDGE_ETCHED, BF_RECT),
     EdgeRings(COLOR_3DSHADOW, COLOR_3DHILIGHT, COLOR_3DHILIGHT, COLOR_3DSHADOW, kUntouched)},
    {"bump", EdgeOf(EDGE_BUMP, BF_RECT),
     EdgeRings(COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_3DDKSHADOW, COLOR_3DLIGHT, kUntouched)},
    {"raised with its face", EdgeOf(EDGE_RAISED, BF_RECT | BF_MIDDLE),
     EdgeRings(COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_3DHILIGHT, COLOR_3DSHADOW, COLOR_BTNFACE)},
    // Without the bottom and right bevels the face reaches those sides.
    {"raised top and left", EdgeOf(EDGE_RAISED, BF_TOP | BF_LEFT | BF_MIDDLE),
     {{2, 2, COLOR_3DLIGHT}, {9, 2, COLOR_3DLIGHT}, {3, 3, COLOR_3DHILIGHT}, {9, 7, COLOR_BTNFACE},
      {5, 5, COLOR_BTNFACE}}},

    // Scroll bar parts: the arrow's tip is one pixel wide, its base seven; a disabled arrow is
    // embossed.
    {"arrow up", Arrow(classic::Arrow::kUp, true),
     {{2, 2, COLOR_3DLIGHT}, {3, 3, COLOR_3DHILIGHT}, {17, 17, COLOR_3DDKSHADOW},
      {10, 8, COLOR_BTNTEXT}, {9, 8, COLOR_BTNFACE}, {7, 11, COLOR_BTNTEXT},
      {13, 11, COLOR_BTNTEXT}, {6, 11, COLOR_BTNFACE}, {10, 12, COLOR_BTNFACE}}},
    {"arrow right disabled", Arrow(classic::Arrow::kRight, false),
     {{8, 7, COLOR_BTNSHADOW}, {8, 13, COLOR_BTNSHADOW}, {11, 10, COLOR_BTNSHADOW},
      {12, 11, COLOR_BTNHIGHLIGHT}, {12, 10, COLOR_BTNFACE}}},
    {"track", [](HDC dc) { classic::ScrollTrack(dc, RECT{2, 2, 8, 6}); },
     {{2, 2, COLOR_BTNHIGHLIGHT}, {3, 2, COLOR_BTNFACE}, {2, 3, COLOR_BTNFACE},
      {3, 3, COLOR_BTNHIGHLIGHT}, {7, 5, COLOR_BTNHIGHLIGHT}, {8, 2, kUntouched}}},
};
// clang-format on

TEST(ClassicPainter, EveryPartAndStateAtTheTellingPixels) {
  for (const PainterCase& c : kCases) {
    SCOPED_TRACE(c.name);
    gdi_test::MemoryCanvas canvas(24, 20, kUnder);
    c.draw(canvas.dc());
    for (const Probe& p : c.probes) {
      COLORREF want = p.color == kUntouched ? kUnder : GetSysColor(p.color);
      EXPECT_EQ(canvas.At(p.x, p.y), want) << "at " << p.x << "," << p.y;
    }
  }
}

// An edit line scrolled 20 pixels to the left, clipped to (10, 0)-(90, 20), with its fourth
// to sixth characters chosen: highlight only under them, nothing drawn outside the clip.
TEST(ClassicPainter, FieldTextHighlightsTheSelectionInsideItsClip) {
  constexpr COLORREF kPaper = RGB(200, 220, 240);
  gdi_test::MemoryCanvas canvas(100, 20, kPaper);
  HDC dc = canvas.dc();
  HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SetTextColor(dc, RGB(0, 0, 0));
  const char* text = "MMMMMMMMMMMMMMMMMMMM";
  SIZE m{};
  GetTextExtentPoint32A(dc, text, 1, &m);
  classic::FieldLine line;
  line.text = text;
  line.length = 20;
  line.x = 10 - 20;
  line.y = 2;
  line.sel_start = 4;
  line.sel_end = 6;
  classic::FieldText(dc, RECT{10, 0, 90, 20}, line);
  SelectObject(dc, old);

  auto column = [&](int x, COLORREF c) {
    int n = 0;
    for (int y = 0; y < 20; ++y)
      n += canvas.At(x, y) == c;
    return n;
  };
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  int sel_left = line.x + 4 * m.cx, sel_right = line.x + 6 * m.cx;
  for (int x = 0; x < 100; ++x) {
    SCOPED_TRACE(x);
    if (x < 10 || x >= 90) {
      EXPECT_EQ(column(x, kPaper), 20); // outside the clip
    } else if (x >= sel_left && x < sel_right) {
      EXPECT_EQ(20 - column(x, kPaper), m.cy); // the whole height of the line
      EXPECT_GT(column(x, highlight), 0);
    } else {
      EXPECT_EQ(column(x, highlight), 0);
    }
  }
  // The chosen characters are written in the highlight text colour, the others in the DC's.
  int chosen_ink = 0, plain_ink = 0;
  for (int y = 0; y < 20; ++y) {
    for (int x = sel_left; x < sel_right; ++x)
      chosen_ink += canvas.At(x, y) == GetSysColor(COLOR_HIGHLIGHTTEXT);
    for (int x = 10; x < sel_left; ++x)
      plain_ink += canvas.At(x, y) == RGB(0, 0, 0);
  }
  EXPECT_GT(chosen_ink, 10);
  EXPECT_GT(plain_ink, 10);
}

} // namespace
