// The code page of the stored lines: what a character is, how long the longest line is in
// characters (or in cells as drawn, when selecting by what is shown), and the text that a
// copy puts on the clipboard.
#include <algorithm>

#include "vcl/clipbrd.h"
#include "viewer/ansiview.h"
#include "viewer/ansiview_chars.h"
#include "viewer/ansiview_shown.h"

void TAnsiView::SetCodePage(UINT Value) {
  if (Value == FCodePage) return;
  FCodePage = Value;
  Remeasure();
}

void TAnsiView::MeasureLines() {
  FMaxLineLength = 0;
  if (FSource) {
    MeasureSource(0);
    return;
  }
  for (int i = 0; i < FLines->Count(); ++i)
    FMaxLineLength = std::max(FMaxLineLength, LineLength(FLines->Get(i)));
}

void TAnsiView::SetSelectShownText(bool Value) {
  if (Value == FSelectShownText) return;
  FSelectShownText = Value;
  Remeasure();
}

// The lines measured again as they are now read, laid out and shown.
void TAnsiView::Remeasure() {
  MeasureLines();
  UpdateLayout();
  Repaint();
}

// Every stored character counts, escape sequences and tabs included; by what is shown, the
// cells the line takes as drawn.
int TAnsiView::LineLength(const std::string& Line) const {
  return FSelectShownText ? AnsiShownWidth(Line, FCodePage) : AnsiCharCount(Line, FCodePage);
}

void TAnsiView::PutOnClipboard(const std::string& Text) {
  if (FCodePage == kAnsiViewCodePage) {
    Clipboard()->SetTextBuf(Text.c_str());
    return;
  }
  Clipboard()->SetUnicodeBuf(AnsiWide(Text, FCodePage).c_str());
}
