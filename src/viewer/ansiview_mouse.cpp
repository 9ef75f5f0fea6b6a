// The mouse on the viewer, the selection and the clipboard.
#include "viewer/ansiview.h"

void TAnsiView::ViewMouseDown(TObject*, TMouseButton, TShiftState, int, int) {
  // Its behaviour (link hit test, selection anchor) comes with the selection work.
}

void TAnsiView::ViewMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
  // Its behaviour (ending the selection) comes with the selection work.
}

void TAnsiView::ViewMouseMove(TObject*, TShiftState, int, int) {
  // Its behaviour (following the selection end) comes with the selection work.
}

void TAnsiView::SelectAll() {
  // Its behaviour comes with the selection work.
}

void TAnsiView::CopyToClipboard() {
  // Its behaviour comes with the selection and clipboard work.
}
