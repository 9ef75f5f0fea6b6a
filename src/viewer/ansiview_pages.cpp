// Page marker lines, kept in Lines itself while ShowPages is set.
#include "viewer/ansiview.h"

void TAnsiView::SetShowPages(bool Value) {
  if (Value == FShowPages) return;
  FShowPages = Value;
  if (Value)
    InsertPageMarkers();
  else
    RemovePageMarkers();
}

void TAnsiView::InsertPageMarkers() {
  // Its behaviour comes with the page marker work.
}

void TAnsiView::RemovePageMarkers() {
  // Its behaviour comes with the page marker work.
}
