// Beside the text: the gutter of line numbers at the left, which stays put while the text
// scrolls sideways under it, and the tint of the ranges that the owner names for a line (a
// search's other matches), an AND with the match colour like the selection's.
#include <algorithm>

#include "viewer/ansiview.h"

namespace {

// Room for this many digits at least, and one blank cell between the numbers and the text.
constexpr int kMinDigits = 3;

int Digits(int64_t Value) {
  int digits = 1;
  while (Value >= 10) {
    Value /= 10;
    ++digits;
  }
  return digits;
}

} // namespace

void TAnsiView::SetShowLineNumbers(bool Value) {
  if (Value == FShowLineNumbers) return;
  FShowLineNumbers = Value;
  UpdateLayout();
  Repaint();
}

int TAnsiView::GutterWidth() const {
  if (!FShowLineNumbers) return 0;
  return (std::max(kMinDigits, Digits(LineCount())) + 1) * FCharWidth;
}

void TAnsiView::PaintGutter(int X0, int Y0) {
  if (!FShowLineNumbers) return;
  TCanvas* canvas = Canvas();
  // Over the text that scrolled under it: drawn where the client area starts.
  POINT origin{};
  SetViewportOrgEx(canvas->Handle(), 0, 0, &origin);
  const int gutter = GutterWidth();
  canvas->Brush()->SetColor(FColor);
  canvas->Brush()->SetStyle(bsSolid);
  canvas->FillRect(TRect(X0, Y0, X0 + gutter, Height() - Y0));
  canvas->SetFont(FFont.get());
  canvas->Font()->SetColor(clGray);
  canvas->Brush()->SetStyle(bsClear);
  const int rows = RowCount();
  for (int r = 0; r < FVisibleLines && r < rows - FTopLine; ++r) {
    const int row = FTopLine + r;
    if (IsMarkerRow(row)) continue;
    const std::string number = std::to_string(int64_t{LineOfRow(row)} + 1);
    const int x = X0 + gutter - (static_cast<int>(number.size()) + 1) * FCharWidth;
    canvas->TextOut(x, r * FLineHeight + Y0, number);
  }
  canvas->SetFont(FFont.get());
  SetViewportOrgEx(canvas->Handle(), origin.x, origin.y, nullptr);
}

void TAnsiView::SetMatchColor(TColor Value) {
  if (Value == FMatchColor) return;
  FMatchColor = Value;
  Repaint();
}

void TAnsiView::TintMatches(TCanvas* Tint, int Line, const std::string& Text, int Y) {
  std::vector<TAnsiColumns> ranges;
  OnLineTints(this, Line, ranges);
  for (const TAnsiColumns& range : ranges) {
    int64_t from = 0, to = 0;
    ColumnCells(Text, range.First, range.Last, from, to);
    TintSpan(Tint, from * FCharWidth, to * FCharWidth, Y);
  }
}

// Every pixel of the span becomes its old value AND the colour Tint holds.
void TAnsiView::TintSpan(TCanvas* Tint, int64_t FromX, int64_t ToX, int Y) {
  if (ToX <= FromX) return; // a start right of the view's width leaves nothing to tint
  const int64_t gutter = GutterWidth();
  TRect r(ansiview::Pixels(gutter + FromX), Y, ansiview::Pixels(gutter + ToX), Y + FLineHeight);
  Canvas()->CopyRect(r, Tint, r);
}
