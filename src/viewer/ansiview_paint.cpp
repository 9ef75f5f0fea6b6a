// Painting the view: the background of the whole control, then the visible lines.
#include "viewer/ansiview.h"

void TAnsiView::Paint() {
  DrawBackground(Canvas()->Handle(), TRect(0, 0, Width(), Height()));
  PaintLines();
}

void TAnsiView::PaintLines() {
  // Drawing the lines comes with the line painting work; until then the view shows its
  // background only.
}

void TAnsiView::DoLinkClick(int, int) {
  // Finding links comes with the line painting work.
}
