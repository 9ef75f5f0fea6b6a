// Page marker lines, kept in Lines itself while ShowPages is set: one in front of every page
// of 44 text lines, and one after the last page when the text fills it. (Over a line source
// they are rows the painter draws: ansiview_source.cpp.) Both operations are
// the list's own bulk edits, one pass over it each, so a large text costs no more than reading
// it once. Removal only reads and deletes lines, so a sorted list allows it; insertion puts
// lines at places of its own, which a sorted list refuses. Neither copies a line, and a
// failure on the way never damages the text.
#include "viewer/ansiview.h"

namespace {

constexpr int kPageLength = 44;
// A line counts as a marker when it holds this anywhere.
const std::string kMarkerPrefix = std::string(30, '-') + " Page ";

} // namespace

void TAnsiView::SetShowPages(bool Value) {
  if (Value == FShowPages) return;
  if (FSource) {
    // Over a source the markers are rows the painter draws: nothing is stored, and the line
    // at the top stays there (with its page's marker above it when it starts a page).
    const int top = TopLine();
    FShowPages = Value;
    UpdateLayout();
    ScrollTo(FLeftCol, RowOfLine(top) - (Value && top % kPageLength == 0 ? 1 : 0));
    Invalidate();
    NotifyPosition();
    return;
  }
  FShowPages = Value;
  if (Value)
    InsertPageMarkers();
  else
    RemovePageMarkers();
}

void TAnsiView::InsertPageMarkers() {
  const int pages = FLines->Count() / kPageLength + 1;
  try {
    // Marker k goes in front of text line k * 44. Should memory run out on the way, the text
    // stays whole, with the markers made so far in their places.
    FLines->InsertMany(
        pages, [](int k) { return k * kPageLength; }, [](int k) { return PageMarker(k + 1); });
  } catch (...) {
    MessageBoxA(nullptr, "Can`t insert page marker !", "Error", MB_OK);
  }
  UpdateLayout();
  Repaint();
  ScrollTo(0, 0);
}

void TAnsiView::RemovePageMarkers() {
  try {
    FLines->DeleteIf([](const std::string& Line, TObject*) {
      return Line.find(kMarkerPrefix) != std::string::npos;
    });
  } catch (...) {
    MessageBoxA(nullptr, "Can`t remove page marker !", "Error", MB_OK);
  }
  UpdateLayout();
  Repaint();
  ScrollTo(0, 0);
}
