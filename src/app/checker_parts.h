// The pieces of the questionnaire check, shared by its source files.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "app/checker.h"

// The file's lines as the program reads them, where each begins, and the numbers an editor
// shows for them: an editor also ends a line at an LF of its own, which the program does not.
// The program's reader splits the bytes plainly: a line ends at CR, one LF right after it
// belongs to the line end, and SUB ends the data. The texts are views of `bytes`, which must
// outlive the lines.
class TFileLines {
public:
  explicit TFileLines(std::string_view bytes);
  int Count() const { return static_cast<int>(starts_.size()); }
  // The text of a line; "" past the end, as reading there yields.
  std::string_view Text(int index) const {
    if (index < 0 || index >= Count()) return {};
    const uint64_t start = starts_[size_t(index)];
    return data_.substr(start, TextEnd(Start(index + 1)) - start);
  }
  // The line that begins at `offset`; Count() for the end of the data.
  int IndexAt(uint64_t offset) const;
  int EditorLine(int index) const;
  int EditorLineOfByte(uint64_t offset) const;
  // Where a line begins, in bytes from the start of the file; the end of the data for Count().
  uint64_t Start(int index) const { return index < Count() ? starts_[size_t(index)] : dataEnd_; }
  // The first line equal to `text`, or -1 when no line holds it; the first line equal to line
  // `index` (that line itself when none before it is); and the next line equal to line
  // `index` after it, or -1. The lines equal to one text form a chain in file order.
  int FirstLineEqualTo(std::string_view text) const;
  int FirstEqualLine(int index) const { return firstEqual_[size_t(index)]; }
  int NextEqualLine(int index) const { return nextEqual_[size_t(index)]; }

private:
  // Where the text of a line ends, from where the next one begins: before its CR or CR LF.
  uint64_t TextEnd(uint64_t next) const {
    if (next > 0 && data_[next - 1] == '\r') return next - 1;
    if (next > 1 && data_[next - 1] == '\n' && data_[next - 2] == '\r') return next - 2;
    return next;
  }
  void ChainEqualLines();
  size_t Slot(std::string_view text, size_t hash) const;
  void GrowSlots();
  void FindEditorStarts() const;

  std::string_view data_; // the bytes before a SUB
  std::vector<uint64_t> starts_;
  std::vector<int> firstEqual_;
  std::vector<int> nextEqual_;
  // The first line of each text, by an open hash on the text: line + 1, 0 for a free slot,
  // beside the high half of the text's hash, which spares most comparisons of texts.
  struct TSlot {
    int Line = 0;
    uint32_t Hash = 0;
    int Last = 0; // the last line of the text so far
  };
  std::vector<TSlot> slots_;
  std::string_view bytes_;
  // Where the editor's lines begin, found when first asked for. Without a lone LF they begin
  // where the program's lines do, and no search is needed for those.
  mutable std::vector<uint64_t> editorStarts_;
  bool loneLf_ = false;
  uint64_t dataEnd_ = 0;
  mutable int lastIndex_ = 0; // where IndexAt found the last line: reading mostly goes on
};

// Findings as they are made; references stay valid, so notes can be added later.
class TFindings {
public:
  TFinding& Add(int line, TSeverity severity, std::string message);
  static void Note(TFinding& finding, int line, std::string message);
  // In line order, notes after their finding; a finding made twice is kept once. The
  // findings are handed over: none is left.
  std::vector<TFinding> Sorted();

private:
  std::deque<TFinding> findings_;
};

// A line from the file in double quotes, shortened, its control bytes written out.
std::string Quote(std::string_view text);
bool IsMarker(std::string_view line);

// How many LFs stand without a CR before them, and CRs without an LF after them.
size_t LoneLfs(std::string_view data);
size_t LoneCrs(std::string_view data);
// What lies beneath the reader: the encoding, line ends and a Ctrl+Z.
void CheckBytes(std::string_view bytes, const TFileLines& lines, TFindings& findings);
// Lines that look like markers but are not exactly one.
void CheckMarkerLookalikes(const TFileLines& lines, TFindings& findings);
// Every listed test walked as a run would walk it. Returns the number of tests listed.
int WalkTests(const std::string& path, const TFileLines& lines, TFindings& findings);
