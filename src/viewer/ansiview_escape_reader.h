// How a stored line splits into the text that is drawn and the escape sequences that are not:
// one reader for the painter, which follows the colours, and for the text as shown, which
// only needs to know where the drawn runs lie.
#pragma once

#include <algorithm>
#include <functional>
#include <string_view>

// The rest of a line not yet read, while its escape sequences are taken off its front.
struct TAnsiRest {
  std::string_view Text;
  // Once a music string found no SO, none is left on the line: later ones need not look.
  bool ShiftOutGone = false;

  bool Empty() const { return Text.empty(); }
  bool StartsWith(char c) const { return !Text.empty() && Text.front() == c; }
  void Drop(size_t n) { Text.remove_prefix(std::min(n, Text.size())); }
  // Everything up to and including the first SO, or nothing when there is none.
  void DropThroughShiftOut();
};

// Takes the escape sequence at the front of Rest (which starts with ESC) off it, calling Sgr
// with each colour code of a colour sequence in order.
void ReadEscape(TAnsiRest& Rest, const std::function<void(int Code)>& Sgr);

// Calls Segment for each run of Line between escape sequences (a view into Line), in order,
// and Sgr for the colour codes of the sequences between them.
template <class F>
void ReadAnsiSegments(std::string_view Line, F Segment, const std::function<void(int Code)>& Sgr) {
  constexpr char kEsc = 27;
  TAnsiRest rest{Line};
  while (!rest.Empty()) {
    // Every character up to the next ESC goes in one segment.
    std::string_view segment = rest.Text.substr(0, rest.Text.find(kEsc));
    rest.Drop(segment.size());
    if (!segment.empty()) Segment(segment);
    if (!rest.Empty()) ReadEscape(rest, Sgr);
  }
}
