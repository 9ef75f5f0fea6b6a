// The lines of a file on disk, read on demand through a compact index of their starts that a
// worker thread builds while the first lines are already readable. The file is never held in
// memory. Refresh() follows what happens to the file by its name: it grows (only the new part
// is indexed; a last line without an end that gets more bytes is the same line, grown), it
// shrinks (indexed again from its start), it is replaced (reopened by name), it is removed
// (its last lines stay until a file of that name comes back).
//
// Threads: Count(), Line(), ReadLines(), LongestLine(), Indexed() and WaitIndexed() may be called
// from any thread; Refresh() from one thread at a time. The worker touches nothing but the index,
// and calls `on_progress` (never under a lock, so it may call Count() and Line()) when lines were
// indexed: at once for the first ones, then at most every 50 ms while a long file is indexed,
// and whenever it has reached the file's end.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "lines/line_offsets.h"
#include "lines/line_source.h"
#include "lines/line_splitter.h"
#include "lines/positional_file.h"

namespace lines {

enum class FileChange {
  kNone,      // nothing new
  kGrown,     // bytes were appended; the worker indexes them
  kTruncated, // the file is shorter than what was indexed: its lines start again, from none
  kReplaced,  // the name leads to another file (rotated, or back after a removal): the same
  kRemoved,   // the name leads nowhere: the lines stay as they were until it comes back
};

class FileLines : public LineSource {
public:
  // A line longer than this is read up to here.
  static constexpr size_t kLongestReadLine = 64u << 20;

  // Opens `path` and starts indexing it. Throws std::runtime_error naming the file and the
  // reason when it cannot be opened.
  explicit FileLines(std::string path, std::function<void()> on_progress = {});
  ~FileLines() override;
  FileLines(const FileLines&) = delete;
  FileLines& operator=(const FileLines&) = delete;

  size_t Count() const override { return count_.load(std::memory_order_acquire); }
  std::string Line(size_t index) const override;
  size_t LongestLine() const override;
  // One positional read for the whole run of lines.
  void ReadLines(size_t first, size_t bytes, LineBlock& block) const override;

  // Looks at the file by its name and says what happened since the last look.
  FileChange Refresh();
  // True when the worker has indexed up to the end of the file as it last found it.
  bool Indexed() const;
  // Waits until Indexed() and the worker's report of it has returned. Not from `on_progress`.
  void WaitIndexed() const;
  const std::string& Path() const { return path_; }

private:
  void Work();
  bool IndexNextPiece(std::vector<char>& buffer, std::vector<uint64_t>& found);
  void Restart(std::shared_ptr<PositionalFile> file);
  void UpdateCount();
  bool ShouldReport();

  const std::string path_;
  const std::function<void()> on_progress_;

  mutable std::mutex lock_;
  std::condition_variable wake_;
  mutable std::condition_variable indexed_;
  std::shared_ptr<PositionalFile> file_;
  LineOffsets starts_;
  LineSplitter splitter_;
  uint64_t generation_ = 0;
  uint64_t seen_size_ = 0; // the file's size at the last look
  size_t longest_ = 0;
  bool at_end_ = false;
  bool look_again_ = false;
  bool removed_ = false;
  bool stop_ = false;
  bool reporting_ = false;
  bool unreported_ = true; // the first reach of the end is told, lines or none
  std::chrono::steady_clock::time_point last_report_{};
  std::atomic<size_t> count_{0};
  std::thread worker_;
};

} // namespace lines
