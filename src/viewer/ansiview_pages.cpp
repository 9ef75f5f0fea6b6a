// Page marker lines, kept in Lines itself while ShowPages is set: one in front of every page
// of 44 text lines, and one after the last page when the text fills it. Both operations make
// one pass over the list, so a large text costs no more than reading it once. Removal only
// reads and deletes lines (the list's own bulk deletion), so a sorted list allows it;
// insertion puts lines at places of its own, which a sorted list refuses.
#include <algorithm>

#include "viewer/ansiview.h"

namespace {

constexpr int kPageLength = 44;
// A line counts as a marker when it holds this anywhere.
const std::string kMarkerPrefix = std::string(30, '-') + " Page ";
const std::string kMarkerSuffix = std::string(36, '-');

std::string PageMarker(int Page) {
  return kMarkerPrefix + std::to_string(Page) + kMarkerSuffix;
}

// Line From's text and object go to line To.
void MoveLine(TStrings* Lines, int From, int To) {
  Lines->Put(To, Lines->Get(From));
  Lines->PutObject(To, Lines->GetObject(From));
}

} // namespace

void TAnsiView::SetShowPages(bool Value) {
  if (Value == FShowPages) return;
  FShowPages = Value;
  if (Value)
    InsertPageMarkers();
  else
    RemovePageMarkers();
}

void TAnsiView::InsertPageMarkers() {
  const int count = FLines->Count();
  const int pages = count / kPageLength + 1;
  try {
    // Room for the markers at the end; a list that takes no lines is left as it was.
    try {
      for (int p = 0; p < pages; ++p)
        FLines->Insert(FLines->Count(), std::string());
    } catch (...) {
      while (FLines->Count() > count)
        FLines->Delete(FLines->Count() - 1);
      throw;
    }
    // From the last line back, each line moves down past the markers in front of it; nothing
    // it overwrites is still to be read. The markers then fill the places left behind.
    for (int i = count - 1; i >= 0; --i)
      MoveLine(FLines, i, i + i / kPageLength + 1);
    for (int p = 0; p < pages; ++p) {
      FLines->Put(p * (kPageLength + 1), PageMarker(p + 1));
      FLines->PutObject(p * (kPageLength + 1), nullptr);
    }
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
