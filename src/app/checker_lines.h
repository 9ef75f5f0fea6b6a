// The checker's lines: a questionnaire's bytes split as the program's reader splits them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The file's lines as the program reads them, where each begins, and the numbers an editor
// shows for them: an editor also ends a line at an LF of its own, which the program does not.
// The program's reader splits the bytes plainly: a line ends at CR, one LF right after it
// belongs to the line end, and SUB ends the data. The texts are views of `bytes`, which must
// outlive the lines. The bytes are counted in one pass (line ends, high bytes, SUB) and split
// in another, which also finds the lines that begin with "$" after their blanks.
class TFileLines {
public:
  explicit TFileLines(std::string_view bytes);
  int Count() const { return static_cast<int>(starts_.size()); }
  // The text of a line; "" past the end, as reading there yields.
  std::string_view Text(int index) const {
    if (index < 0 || index >= Count()) return {};
    const uint64_t start = Start(index);
    return data_.substr(start, TextEnd(Start(index + 1)) - start);
  }
  // The line that begins at `offset`; Count() for the end of the data.
  int IndexAt(uint64_t offset) const;
  int EditorLine(int index) const;
  int EditorLineOfByte(uint64_t offset) const;
  // Where a line begins, in bytes from the start of the file; the end of the data for Count().
  uint64_t Start(int index) const {
    if (index >= Count()) return dataEnd_;
    const uint64_t low = starts_[size_t(index)];
    return wraps_.empty() ? low : low | uint64_t(WrapsUpTo(index)) << 32;
  }
  // A line's first byte and length in one number: lines of different shapes differ.
  uint16_t Shape(int index) const { return shapes_[size_t(index)]; }
  static uint16_t ShapeOf(std::string_view text) {
    const uint16_t length = uint16_t(std::min<size_t>(text.size(), kLongLine));
    return uint16_t(length << 8 | (text.empty() ? 0 : static_cast<unsigned char>(text[0])));
  }
  // Lines longer than this have one length in a shape.
  static constexpr size_t kLongLine = 63;
  // The bytes the program reads: those before the first SUB.
  std::string_view Data() const { return data_; }

  // Beneath the lines: where the first SUB stands (npos when none), whether a byte of the file
  // is above 0x7F, and the LFs without a CR before them and CRs without an LF after them
  // before the SUB.
  size_t Sub() const { return sub_; }
  bool HasHighByte() const { return highByte_; }
  size_t LoneLfs() const { return loneLfs_; }
  size_t LoneCrs() const { return loneCrs_; }

  // The lines that are exactly "$nam", in file order.
  const std::vector<int>& TestMarkers() const { return testMarkers_; }
  // The lines a walk asks about, where a run comes back or a test is selected: the two after
  // every "$nam" (name and description) and the one after every "$vop-c" and "$vop-r" (the
  // question), in file order, each once; each with the low half of its text's hash, made
  // while its bytes were at hand.
  struct TAskedLine {
    int Line;
    uint32_t Hash;
  };
  const std::vector<TAskedLine>& AskedLines() const { return asked_; }
  // The lines that begin with "$" after their blanks but are no marker, in file order.
  const std::vector<int>& DollarLines() const { return dollarLines_; }
  // The first empty line, or -1 when no line is empty.
  int FirstEmptyLine() const { return firstEmpty_; }

private:
  // Where the text of a line ends, from where the next one begins: before its CR or CR LF.
  uint64_t TextEnd(uint64_t next) const {
    if (next > 0 && data_[next - 1] == '\r') return next - 1;
    if (next > 1 && data_[next - 1] == '\n' && data_[next - 2] == '\r') return next - 2;
    return next;
  }
  size_t WrapsUpTo(int index) const;
  size_t Split(size_t crs);
  void EndLine(size_t start, size_t end);
  void NoteLine(int index, std::string_view text);
  void FindEditorStarts() const;

  std::string_view data_; // the bytes before a SUB
  std::string_view bytes_;
  // Where each line begins, the low half: a line's start is that plus 4 GiB for every wrap
  // at or before the line. Each further 4 GiB of data wraps at its first line (repeated for
  // 4 GiB without one).
  std::vector<uint32_t> starts_;
  std::vector<int> wraps_;
  std::vector<uint16_t> shapes_;
  std::vector<int> testMarkers_;
  std::vector<TAskedLine> asked_;
  int askNext_ = 0; // how many of the next lines are asked about
  std::vector<int> dollarLines_;
  int firstEmpty_ = -1;
  size_t sub_ = std::string_view::npos;
  bool highByte_ = false;
  size_t loneLfs_ = 0;
  size_t loneCrs_ = 0;
  // Where the editor's lines begin, found when first asked for. Without a lone LF they begin
  // where the program's lines do, and no search is needed for those.
  mutable std::vector<uint64_t> editorStarts_;
  bool loneLf_ = false; // anywhere in the file, after a SUB too
  uint64_t dataEnd_ = 0;
  mutable int lastIndex_ = 0; // where IndexAt found the last line: reading mostly goes on
};

// The hash of a line's text, made inline eight bytes at a time: lines are short.
uint64_t HashText(std::string_view text);
