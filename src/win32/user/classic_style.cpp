/*
 * Paints the classic 3-D look of controls, window frames and message box icons with plain GDI
 * calls and system colours, keeping no state between calls. Small helpers build everything up:
 * Fill paints one colour, Bevel draws sides and returns the rectangle left inside, and Edge stacks
 * an outer and an inner bevel that frames, scroll parts and buttons then draw into. Icons are
 * shape functions over continuous coordinates that PaintShape supersamples and blends over the
 * pixels already in the DC. The functions here that select a font or change the text colour or
 * background mode put them back before returning.
 */
#include "win32/user/classic_style.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "win32/core/region.h"

namespace win32::classic {

namespace {

// FillRect leaves out the right and bottom edges, so the rectangle is half-open and Fill(dc, x, y,
// x + 1, y + 1, c) sets exactly one pixel; `color` is a system colour index, not a COLORREF.
void Fill(HDC dc, int l, int t, int r, int b, int color) {
  RECT rc{l, t, r, b};
  FillRect(dc, &rc, GetSysColorBrush(color));
}

// Shrinks every side by `by`; a rectangle narrower than 2 * by comes out inverted.
RECT Deflate(RECT r, int by) {
  return RECT{r.left + by, r.top + by, r.right - by, r.bottom - by};
}

// Radio button shape, one letter a pixel: 'o' outer ring, 'i' inner ring, 'w' inside,
// 'd' the dot of a chosen button (drawn over the inside).
constexpr const char* kRadio[kRadioSize] = {
    "....oooo....", "..ooiiiioo..", ".oiiwwwwiio.", ".oiwwwwwwio.", "oiwwwddwwwio", "oiwwddddwwio",
    "oiwwddddwwio", "oiwwwddwwwio", ".oiwwwwwwio.", ".oiiwwwwiio.", "..ooiiiioo..", "....oooo....",
};

// Top of each 3-pixel column of the check mark, from the second column of the box's inside.
constexpr int kCheckTop[7] = {3, 4, 5, 4, 3, 2, 1};

// Icons are described as shapes over continuous coordinates; a pixel takes the average of
// 4 x 4 samples, and samples outside the shape show what lies under the icon.
using Shape = std::optional<COLORREF> (*)(double x, double y);

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// A circle of radius 15 about the icon's centre (16, 16): the outer unit band, distance 14 to 15,
// takes `rim` and the rest takes `fill`. For example, (16, 1.5) lies 14.5 away and gets the rim.
std::optional<COLORREF> Disc(double x, double y, COLORREF fill, COLORREF rim) {
  double d = std::hypot(x - 16.0, y - 16.0);
  if (d > 15.0) return std::nullopt;
  return d > 14.0 ? rim : fill;
}

// A white cross made of the two diagonals, each 2.6 wide either side, cut to a 13 x 13 square on
// the disc; at (20, 20) dx and dy are both 4, so dx - dy is 0 and the sample is white.
std::optional<COLORREF> ErrorShape(double x, double y) {
  auto base = Disc(x, y, RGB(255, 0, 0), RGB(128, 0, 0));
  if (!base) return base;
  double dx = x - 16.0, dy = y - 16.0;
  bool in_square = std::abs(dx) <= 6.5 && std::abs(dy) <= 6.5;
  if (in_square && (std::abs(dx - dy) <= 2.6 || std::abs(dx + dy) <= 2.6)) return kWhite;
  return base;
}

// Signed distance of p from the edge a->b, positive on the side where `inside` lies.
double EdgeDistance(double ax, double ay, double bx, double by, double px, double py, double ix,
                    double iy) {
  // The cross product of the edge with (p - a), divided by the edge's length, is the perpendicular
  // distance; the sign of the same product for the inside point fixes the orientation, so the
  // corners can be given in either winding.
  double ex = bx - ax, ey = by - ay, len = std::hypot(ex, ey);
  double d = (ex * (py - ay) - ey * (px - ax)) / len;
  double side = ex * (iy - ay) - ey * (ix - ax);
  return side >= 0 ? d : -d;
}

// A triangle with its apex at (16, 1) and its base along y = 29.5, with a 1.3-wide black band
// inside its edges. The stem runs from y 10 to 21, narrowing from half-width 2.2 to 2.2 - 11 *
// 0.08 = 1.32, and the dot has radius 2 at (16, 25).
std::optional<COLORREF> WarningShape(double x, double y) {
  const double ax = 16.0, ay = 1.0, bx = 31.0, by = 29.5, cx = 1.0, cy = 29.5;
  // The nearest edge decides: a point is inside only when its distance from all three edges is
  // positive.
  double d = std::min({EdgeDistance(ax, ay, bx, by, x, y, cx, cy),
                       EdgeDistance(bx, by, cx, cy, x, y, ax, ay),
                       EdgeDistance(cx, cy, ax, ay, x, y, bx, by)});
  if (d < 0) return std::nullopt;
  if (d < 1.3) return kBlack;
  double dx = x - 16.0;
  if (y >= 10.0 && y <= 21.0 && std::abs(dx) <= 2.2 - (y - 10.0) * 0.08) return kBlack;
  if (std::hypot(dx, y - 25.0) <= 2.0) return kBlack;
  return RGB(255, 255, 0);
}

// Both bounds are inclusive.
bool InBox(double x, double y, double l, double t, double r, double b) {
  return x >= l && x <= r && y >= t && y <= b;
}

// A white "i" on the blue disc: a round dot above, a stem, a serif to the left of the stem's top
// and a foot under it.
std::optional<COLORREF> InformationShape(double x, double y) {
  auto base = Disc(x, y, RGB(0, 0, 255), RGB(0, 0, 128));
  if (!base) return base;
  bool dot = std::hypot(x - 16.0, y - 8.5) <= 2.4;
  bool stem = InBox(x, y, 14.0, 12.5, 18.2, 24.5);
  bool serif = InBox(x, y, 11.8, 12.5, 14.0, 14.6);
  bool foot = InBox(x, y, 11.8, 22.5, 20.4, 24.5);
  return (dot || stem || serif || foot) ? kWhite : *base;
}

std::optional<COLORREF> QuestionDisc(double x, double y) {
  return Disc(x, y, RGB(0, 0, 255), RGB(0, 0, 128));
}

// Adds n / 2 before dividing to round to the nearest value: eight samples of 255 and eight of 0
// give (2040 + 8) / 16 = 128.
COLORREF Blend(unsigned r, unsigned g, unsigned b, unsigned n) {
  return RGB((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n);
}

// Each of the 32 x 32 pixels takes 16 samples at the centres of a 4 x 4 grid (offsets 0.125,
// 0.375, 0.625 and 0.875). Samples outside the shape take the pixel already there, so edges blend
// into the background. A pixel where no sample hits the shape is left untouched.
void PaintShape(HDC dc, int left, int top, Shape shape) {
  constexpr int kSamples = 4;
  for (int py = 0; py < kIconSize; ++py) {
    for (int px = 0; px < kIconSize; ++px) {
      COLORREF under = GetPixel(dc, left + px, top + py);
      // When GetPixel cannot read the pixel, the button face colour stands in for the background.
      if (under == CLR_INVALID) under = GetSysColor(COLOR_BTNFACE);
      unsigned r = 0, g = 0, b = 0, covered = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          auto c = shape(px + (sx + 0.5) / kSamples, py + (sy + 0.5) / kSamples);
          COLORREF v = c ? *c : under;
          covered += c.has_value();
          r += GetRValue(v);
          g += GetGValue(v);
          b += GetBValue(v);
        }
      if (covered) SetPixel(dc, left + px, top + py, Blend(r, g, b, kSamples * kSamples));
    }
  }
}

// A negative height asks for the character height in logical units, as LOGFONT defines it;
// snprintf truncates the face name to fit the array with its terminator.
HFONT BoldSansSerif(LONG height, BYTE charset) {
  LOGFONTA lf{};
  lf.lfHeight = height;
  lf.lfWeight = FW_BOLD;
  lf.lfCharSet = charset;
  std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "MS Sans Serif");
  return CreateFontIndirectA(&lf);
}

// Created on the first call and then shared by every later call; this code never deletes it.
HFONT QuestionFont() {
  static HFONT font = BoldSansSerif(-24, ANSI_CHARSET);
  return font;
}

HFONT CaptionFont() {
  static HFONT font = BoldSansSerif(-11, RUSSIAN_CHARSET);
  return font;
}

void QuestionMark(HDC dc, int x, int y) {
  // The box starts one pixel lower, nudging the glyph down on the disc. DT_VCENTER takes effect
  // only with DT_SINGLELINE, and the transparent mode lets the blue show around the glyph.
  RECT r{x, y + 1, x + kIconSize, y + kIconSize};
  HGDIOBJ old = SelectObject(dc, QuestionFont());
  int mode = SetBkMode(dc, TRANSPARENT);
  COLORREF color = SetTextColor(dc, kWhite);
  DrawTextA(dc, "?", 1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SetTextColor(dc, color);
  SetBkMode(dc, mode);
  SelectObject(dc, old);
}

// One-pixel lines along the sides of `r` that `sides` names (BF_LEFT, BF_TOP, BF_RIGHT,
// BF_BOTTOM); the bottom and right take the corners they share with the others.
// Returns `r` less the sides drawn.
RECT Bevel(HDC dc, RECT r, UINT sides, int top_left, int bottom_right) {
  // Top and left are drawn first, so where they meet the bottom and right, the bottom-right colour
  // is painted over them. With {0, 0, 10, 10} and BF_RECT, pixels (0, 9) and (9, 0) end up in the
  // bottom-right colour, and {1, 1, 9, 9} is returned.
  if (sides & BF_TOP) Fill(dc, r.left, r.top, r.right, r.top + 1, top_left);
  if (sides & BF_LEFT) Fill(dc, r.left, r.top, r.left + 1, r.bottom, top_left);
  if (sides & BF_BOTTOM) Fill(dc, r.left, r.bottom - 1, r.right, r.bottom, bottom_right);
  if (sides & BF_RIGHT) Fill(dc, r.right - 1, r.top, r.right, r.bottom, bottom_right);
  // The rectangle shrinks only after all lines are drawn, so each line spans its full original
  // side.
  if (sides & BF_LEFT) ++r.left;
  if (sides & BF_TOP) ++r.top;
  if (sides & BF_RIGHT) --r.right;
  if (sides & BF_BOTTOM) --r.bottom;
  return r;
}

// A small filled triangle pointing along `arrow`, four rows (or columns) from the tip,
// centred in `box` and moved by (dx, dy).
void ArrowGlyph(HDC dc, const RECT& box, Arrow arrow, int dx, int dy, int color) {
  // Rows (or columns) i = 0..3 start two pixels before the centre, with half-widths 0 to 3 from
  // the tip, so they are 1, 3, 5 and 7 pixels long. An up arrow centred on (8, 8) fills rows 6 to
  // 9; a down arrow takes the same rows with the widths reversed.
  int cx = (box.left + box.right) / 2 + dx, cy = (box.top + box.bottom) / 2 + dy;
  bool vertical = arrow == Arrow::kUp || arrow == Arrow::kDown;
  bool narrow_first = arrow == Arrow::kUp || arrow == Arrow::kLeft;
  for (int i = 0; i < 4; ++i) {
    int half = narrow_first ? i : 3 - i;
    if (vertical)
      Fill(dc, cx - half, cy - 2 + i, cx + half + 1, cy - 1 + i, color);
    else
      Fill(dc, cx - 2 + i, cy - half, cx - 1 + i, cy + half + 1, color);
  }
}

} // namespace

void Ring(HDC dc, const RECT& r, int top_left, int bottom_right) {
  if (RectEmpty(r)) return;
  Bevel(dc, r, BF_RECT, top_left, bottom_right);
}

RECT Edge(HDC dc, const RECT& r, UINT edge, UINT flags) {
  RECT in = r;
  // Raised outer wins when both outer bits are set, and likewise for the inner bits. EDGE_RAISED
  // with BF_RECT draws light over dark shadow, then highlight over shadow, and returns `r`
  // deflated by 2.
  if (edge & BDR_RAISEDOUTER)
    in = Bevel(dc, in, flags, COLOR_3DLIGHT, COLOR_3DDKSHADOW);
  else if (edge & BDR_SUNKENOUTER)
    in = Bevel(dc, in, flags, COLOR_3DSHADOW, COLOR_3DHILIGHT);
  if (edge & BDR_RAISEDINNER)
    in = Bevel(dc, in, flags, COLOR_3DHILIGHT, COLOR_3DSHADOW);
  else if (edge & BDR_SUNKENINNER)
    in = Bevel(dc, in, flags, COLOR_3DDKSHADOW, COLOR_3DLIGHT);
  // The face fill is skipped when the bevels have used up the whole rectangle.
  if ((flags & BF_MIDDLE) && !RectEmpty(in)) FillRect(dc, &in, GetSysColorBrush(COLOR_BTNFACE));
  return in;
}

void ThinFrame(HDC dc, const RECT& r) {
  FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
}

void ThickFrame(HDC dc, const RECT& r, int thickness) {
  // The raised edge takes two pixels; each further pixel up to `thickness` is a face-coloured
  // ring, so a thickness of 4 adds rings at i = 2 and 3, and any thickness of 2 or less leaves
  // just the edge.
  RECT in = Edge(dc, r, EDGE_RAISED, BF_RECT);
  for (int i = 2; i < thickness; ++i) {
    FrameRect(dc, &in, GetSysColorBrush(COLOR_BTNFACE));
    in = Deflate(in, 1);
  }
}

void CaptionBar(HDC dc, const RECT& bar, const char* text, bool active) {
  Fill(dc, bar.left, bar.top, bar.right, bar.bottom,
       active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
  // This face line lies one pixel below `bar`, outside it.
  Fill(dc, bar.left, bar.bottom, bar.right, bar.bottom + 1, COLOR_BTNFACE);
  RECT r{bar.left + 3, bar.top, bar.right - 3, bar.bottom};
  HGDIOBJ old = SelectObject(dc, CaptionFont());
  int mode = SetBkMode(dc, TRANSPARENT);
  COLORREF color =
      SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
  // The text is inset by 3 pixels at each side, and DT_END_ELLIPSIS ends a title too long for the
  // bar with an ellipsis; the caption font asks for RUSSIAN_CHARSET to match cp1251 text.
  DrawTextA(dc, text, -1, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  SetTextColor(dc, color);
  SetBkMode(dc, mode);
  SelectObject(dc, old);
}

void ScrollArrow(HDC dc, const RECT& box, Arrow arrow, bool enabled) {
  Edge(dc, box, EDGE_RAISED, BF_RECT | BF_MIDDLE);
  if (enabled) {
    ArrowGlyph(dc, box, arrow, 0, 0, COLOR_BTNTEXT);
  } else {
    // A disabled arrow is embossed: a highlight copy one pixel down and right, then the shadow
    // copy over it.
    ArrowGlyph(dc, box, arrow, 1, 1, COLOR_BTNHIGHLIGHT);
    ArrowGlyph(dc, box, arrow, 0, 0, COLOR_BTNSHADOW);
  }
}

// The classic track: a checkerboard of the highlight and face colours.
void ScrollTrack(HDC dc, const RECT& r) {
  if (RectEmpty(r)) return;
  Fill(dc, r.left, r.top, r.right, r.bottom, COLOR_BTNFACE);
  COLORREF hi = GetSysColor(COLOR_BTNHIGHLIGHT);
  // The starting x makes x + y even on every highlight pixel, so the pattern follows DC
  // coordinates and neighbouring tracks line up.
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left + ((r.left + y) & 1); x < r.right; x += 2)
      SetPixel(dc, x, y, hi);
}

void ScrollThumb(HDC dc, const RECT& r) {
  Edge(dc, r, EDGE_RAISED, BF_RECT | BF_MIDDLE);
}

// With r = {0, 0, 75, 23}, a button that is neither pressed nor default leaves {2, 2, 73, 21} for
// its caption. When pressed, the black frame shrinks it to {1, 1, 74, 22}, the content to {3, 3,
// 72, 20}, and the one-pixel shift gives {4, 4, 73, 21}.
RECT PushButton(HDC dc, const RECT& r, bool pressed, bool is_default) {
  RECT o = r;
  FillRect(dc, &o, GetSysColorBrush(COLOR_BTNFACE));
  if (is_default || pressed) {
    FrameRect(dc, &o, GetSysColorBrush(COLOR_WINDOWFRAME));
    o = Deflate(o, 1);
  }
  if (pressed) {
    // Pressed: flat, with a shadow line inside the black frame; the caption moves by a pixel.
    FrameRect(dc, &o, GetSysColorBrush(COLOR_3DSHADOW));
    RECT content = Deflate(o, 2);
    return RECT{content.left + 1, content.top + 1, content.right + 1, content.bottom + 1};
  }
  Ring(dc, o, COLOR_3DHILIGHT, COLOR_3DDKSHADOW);
  Ring(dc, Deflate(o, 1), COLOR_3DLIGHT, COLOR_3DSHADOW);
  return Deflate(o, 2);
}

// The inset is 4 pixels whether or not the button is the default one.
RECT PushButtonFocus(const RECT& r, bool) {
  return Deflate(r, 4);
}

void CheckBox(HDC dc, int x, int y, bool checked, bool pushed, bool enabled) {
  // The sunken edge takes two pixels at each side, leaving a 9 x 9 inside.
  RECT inside = Edge(dc, RECT{x, y, x + kCheckBoxSize, y + kCheckBoxSize}, EDGE_SUNKEN, BF_RECT);
  FillRect(dc, &inside, GetSysColorBrush(pushed || !enabled ? COLOR_BTNFACE : COLOR_WINDOW));
  if (!checked) return;
  int mark = enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT;
  // Seven 3-pixel-tall columns form the tick, starting one pixel in; column 2 starts at
  // kCheckTop[2] = 5, the lowest point of the tick.
  for (int c = 0; c < 7; ++c) {
    int cx = inside.left + 1 + c, cy = inside.top + kCheckTop[c];
    Fill(dc, cx, cy, cx + 1, cy + 3, mark);
  }
}

void RadioButton(HDC dc, int x, int y, bool checked, bool pushed, bool enabled) {
  int inside = pushed || !enabled ? COLOR_BTNFACE : COLOR_WINDOW;
  int dot = enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT;
  for (int row = 0; row < kRadioSize; ++row) {
    for (int col = 0; col < kRadioSize; ++col) {
      // Pixels on or above the anti-diagonal take the shadow colours and the rest the light ones.
      // The 'o' at row 0, column 4 gives 4, so it is drawn in the shadow colour; at row 11, column
      // 4 it gives 15, so it is drawn in the highlight. '.' pixels are skipped and keep whatever
      // is under them.
      bool top_left = row + col <= 10;
      int color;
      switch (kRadio[row][col]) {
      case 'o':
        color = top_left ? COLOR_3DSHADOW : COLOR_3DHILIGHT;
        break;
      case 'i':
        color = top_left ? COLOR_3DDKSHADOW : COLOR_3DLIGHT;
        break;
      case 'w':
        color = inside;
        break;
      case 'd':
        color = checked ? dot : inside;
        break;
      default:
        continue;
      }
      SetPixel(dc, x + col, y + row, GetSysColor(color));
    }
  }
}

void GroupFrame(HDC dc, const RECT& r, int top, int gap_left, int gap_right) {
  // The etched look: a shadow outline with a highlight outline one pixel down and right.
  RECT dark{r.left, top, r.right - 1, r.bottom - 1};
  // `top` replaces r.top, so the frame can start lower than `r`, such as at the middle of its
  // caption; the light pass is drawn after the dark one.
  RECT light{r.left + 1, top + 1, r.right, r.bottom};
  for (int pass = 0; pass < 2; ++pass) {
    const RECT& f = pass == 0 ? dark : light;
    int color = pass == 0 ? COLOR_3DSHADOW : COLOR_3DHILIGHT;
    Fill(dc, f.left, f.top + 1, f.left + 1, f.bottom, color);
    Fill(dc, f.right - 1, f.top + 1, f.right, f.bottom, color);
    Fill(dc, f.left, f.bottom - 1, f.right, f.bottom, color);
    if (gap_right > gap_left) {
      // The top line is split around the caption: the left part ends at gap_left but never before
      // f.left, and the right part starts at gap_right but never past f.right.
      Fill(dc, f.left, f.top, std::max(f.left, gap_left), f.top + 1, color);
      Fill(dc, std::min(f.right, gap_right), f.top, f.right, f.top + 1, color);
    } else {
      Fill(dc, f.left, f.top, f.right, f.top + 1, color);
    }
  }
}

// Two pixels wide: shadow first, then highlight beside it.
void EtchedLine(HDC dc, const RECT& r, bool vertical) {
  if (vertical) {
    Fill(dc, r.left, r.top, r.left + 1, r.bottom, COLOR_3DSHADOW);
    Fill(dc, r.left + 1, r.top, r.left + 2, r.bottom, COLOR_3DHILIGHT);
  } else {
    Fill(dc, r.left, r.top, r.right, r.top + 1, COLOR_3DSHADOW);
    Fill(dc, r.left, r.top + 1, r.right, r.top + 2, COLOR_3DHILIGHT);
  }
}

void Text(HDC dc, const char* text, RECT r, UINT format, bool enabled) {
  // A null or empty string draws nothing; enabled text uses the DC's current colours and
  // background mode as they stand.
  if (!text || !*text) return;
  if (enabled) {
    DrawTextA(dc, text, -1, &r, format);
    return;
  }
  // The transparent mode keeps the shadow copy from covering the shifted highlight copy with a
  // background box.
  int mode = SetBkMode(dc, TRANSPARENT);
  COLORREF color = SetTextColor(dc, GetSysColor(COLOR_3DHILIGHT));
  RECT shifted{r.left + 1, r.top + 1, r.right + 1, r.bottom + 1};
  DrawTextA(dc, text, -1, &shifted, format);
  SetTextColor(dc, GetSysColor(COLOR_3DSHADOW));
  DrawTextA(dc, text, -1, &r, format);
  SetTextColor(dc, color);
  SetBkMode(dc, mode);
}

void FocusRect(HDC dc, const RECT& r) {
  DrawFocusRect(dc, &r);
}

void FieldText(HDC dc, const RECT& clip, const FieldLine& line) {
  int saved = SaveDC(dc);
  IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
  int mode = SetBkMode(dc, TRANSPARENT);
  TextOutA(dc, line.x, line.y, line.text, line.length);
  // Selection bounds are clamped so that the end never precedes the start. With length 10, a
  // selection from 12 to 3 becomes 10 to 10 and nothing is highlighted.
  int start = std::clamp(line.sel_start, 0, line.length);
  int end = std::clamp(line.sel_end, start, line.length);
  // The whole line is drawn first; the chosen bytes are then measured, filled in the highlight
  // colour one font height tall, and drawn again over the fill. A selection from 2 to 5 starts
  // after the width of bytes 0 and 1 and spans bytes 2 to 4.
  if (end > start) {
    SIZE before{}, chosen{};
    GetTextExtentPoint32A(dc, line.text, start, &before);
    GetTextExtentPoint32A(dc, line.text + start, end - start, &chosen);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    int x = line.x + before.cx;
    Fill(dc, x, line.y, x + chosen.cx, line.y + tm.tmHeight, COLOR_HIGHLIGHT);
    COLORREF color = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    TextOutA(dc, x, line.y, line.text + start, end - start);
    SetTextColor(dc, color);
  }
  SetBkMode(dc, mode);
  // RestoreDC also takes back the clip that IntersectClipRect narrowed.
  RestoreDC(dc, saved);
}

void Icon(HDC dc, int x, int y, MessageIcon icon) {
  switch (icon) {
  case MessageIcon::kError:
    PaintShape(dc, x, y, ErrorShape);
    break;
  case MessageIcon::kWarning:
    PaintShape(dc, x, y, WarningShape);
    break;
  case MessageIcon::kInformation:
    PaintShape(dc, x, y, InformationShape);
    break;
  case MessageIcon::kQuestion:
    PaintShape(dc, x, y, QuestionDisc);
    // The question icon is the plain disc with a text "?" drawn on it.
    QuestionMark(dc, x, y);
    break;
  case MessageIcon::kNone:
    break;
  }
}

} // namespace win32::classic

using namespace win32;

// The Win32 way to the painter's edges, for code above this layer.
BOOL WINAPI DrawEdge(HDC hdc, LPRECT rect, UINT edge, UINT flags) {
  if (!hdc || !rect) return FALSE;
  RECT inside = classic::Edge(hdc, *rect, edge, flags);
  // With BF_ADJUST the caller's rectangle is replaced by the area inside the drawn bevels.
  if (flags & BF_ADJUST) *rect = inside;
  return TRUE;
}
