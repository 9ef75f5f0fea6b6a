#include "lines/file_lines.h"

#include <algorithm>
#include <stdexcept>

namespace lines {

namespace {

// The first piece is small so the first page is there at once; the rest go in larger pieces.
constexpr size_t kFirstPiece = 64u << 10;
constexpr size_t kPiece = 1u << 20;
constexpr auto kReportEvery = std::chrono::milliseconds(50);

} // namespace

FileLines::FileLines(std::string path, std::function<void()> on_progress)
    : path_(std::move(path)), on_progress_(std::move(on_progress)),
      file_(std::make_shared<PositionalFile>(path_)) {
  starts_.Append(0);
  seen_size_ = file_->State().size;
  worker_ = std::thread([this] { Work(); });
}

FileLines::~FileLines() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    stop_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

std::string FileLines::Line(size_t index) const {
  uint64_t start = 0, end = 0;
  std::shared_ptr<PositionalFile> file;
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (index >= count_.load(std::memory_order_relaxed)) return {};
    start = starts_.At(index);
    end = index + 1 < starts_.Size() ? starts_.At(index + 1) : splitter_.Position();
    file = file_;
  }
  size_t wanted = static_cast<size_t>(std::min<uint64_t>(end - start, kLongestReadLine));
  std::string text(wanted, '\0');
  size_t got = file->Read(start, text.data(), wanted);
  // A line read whole loses its end; one cut short (the file shrank, or it is too long) is
  // given as far as it was read.
  text.resize(got == end - start ? LineTextLength(text.data(), got) : got);
  return text;
}

void FileLines::ReadLines(size_t first, size_t bytes, LineBlock& block) const {
  std::vector<uint64_t> bounds; // the lines' starts, then the end of the last
  std::shared_ptr<PositionalFile> file;
  {
    std::lock_guard<std::mutex> hold(lock_);
    const size_t count = count_.load(std::memory_order_relaxed);
    for (size_t i = first; i < count; ++i) {
      const uint64_t start = starts_.At(i);
      if (!bounds.empty() && start - bounds.front() >= bytes) break;
      bounds.push_back(start);
    }
    if (!bounds.empty()) {
      const size_t after = first + bounds.size();
      bounds.push_back(after < starts_.Size() ? starts_.At(after) : splitter_.Position());
    }
    file = file_;
  }
  block.Reset(first);
  if (bounds.empty()) return;
  const size_t lines = bounds.size() - 1;
  const uint64_t span = bounds.back() - bounds.front();
  if (span > kLongestReadLine) {
    // A line too long for one buffer with its neighbours is read alone, as far as Line reads.
    block.Append(Line(first));
    return;
  }
  char* data = block.Grow(static_cast<size_t>(span));
  const size_t got = file->Read(bounds.front(), data, static_cast<size_t>(span));
  // Lines read whole lose their ends; one cut short (the file shrank) is given as far as it
  // was read, and those after it are empty.
  for (size_t i = 0; i < lines; ++i) {
    const size_t offset = static_cast<size_t>(bounds[i] - bounds.front());
    const size_t end = static_cast<size_t>(bounds[i + 1] - bounds.front());
    if (end <= got)
      block.Add(offset, LineTextLength(data + offset, end - offset));
    else
      block.Add(std::min(offset, got), offset < got ? got - offset : 0);
  }
}

size_t FileLines::LongestLine() const {
  std::lock_guard<std::mutex> hold(lock_);
  return std::min(longest_, kLongestReadLine);
}

bool FileLines::Indexed() const {
  std::lock_guard<std::mutex> hold(lock_);
  return at_end_;
}

void FileLines::WaitIndexed() const {
  std::unique_lock<std::mutex> hold(lock_);
  indexed_.wait(hold, [this] { return (at_end_ && !reporting_) || stop_; });
}

FileChange FileLines::Refresh() {
  FileState named;
  bool exists = StatPath(path_, named);
  std::unique_lock<std::mutex> hold(lock_);
  if (!exists) {
    if (removed_) return FileChange::kNone;
    removed_ = true;
    return FileChange::kRemoved;
  }
  FileState open = file_->State();
  if (removed_ || !named.SameFile(open)) {
    hold.unlock();
    std::shared_ptr<PositionalFile> fresh;
    try {
      fresh = std::make_shared<PositionalFile>(path_);
    } catch (const std::runtime_error&) {
      // Not readable (yet): looked at again at the next change.
      return FileChange::kNone;
    }
    hold.lock();
    removed_ = false;
    Restart(std::move(fresh));
    return FileChange::kReplaced;
  }
  // Shorter than it was seen or indexed: truncated (perhaps written again since).
  if (open.size < seen_size_ || open.size < splitter_.Position()) {
    Restart(file_);
    return FileChange::kTruncated;
  }
  FileChange change = open.size > seen_size_ ? FileChange::kGrown : FileChange::kNone;
  seen_size_ = open.size;
  if (open.size > splitter_.Position()) {
    at_end_ = false;
    look_again_ = true;
    wake_.notify_one();
  }
  return change;
}

void FileLines::Restart(std::shared_ptr<PositionalFile> file) {
  file_ = std::move(file);
  seen_size_ = file_->State().size;
  starts_.Clear();
  starts_.Append(0);
  splitter_ = LineSplitter();
  longest_ = 0;
  at_end_ = false;
  look_again_ = true;
  unreported_ = true;
  ++generation_;
  count_.store(0, std::memory_order_release);
  wake_.notify_one();
}

void FileLines::Work() {
  std::vector<char> buffer(kPiece);
  std::vector<uint64_t> found;
  while (IndexNextPiece(buffer, found)) {
  }
}

// Reads and indexes one piece outside the lock, then adds what it found unless the file was
// started again meanwhile. False when the worker is to stop.
bool FileLines::IndexNextPiece(std::vector<char>& buffer, std::vector<uint64_t>& found) {
  std::unique_lock<std::mutex> hold(lock_);
  wake_.wait(hold, [this] { return stop_ || !at_end_; });
  if (stop_) return false;
  std::shared_ptr<PositionalFile> file = file_;
  uint64_t generation = generation_;
  LineSplitter splitter = splitter_;
  look_again_ = false;
  hold.unlock();

  size_t piece = splitter.Position() == 0 ? kFirstPiece : kPiece;
  size_t got = file->Read(splitter.Position(), buffer.data(), piece);
  found.clear();
  splitter.Feed(buffer.data(), got, found);

  hold.lock();
  if (stop_) return false;
  if (generation != generation_) return true;
  uint64_t previous = starts_.At(starts_.Size() - 1);
  for (uint64_t start : found) {
    longest_ = std::max<size_t>(longest_, start - previous);
    previous = start;
  }
  starts_.Append(found.data(), found.size());
  splitter_ = splitter;
  longest_ = std::max<size_t>(longest_, splitter_.Position() - previous);
  at_end_ = got < piece && !look_again_;
  unreported_ = unreported_ || got > 0;
  UpdateCount();
  reporting_ = ShouldReport() && on_progress_;
  if (reporting_) {
    hold.unlock();
    on_progress_();
    hold.lock();
    reporting_ = false;
  }
  if (at_end_) indexed_.notify_all();
  return true;
}

// The complete lines, and the last line without an end once the worker has been to the file's
// end (before that it may be a piece of a line cut by a read); once counted it stays counted.
void FileLines::UpdateCount() {
  size_t complete = starts_.Size() - 1;
  bool tail = splitter_.Position() > starts_.At(starts_.Size() - 1);
  bool shown = count_.load(std::memory_order_relaxed) > complete;
  count_.store(complete + (tail && (at_end_ || shown) ? 1 : 0), std::memory_order_release);
}

bool FileLines::ShouldReport() {
  if (!unreported_) return false;
  auto now = std::chrono::steady_clock::now();
  if (!at_end_ && now - last_report_ < kReportEvery) return false;
  last_report_ = now;
  unreported_ = false;
  return true;
}

} // namespace lines
