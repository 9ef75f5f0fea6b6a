// ANSI colour escapes: a stored line is drawn as segments in the colours that its escape
// sequences set, and the sequence text takes no room on the screen. Only colours are honoured;
// cursor, erase, mode and music sequences are read and dropped. Every input resolves: the
// reader only ever takes characters off the front of what is left, so it can neither read
// past the line nor come back to a place it has been.
#include <algorithm>

#include "viewer/ansiview.h"
#include "viewer/ansiview_text_out.h"

namespace {

constexpr char kEsc = 27;
constexpr char kShiftOut = 14; // ends an ANSI music string
constexpr int kSlotCount = 21;
constexpr uint8_t kAbsent = 255;
constexpr int kMaxDigits = 5;

// SGR 30-37 pick entry n (8 + n when bright), SGR 40-47 always entry n.
constexpr TColor AnsiColors[16] = {clBlack, clMaroon,  clGreen, clOlive, clNavy, clPurple,
                                   clTeal,  clSilver,  clGray,  clRed,   clLime, clYellow,
                                   clBlue,  clFuchsia, clAqua,  clWhite};

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsQuoteLine(const std::string& Line) {
  return !Line.empty() && (Line[0] == ':' || Line[0] == '>');
}

} // namespace

struct TAnsiRest {
  std::string_view Text;
  // Once a music string found no SO, none is left on the line: later ones need not look.
  bool ShiftOutGone = false;

  bool Empty() const { return Text.empty(); }
  bool StartsWith(char c) const { return !Text.empty() && Text.front() == c; }
  void Drop(size_t n) { Text.remove_prefix(std::min(n, Text.size())); }
  // Everything up to and including the first SO, or nothing when there is none.
  void DropThroughShiftOut() {
    if (ShiftOutGone) return;
    size_t so = Text.find(kShiftOut);
    if (so == std::string_view::npos)
      ShiftOutGone = true;
    else
      Drop(so + 1);
  }
};

namespace {

// Decimal digits from the front: the first five count, modulo 256; none give 0.
void ReadEscapeParam(TAnsiRest& Rest, uint8_t& Slot) {
  int value = 0, digits = 0;
  while (!Rest.Empty() && Rest.Text.front() >= '0' && Rest.Text.front() <= '9') {
    if (digits++ < kMaxDigits) value = value * 10 + (Rest.Text.front() - '0');
    Rest.Drop(1);
  }
  Slot = static_cast<uint8_t>(value % 256);
}

// ESC "[" then "M" and a space, "B" or "F" in either case.
bool IsMusicStart(std::string_view s) {
  if (s.size() < 2 || Upper(s[0]) != 'M') return false;
  char second = Upper(s[1]);
  return second == ' ' || second == 'B' || second == 'F';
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
  TAnsiRest rest{Line};
  while (!rest.Empty()) {
    // Every character up to the next ESC goes in one segment.
    std::string_view segment = rest.Text.substr(0, rest.Text.find(kEsc));
    rest.Drop(segment.size());
    if (!segment.empty()) Segment(segment);
    if (!rest.Empty()) ParseEscape(rest);
  }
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

void TAnsiView::ParseEscape(TAnsiRest& Rest) {
  if (Rest.Text.size() < 2 || Rest.Text[1] != '[') {
    Rest.Drop(2); // ESC and whatever follows it, if anything does
    return;
  }
  Rest.Drop(2);
  if (IsMusicStart(Rest.Text)) {
    Rest.Drop(2);
    Rest.DropThroughShiftOut();
    return;
  }
  uint8_t slots[kSlotCount];
  std::fill(std::begin(slots), std::end(slots), kAbsent);
  ReadEscapeParam(Rest, slots[0]);
  int read = 1;
  while (read < kSlotCount && Rest.StartsWith(';')) {
    Rest.Drop(1);
    ReadEscapeParam(Rest, slots[read++]);
  }
  if (Rest.Empty()) return;
  char final = Upper(Rest.Text.front());
  Rest.Drop(1);
  if (final == 'M') {
    // Slot 0 always counts; the first absent slot after it ends the list.
    for (int i = 0; i < kSlotCount && (i == 0 || slots[i] != kAbsent); ++i)
      ApplySgrCode(slots[i]);
  } else if (final == '=' || final == '?') {
    // A mode setting: one parameter, then its letter.
    ReadEscapeParam(Rest, slots[0]);
    Rest.Drop(1);
  }
  // Anything else (cursor, erase, save, restore, or no known letter at all) just ends here.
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
