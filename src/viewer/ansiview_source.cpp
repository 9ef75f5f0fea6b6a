// Lines from a source instead of Lines: the view knows as many lines as the source had at the
// last call that told it (SetLineSource, SourceGrew, SourceRestarted), asks for a line only
// when it draws, measures or copies it, and keeps its place as lines come. Over a source the
// page markers are rows of their own, drawn and never stored; positions (the selection, the
// top line told to the owner) stay in the source's lines.
#include <algorithm>

#include "viewer/ansiview.h"

namespace {

constexpr int kPageLength = 44;
constexpr int kPageRows = kPageLength + 1;

} // namespace

std::string TAnsiView::LineText(int Index) const {
  return FSource ? FSource->Line(Index) : FLines->Get(Index);
}

int TAnsiView::LineCount() const {
  return FSource ? FSourceCount : FLines->Count();
}

int TAnsiView::RowCount() const {
  const int64_t lines = LineCount();
  return MarkerRows() ? ansiview::Cells(lines + lines / kPageLength + 1) : LineCount();
}

bool TAnsiView::IsMarkerRow(int Row) const {
  return MarkerRows() && Row >= 0 && Row % kPageRows == 0;
}

int TAnsiView::LineOfRow(int Row) const {
  if (!MarkerRows() || Row < 0) return Row;
  if (Row % kPageRows == 0) return Row / kPageRows * kPageLength;
  return Row - Row / kPageRows - 1;
}

int TAnsiView::RowOfLine(int Line) const {
  if (!MarkerRows() || Line < 0) return Line;
  return ansiview::Cells(int64_t{Line} + Line / kPageLength + 1);
}

int TAnsiView::TopLine() const {
  return LineOfRow(FTopLine);
}

void TAnsiView::SetLineSource(TAnsiLineSource* Value) {
  FSource = Value;
  SourceRestarted();
}

void TAnsiView::SourceRestarted() {
  FSourceCount = FSource ? ansiview::Cells(FSource->LineCount()) : 0;
  FSelecting = FHasSelection = false;
  MeasureLines();
  UpdateLayout();
  ScrollTo(0, 0);
  Invalidate();
  NotifyPosition();
}

void TAnsiView::SourceGrew() {
  if (!FSource) return;
  const bool atEnd = AtEnd();
  const int gutter = GutterWidth();
  // Told once, where the view ends up: not at the end for a moment on the way.
  FHoldPosition = true;
  // The last line known may have grown: it is measured and drawn again with the new ones.
  const int changed = std::max(0, FSourceCount - 1);
  FSourceCount = ansiview::Cells(FSource->LineCount());
  MeasureSource(changed);
  UpdateLayout();
  if (atEnd) ScrollTo(FLeftCol, FVScrollMax);
  if (GutterWidth() != gutter)
    Invalidate(); // the numbers grew a digit: everything moves right
  else
    InvalidateFromRow(RowOfLine(changed));
  FHoldPosition = false;
  NotifyPosition();
}

void TAnsiView::MeasureSource(int From) {
  const int64_t bound = FSource->LongestLine();
  if (bound >= 0) {
    FMaxLineLength = std::max(FMaxLineLength, ansiview::Cells(bound));
    return;
  }
  for (int i = From; i < FSourceCount; ++i)
    FMaxLineLength = std::max(FMaxLineLength, LineLength(LineText(i)));
}

void TAnsiView::InvalidateFromRow(int64_t Row) {
  if (!HandleAllocated()) return;
  RECT r{};
  GetClientRect(FHandle, &r);
  const int64_t top = (Row - FTopLine) * FLineHeight;
  if (top >= r.bottom) return;
  r.top = ansiview::Pixels(std::max<int64_t>(0, top));
  InvalidateRect(FHandle, &r, FALSE);
}

void TAnsiView::NotifyPosition() {
  if (FHoldPosition) return;
  const int top = TopLine(), count = LineCount();
  const bool atEnd = AtEnd();
  if (top == FToldTop && count == FToldCount && atEnd == FToldAtEnd) return;
  FToldTop = top;
  FToldCount = count;
  FToldAtEnd = atEnd;
  if (OnPositionChange) {
    TNotifyEvent handler = OnPositionChange; // the handler may assign another
    handler(this);
  }
}

void TAnsiView::SelectRange(int Line, int First, int Last) {
  FSelStartLine = FSelEndLine = FPrevSelEndLine = Line;
  FSelStartCol = First;
  FSelEndCol = Last;
  FSelecting = false;
  FHasSelection = true;
  // A line out of view comes a third of the page down; the range's cells come into view,
  // its start first when both do not fit.
  const int row = RowOfLine(Line);
  int top = FTopLine;
  if (row < FTopLine || row >= FTopLine + std::max(FPageLines, 1)) top = row - FPageLines / 3;
  int64_t from = 0, to = 0, left = FLeftCol;
  if (Line >= 0 && Line < LineCount()) ColumnCells(LineText(Line), First, Last, from, to);
  if (to > left + FPageCols) left = to - FPageCols;
  if (from < left) left = from;
  ScrollTo(ansiview::Cells(left), top);
  Repaint();
}

void TAnsiView::ColumnCells(const std::string& Text, int First, int Last, int64_t& From,
                            int64_t& To) const {
  if (!FSelectShownText) {
    From = int64_t{First} - 1;
    To = Last;
    return;
  }
  const TAnsiShownLine shown(Text, FCodePage);
  From = shown.FirstCell(First);
  To = shown.EndCell(Last);
}

std::string TAnsiView::PageMarker(int Page) {
  return std::string(30, '-') + " Page " + std::to_string(Page) + std::string(36, '-');
}
