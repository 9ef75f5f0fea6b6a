// The code page of the stored lines: what a character is, how long the longest line is in
// characters, and the text that a copy puts on the clipboard.
#include <algorithm>

#include "vcl/clipbrd.h"
#include "viewer/ansiview.h"
#include "viewer/ansiview_chars.h"

void TAnsiView::SetCodePage(UINT Value) {
  if (Value == FCodePage) return;
  FCodePage = Value;
  MeasureLines();
  UpdateLayout();
  Repaint();
}

// Every stored character counts, escape sequences and tabs included.
void TAnsiView::MeasureLines() {
  FMaxLineLength = 0;
  for (int i = 0; i < FLines->Count(); ++i)
    FMaxLineLength = std::max(FMaxLineLength, AnsiCharCount(FLines->Get(i), FCodePage));
}

void TAnsiView::PutOnClipboard(const std::string& Text) {
  if (FCodePage == kAnsiViewCodePage) {
    Clipboard()->SetTextBuf(Text.c_str());
    return;
  }
  Clipboard()->SetUnicodeBuf(AnsiWide(Text, FCodePage).c_str());
}
