// The questionnaire file as a sequence of lines, read again from the top at every rewind.
//
// A line ends at CR, and one LF right after that CR belongs to the same line end; any other
// LF is an ordinary byte. SUB (Ctrl+Z) ends the data. Reading past the end yields empty
// lines forever, and a missing or unreadable file simply has no lines: nothing is reported.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The questionnaire read when none is named, looked up in the current folder.
inline constexpr const char* kDefaultQuestionnaire = "cosm.opr";

class TQuestionnaireFile {
public:
  TQuestionnaireFile();
  ~TQuestionnaireFile();
  TQuestionnaireFile(const TQuestionnaireFile&) = delete;
  TQuestionnaireFile& operator=(const TQuestionnaireFile&) = delete;

  // Remembers the path and opens it; a file that cannot be opened reads as empty.
  void Open(const std::string& path);
  // Reads the bytes of a file already in memory, exactly as the file itself would read; they
  // must outlive the reading.
  void OpenBytes(std::string_view bytes);
  // Reads end here until the next Rewind, which opens the file again.
  void Close();
  bool IsOpen() const { return fd_ >= 0 || inMemory_; }

  // Opens the file anew by its path, so changes made on disk since are seen; bytes in memory
  // are read again from their start.
  void Rewind();

  // True when no line is left: the data is exhausted or the file is not open.
  bool Eof();
  // The next line into `line`; "" once the data is exhausted. False at the end.
  bool ReadLine(std::string& line);
  // Reads on until a line equals `text` and leaves that line in `line`. False, with `line`
  // empty, when the data ends first. The first equal line wins, exactly as if every line
  // were read and compared in turn.
  bool ReadUntil(std::string_view text, std::string& line);

  // Reads the line that begins at `offset`, a place LineOffset gave for an earlier read of the
  // unchanged file: reading then goes on exactly as it would after rewinding and reading every
  // line before it again, without doing so. A line still in the buffer is read from there;
  // any other opens the file anew at that place.
  bool ReadLineAt(uint64_t offset, std::string& line);

  // Where the line last read begins, in bytes from the start of the file; after a read
  // past the end, the length of the data.
  uint64_t LineOffset() const { return lineOffset_; }

private:
  bool Fill();
  void Slide(size_t keepFrom);
  size_t ReadBlock(char* into, size_t size);
  void SkipLfAfterCr();
  bool ReadUntilLineByLine(std::string_view text, std::string& line);
  size_t Search(std::string_view text, size_t from) const;
  bool StartsLine(size_t at, size_t knownStart) const;
  bool TakeFound(size_t at, std::string_view text, std::string& line);
  bool NotFound(std::string& line);

  std::string path_;
  std::optional<std::string_view> bytes_; // the bytes before a SUB, when read from memory
  int fd_ = -1;
  bool inMemory_ = false;
  std::vector<char> buffer_;
  const char* block_; // the block being read: the buffer, or the bytes in memory
  size_t pos_ = 0;
  size_t end_ = 0;
  uint64_t base_ = 0;       // file offset of block_[0]
  uint64_t lineOffset_ = 0; // see LineOffset
  bool dataEnded_ = true;   // end of file, SUB or a read error met: no more blocks
};
