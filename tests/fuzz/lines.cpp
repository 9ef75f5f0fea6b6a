// Fuzz target: the line readers, held to a plain split of the same bytes. The input is a
// script: piece sizes, a first text, then steps of (what, length, bytes). The first text is fed
// to stream lines through a pipe in pieces of those sizes, and written as a file that
// the file index reads; each step then changes the file (appends, truncates, rotates it away for
// a new one, removes it), looks at it as a follower would, and checks the index against the
// file as it now is (or, after a removal, as it was).
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "lines/file_lines.h"
#include "lines/reference_split.h"
#include "lines/stream_lines.h"

namespace {

// Takes the bytes of the script one piece at a time.
class Script {
public:
  Script(const uint8_t* data, size_t size) : rest_(reinterpret_cast<const char*>(data), size) {}
  bool Done() const { return rest_.empty(); }
  uint8_t Byte() {
    if (rest_.empty()) return 0;
    uint8_t byte = static_cast<uint8_t>(rest_[0]);
    rest_.remove_prefix(1);
    return byte;
  }
  std::string_view Piece() {
    std::string_view piece = rest_.substr(0, Byte());
    rest_.remove_prefix(piece.size());
    return piece;
  }

private:
  std::string_view rest_;
};

void CheckLines(const lines::LineSource& source, std::string_view text, const char* who) {
  std::vector<std::string> expected = lines_test::ReferenceSplit(text);
  if (lines_test::AllLines(source) != expected) Broken(std::string(who) + ": lines differ");
  for (const std::string& line : expected)
    if (line.size() > source.LongestLine()) Broken(std::string(who) + ": longest line too short");
}

// The same bytes through a pipe in pieces whose sizes cycle through `sizes`, read as they come:
// line ends, a CR LF among them, fall across the pieces.
void CheckPieces(std::string_view text, std::string_view sizes) {
  int ends[2];
  if (::pipe(ends) != 0) Broken("no pipe");
  lines::StreamLines stream(ends[0]);
  for (size_t at = 0, turn = 0; at < text.size(); ++turn) {
    size_t piece =
        sizes.empty() ? text.size() : 1 + static_cast<uint8_t>(sizes[turn % sizes.size()]);
    piece = std::min(piece, text.size() - at);
    if (::write(ends[1], text.data() + at, piece) != static_cast<ssize_t>(piece)) Broken("write");
    stream.ReadAvailable();
    at += piece;
  }
  ::close(ends[1]);
  while (!stream.Ended())
    stream.ReadAvailable();
  ::close(ends[0]);
  CheckLines(stream, text, "stream");
}

void Write(const std::string& path, std::string_view bytes, std::ios::openmode mode) {
  std::ofstream(path, std::ios::binary | mode).write(bytes.data(), bytes.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Script script(data, size);
  std::string_view sizes = script.Piece();
  std::string text(script.Piece());
  CheckPieces(text, sizes);

  const std::string path = (Scratch().Path() / "log").string();
  std::error_code ignored;
  std::filesystem::remove(path + ".1", ignored);
  Write(path, text, std::ios::trunc);
  lines::FileLines file(path);
  file.WaitIndexed();
  CheckLines(file, text, "first file");

  bool present = true;
  size_t steps = 1;
  for (; !script.Done(); ++steps) {
    uint8_t what = script.Byte() % 4;
    std::string_view bytes = script.Piece();
    if (what == 0) { // appended (a removed file comes back with these bytes)
      Write(path, bytes, std::ios::app);
      text = present ? text + std::string(bytes) : std::string(bytes);
      present = true;
    } else if (what == 1 && present) { // truncated
      size_t keep = bytes.empty() ? 0 : static_cast<uint8_t>(bytes[0]) % (text.size() + 1);
      std::filesystem::resize_file(path, keep);
      text.resize(keep);
    } else if (what == 2) { // rotated away for a new file
      if (present) std::filesystem::rename(path, path + ".1");
      Write(path, bytes, std::ios::trunc);
      text = bytes;
      present = true;
    } else if (what == 3 && present) { // removed: the lines stay as they were
      std::filesystem::remove(path);
      present = false;
    }
    file.Refresh();
    file.WaitIndexed();
    CheckLines(file, text, "changed file");
  }
  WorkUnits() = steps;
  return 0;
}
