// ANSI colour escapes: a stored line is drawn as segments in the colours that its escape
// sequences set, and the sequence text takes no room on the screen. Only colours are honoured;
// cursor, erase, mode and music sequences are read and dropped (ansiview_escape_reader.h).
#include <algorithm>

#include "viewer/ansiview.h"
#include "viewer/ansiview_escape_reader.h"
#include "viewer/ansiview_text_out.h"

namespace {

constexpr char kEsc = 27;

// SGR 30-37 pick entry n (8 + n when bright), SGR 40-47 always entry n.
constexpr TColor AnsiColors[16] = {clBlack, clMaroon,  clGreen, clOlive, clNavy, clPurple,
                                   clTeal,  clSilver,  clGray,  clRed,   clLime, clYellow,
                                   clBlue,  clFuchsia, clAqua,  clWhite};

bool IsQuoteLine(const std::string& Line) {
  return !Line.empty() && (Line[0] == ':' || Line[0] == '>');
}

} // namespace

void TAnsiView::DrawAnsiLine(TCanvas* Canvas, int X, int Y, const std::string& Line) {
  // Past the right edge of what the canvas can show only the colour state is followed: a
  // long line costs no more to draw than the part of it in view.
  int right = VisibleBox(Canvas).Right;
  ReadAnsiLine(Line, [&](std::string_view segment) {
    if (X >= right) return;
    Canvas->Font()->SetColor(FCurTextColor);
    SetLineBrush(Canvas, FCurBackColor);
    AnsiTabbedOut(Canvas->Handle(), X, Y, segment, FCodePage);
    // A tab advances only by its own width: the next segment's tabs are not shifted.
    X += AnsiPlainWidth(Canvas->Handle(), segment, FCodePage);
  });
  EndAnsiLine(Canvas);
}

void TAnsiView::ReadAnsiLine(const std::string& Line,
                             const std::function<void(std::string_view)>& Segment) {
  FCurTextColor = IsQuoteLine(Line) ? clTeal : FFont->Color();
  ReadAnsiSegments(Line, Segment, [this](int Code) { ApplySgrCode(Code); });
}

// As a line leaves the canvas for the link underlines: the font in the current text colour,
// the brush clear over the picture or solid in the view's colour.
void TAnsiView::EndAnsiLine(TCanvas* Canvas) {
  Canvas->Font()->SetColor(FCurTextColor);
  SetLineBrush(Canvas, FColor);
}

// Over a picture, text on the view's own colour lets the picture show through.
void TAnsiView::SetLineBrush(TCanvas* Canvas, TColor Solid) {
  if (FBackgroundStyle != bsNoBitmap && FCurBackColor == FColor) {
    Canvas->Brush()->SetStyle(bsClear);
  } else {
    Canvas->Brush()->SetColor(Solid);
    Canvas->Brush()->SetStyle(bsSolid);
  }
}

void TAnsiView::ApplySgrCode(int Code) {
  if (Code == 0) {
    FCurTextColor = FFont->Color();
    FCurBackColor = FColor;
    FBold = false;
  } else if (Code == 1) {
    FBold = true;
  } else if (Code == 7) {
    std::swap(FCurTextColor, FCurBackColor);
  } else if (Code >= 30 && Code <= 37) {
    FCurTextColor = AnsiColors[Code - 30 + (FBold ? 8 : 0)];
  } else if (Code >= 40 && Code <= 47) {
    FCurBackColor = AnsiColors[Code - 40];
  }
}

std::string TAnsiView::StripEscapes(const std::string& Line) {
  std::string out;
  out.reserve(Line.size());
  size_t i = 0;
  while (i < Line.size()) {
    if (Line[i] == kEsc && i + 1 < Line.size() && Line[i + 1] == '[') {
      size_t m = Line.find('m', i + 2);
      if (m == std::string::npos) {
        // Unterminated: the skip stops short of the line's last character, which stays.
        out += Line.back();
        break;
      }
      i = m + 1;
      continue;
    }
    out += Line[i++];
  }
  return out;
}
