// Painting the view: the background of the whole control, then the visible lines with the
// frame, the selection tint and the link underlines. Painting goes straight to the control's
// canvas; the only off-screen object is the bitmap of the selection colour.
//
// The selection tint is an AND with that bitmap, so tinting a row twice looks the same as
// once: while a selection is dragged the rows are drawn again over what is on the screen,
// without the background, and only the band between the old and the new end is cleared.
#include <utility>

#include "viewer/ansiview.h"
#include "viewer/ansiview_shown.h"

void TAnsiView::Paint() {
  DrawBackground(Canvas()->Handle(), TRect(0, 0, Width(), Height()));
  FWidened = false;
  PaintLines();
  // A line of a source wider than the range known so far widens it, after the paint.
  if (FWidened) UpdateLayout();
}

void TAnsiView::FillTint(TBitmap& Tint, TColor Color) {
  Tint.SetSize(Width(), Height());
  Tint.Canvas()->Brush()->SetColor(Color);
  Tint.Canvas()->FillRect(TRect(0, 0, Width(), Height()));
}

// Over a source that gave only a bound of its longest line, the lines drawn are measured.
void TAnsiView::WidenToDrawn(const std::string& Text) {
  const int length = LineLength(Text);
  if (length <= FMaxLineLength) return;
  FMaxLineLength = length;
  FWidened = true;
}

void TAnsiView::PaintLines() {
  TCanvas* canvas = Canvas();
  FCurTextColor = FTextColor;
  FCurBackColor = FColor;
  FBold = false;
  bool selection = FSelecting || FHasSelection;
  // Made only when there is a selection to show: a scroll repaints a strip without one, and
  // filling a bitmap of the whole control would cost it more than the strip does.
  TBitmap tint;
  if (selection) FillTint(tint, FSelectColor);
  if (FBackgroundStyle != bsNoBitmap) {
    canvas->Brush()->SetStyle(bsClear);
  } else {
    canvas->Brush()->SetColor(FColor);
    canvas->Brush()->SetStyle(bsSolid);
  }
  int x0 = 0, y0 = 0;
  if (FBorderStyle == bsSingle) {
    // Drawn before the origin moves: the frame stays put when the text scrolls.
    canvas->Pen()->SetStyle(psSolid);
    canvas->Pen()->SetColor(clBlack);
    canvas->Pen()->SetWidth(1);
    canvas->Rectangle(0, 0, Width(), Height());
    x0 = y0 = 1;
  }
  // From here on all drawing is in text coordinates, which scroll with the text.
  POINT origin{};
  SetViewportOrgEx(canvas->Handle(), ansiview::Pixels(-int64_t{FLeftCol} * FCharWidth), 0, &origin);
  TScopeExit restoreOrigin(
      [&] { SetViewportOrgEx(canvas->Handle(), origin.x, origin.y, nullptr); });
  const int rows = RowCount();
  if (rows == 0) return;

  // The ends in text order for drawing; the anchor goes back where the mouse went down.
  bool exchanged = std::pair(FSelEndLine, FSelEndCol) < std::pair(FSelStartLine, FSelStartCol);
  auto exchange = [this] {
    std::swap(FSelStartLine, FSelEndLine);
    std::swap(FSelStartCol, FSelEndCol);
  };
  if (exchanged) exchange();
  TScopeExit restoreEnds([&] {
    if (exchanged) exchange();
  });

  canvas->SetFont(FFont.get());
  canvas->Brush()->SetStyle(bsClear);
  canvas->SetCopyMode(cmSrcAnd);
  if (selection) ClearSelectionBand(x0);
  TRect box = VisibleBox(canvas);
  const int textX = x0 + GutterWidth();
  TBitmap matchTint; // made when the first range to tint comes
  for (int r = 0; r < FVisibleLines && r < rows - FTopLine; ++r) {
    const int row = FTopLine + r, y = r * FLineHeight + y0;
    const bool marker = IsMarkerRow(row);
    const int line = LineOfRow(row);
    const std::string text = marker ? PageMarker(row / 45 + 1) : LineText(line);
    if (y + FLineHeight <= box.Top || y >= box.Bottom) {
      // Nothing of the row can show (a scroll repaints a strip): only its colours are
      // followed, as they carry on to the rows that do show.
      ReadAnsiLine(text, [](std::string_view) {});
      EndAnsiLine(canvas);
    } else {
      DrawAnsiLine(canvas, textX, y, text);
      if (OnLineTints && !marker) {
        if (matchTint.Empty()) FillTint(matchTint, FMatchColor);
        TintMatches(matchTint.Canvas(), line, text, y);
      }
      if (selection && !marker && line >= FSelStartLine && line <= FSelEndLine)
        TintRow(tint.Canvas(), line, text, y);
      DrawLinkOverlays(canvas, textX, y, StripEscapes(text));
      if (FSource && !marker) WidenToDrawn(text);
    }
    canvas->SetFont(FFont.get());
  }
  PaintGutter(x0, y0);
}

TRect TAnsiView::VisibleBox(TCanvas* Canvas) const {
  RECT r{};
  GetClipBox(Canvas->Handle(), &r);
  return TRect(r.left - FLineHeight, r.top - FLineHeight, r.right + FLineHeight,
               r.bottom + FLineHeight);
}

// The rows between the previous and the new selection end go back to the plain colour, so
// that rows which left the selection lose their tint when they are drawn again.
void TAnsiView::ClearSelectionBand(int X0) {
  const int64_t end = int64_t{RowOfLine(FSelEndLine)} - FTopLine,
                previous = int64_t{RowOfLine(FPrevSelEndLine)} - FTopLine;
  const int64_t top = FSelEndLine <= FPrevSelEndLine ? end : previous - 1;
  const int64_t bottom = FSelEndLine <= FPrevSelEndLine ? previous + 1 : end;
  TCanvas* canvas = Canvas();
  canvas->Brush()->SetColor(FColor);
  canvas->Brush()->SetStyle(bsSolid);
  canvas->FillRect(TRect(X0, ansiview::Pixels(top * FLineHeight), X0 + Width(),
                         ansiview::Pixels(bottom * FLineHeight)));
  canvas->Brush()->SetStyle(bsClear);
}

// Every pixel of the selected part of the row becomes its old value AND the select colour.
void TAnsiView::TintRow(TCanvas* Tint, int Line, const std::string& Text, int Y) {
  const bool first = Line == FSelStartLine, last = Line == FSelEndLine;
  int64_t from = 0, to = Width();
  if (FSelectShownText && (first || last)) {
    // The cells of the characters shown at the selected columns.
    const TAnsiShownLine shown(Text, FCodePage);
    if (first) from = int64_t{shown.FirstCell(FSelStartCol)} * FCharWidth;
    if (last) to = int64_t{shown.EndCell(FSelEndCol)} * FCharWidth;
  } else {
    if (first) from = (int64_t{FSelStartCol} - 1) * FCharWidth;
    if (last) to = int64_t{FSelEndCol} * FCharWidth;
  }
  TintSpan(Tint, from, to, Y);
}
