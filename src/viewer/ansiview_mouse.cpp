// The mouse on the viewer, the selection and the clipboard. A press sets the anchor and
// redraws everything at once, a move drags the end and redraws the lines only, a release
// keeps what was drawn. Columns are screen cells taken unchanged as positions in the stored
// line, so escape sequences and tabs under a selection are copied as they are stored; or,
// selecting by what is shown, the columns of the characters drawn on those cells, and a copy
// of the characters shown.
#include <algorithm>
#include <limits>

#include "vcl/clipbrd.h"
#include "viewer/ansiview.h"
#include "viewer/ansiview_chars.h"
#include "viewer/ansiview_shown.h"

namespace {

// The copied text never reaches this length; a longer one keeps one character less.
constexpr size_t kCopyLimit = 31000;
// As much of a line as a selection takes: Select All ends at this column of the last line, and
// the first line of a selection over several lines gives at most this many characters.
constexpr int kLineReach = 999;

// The characters at 1-based positions First..Last of Line: empty when the range starts past
// the end or runs backwards, cut where the line ends.
std::string Piece(const std::string& Line, int64_t First, int64_t Last, UINT CodePage) {
  First = std::max<int64_t>(First, 1);
  Last = std::min(Last, static_cast<int64_t>(AnsiCharCount(Line, CodePage)));
  if (Last < First) return {};
  const size_t from = AnsiCharByte(Line, CodePage, static_cast<int>(First - 1));
  return Line.substr(from, AnsiCharByte(Line, CodePage, static_cast<int>(Last)) - from);
}

} // namespace

// Truncating division: while the mouse is captured, the pixels just above and left of the view
// still map to its first row and column, and points further out to smaller ones.
// Far out, they stop at the largest line and column.
int TAnsiView::LineAt(int Y) const {
  return LineOfRow(ansiview::Cells(int64_t{Y} / FLineHeight + FTopLine));
}

int TAnsiView::ColumnAt(int X, int Line) const {
  const int64_t cell = (int64_t{X} - GutterWidth()) / FCharWidth + FLeftCol;
  if (FSelectShownText && Line >= 0 && Line < LineCount())
    return TAnsiShownLine(LineText(Line), FCodePage).ColumnAt(ansiview::Cells(cell));
  return ansiview::Cells(cell + 1);
}

void TAnsiView::ViewMouseDown(TObject*, TMouseButton Button, TShiftState Shift, int X, int Y) {
  // A link is reported before the selection starts: a press on it does both.
  DoLinkClick(X, Y);
  FSelecting = true;
  FHasSelection = false;
  FSelStartLine = FSelEndLine = FPrevSelEndLine = LineAt(Y);
  FSelStartCol = FSelEndCol = ColumnAt(X, FSelStartLine);
  // At once, not at the next paint message: the highlight of an earlier selection goes now.
  Paint();
  if (FOnTextMouseDown) FOnTextMouseDown(this, Button, Shift, X, Y);
}

void TAnsiView::ViewMouseMove(TObject*, TShiftState Shift, int X, int Y) {
  if (FSelecting) {
    FPrevSelEndLine = FSelEndLine;
    FSelEndLine = LineAt(Y);
    FSelEndCol = ColumnAt(X, FSelEndLine);
    // The lines only: the painter clears the band between the old and the new end itself.
    PaintLines();
  }
  if (FOnTextMouseMove) FOnTextMouseMove(this, Shift, X, Y);
}

void TAnsiView::ViewMouseUp(TObject*, TMouseButton Button, TShiftState Shift, int X, int Y) {
  // What the drag drew stays on screen: nothing is painted again.
  if (FSelecting) FHasSelection = true;
  FSelecting = false;
  if (FOnTextMouseUp) FOnTextMouseUp(this, Button, Shift, X, Y);
}

std::string TAnsiView::SelectedPiece(int Line, int64_t First, int64_t Last) const {
  const std::string line = LineText(Line);
  if (!FSelectShownText) return Piece(line, First, Last, FCodePage);
  return TAnsiShownLine(line, FCodePage).Text(ansiview::Cells(First), ansiview::Cells(Last));
}

void TAnsiView::SelectAll() {
  FSelStartLine = 0;
  FSelStartCol = 0;
  FSelEndLine = LineCount() - 1;
  FSelEndCol = kLineReach;
  FHasSelection = true;
  Repaint();
}

void TAnsiView::CopyToClipboard() {
  if (!FHasSelection || LineCount() == 0) return;
  // A drag released below the text ends on its last line, from now on.
  const int last = LineCount() - 1;
  FSelEndLine = std::min(FSelEndLine, last);
  FSelStartLine = std::min(FSelStartLine, last);
  int l1 = std::max(FSelStartLine, 0), c1 = FSelStartCol;
  int l2 = std::max(FSelEndLine, 0), c2 = FSelEndCol;
  if (l2 < l1 || (l2 == l1 && c2 < c1)) {
    std::swap(l1, l2);
    std::swap(c1, c2);
  }
  std::string text;
  auto add = [&text](const std::string& Piece) {
    text += Piece;
    text += "\r\n";
  };
  if (l1 == l2) {
    add(SelectedPiece(l1, c1, c2));
  } else {
    const int64_t first = std::max(c1, 1);
    add(SelectedPiece(l1, first, first + kLineReach - 1));
    // Whatever follows the limit is cut off anyway: a large selection stops being read there.
    for (int i = l1 + 1; i < l2 && text.size() < kCopyLimit; ++i) {
      if (FSelectShownText)
        add(SelectedPiece(i, 1, std::numeric_limits<int>::max()));
      else
        add(LineText(i));
    }
    if (text.size() < kCopyLimit) add(SelectedPiece(l2, 1, c2));
  }
  if (text.size() >= kCopyLimit) text.resize(kCopyLimit - 1);
  PutOnClipboard(text);
}
