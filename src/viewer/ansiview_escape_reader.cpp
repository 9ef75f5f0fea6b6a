// Reading escape sequences off the front of a line. Every input resolves: the reader only
// ever takes characters off the front of what is left, so it can neither read past the line
// nor come back to a place it has been.
#include "viewer/ansiview_escape_reader.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr char kShiftOut = 14; // ends an ANSI music string
constexpr int kSlotCount = 21;
constexpr uint8_t kAbsent = 255;
constexpr int kMaxDigits = 5;

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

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

void TAnsiRest::DropThroughShiftOut() {
  if (ShiftOutGone) return;
  size_t so = Text.find(kShiftOut);
  if (so == std::string_view::npos)
    ShiftOutGone = true;
  else
    Drop(so + 1);
}

void ReadEscape(TAnsiRest& Rest, const std::function<void(int Code)>& Sgr) {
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
      Sgr(slots[i]);
  } else if (final == '=' || final == '?') {
    // A mode setting: one parameter, then its letter.
    ReadEscapeParam(Rest, slots[0]);
    Rest.Drop(1);
  }
  // Anything else (cursor, erase, save, restore, or no known letter at all) just ends here.
}
