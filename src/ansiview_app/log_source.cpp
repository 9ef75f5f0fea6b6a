#include "ansiview_app/log_source.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "ansiview_app/descriptor_watch.h"
#include "ansiview_app/text_encoding.h"
#include "vcl/file_reading.h"

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr size_t kByteOrderMarkSize = 3;

} // namespace

std::unique_ptr<TLogSource> TLogSource::Open(const std::string& name) {
  if (name == "-") return FromStream(StandardInputForReading());
  const int fifo = OpenFifo(name);
  if (fifo >= 0) return FromStream(fifo);
  // info is zero-filled, so a failed stat leaves mode 0 and S_ISDIR false, and the message gives
  // errno's reason.
  struct stat info {};
  if (::stat(name.c_str(), &info) != 0 || S_ISDIR(info.st_mode))
    throw std::runtime_error("cannot read " + name + ": " +
                             std::strerror(S_ISDIR(info.st_mode) ? EISDIR : errno));
  return FromFile(name);
}

std::unique_ptr<TLogSource> TLogSource::FromFile(const std::string& path) {
  std::unique_ptr<TLogSource> source(new TLogSource);
  TLogSource* const raw = source.get();
  // The callback runs on the worker thread, so Progressed touches only the atomic fields.
  source->file_ = std::make_unique<lines::FileLines>(path, [raw] { raw->Progressed(); });
  return source;
}

void TLogSource::PostProgressTo(HWND window, UINT msg) {
  progress_msg_ = msg;
  progress_window_ = window;
}

void TLogSource::Progressed() {
  const HWND window = progress_window_;
  // exchange(true) lets only the first call post until ProgressTaken clears the flag, so at most
  // one message waits in the queue.
  if (window && !progress_posted_.exchange(true)) PostMessageA(window, progress_msg_, 0, 0);
}

std::unique_ptr<TLogSource> TLogSource::FromStream(int fd) {
  std::unique_ptr<TLogSource> source(new TLogSource);
  source->stream_ = std::make_unique<lines::StreamLines>(fd);
  source->stream_fd_ = fd;
  return source;
}

lines::LineSource& TLogSource::Lines() const {
  if (file_) return *file_;
  return *stream_;
}

int64_t TLogSource::LineCount() {
  return static_cast<int64_t>(Lines().Count());
}

std::string TLogSource::Line(int64_t Index) {
  std::string line = Lines().Line(static_cast<size_t>(Index));
  if (Index == 0 && code_page_ == CP_UTF8 && line.rfind(kByteOrderMark, 0) == 0)
    line.erase(0, kByteOrderMarkSize);
  return line;
}

void TLogSource::ReadLines(int64_t First, size_t Bytes, lines::LineBlock& Block) const {
  Lines().ReadLines(static_cast<size_t>(First), Bytes, Block);
  if (code_page_ == CP_UTF8 && Block.Holds(0) && Block.At(0).rfind(kByteOrderMark, 0) == 0)
    Block.DropFront(0, kByteOrderMarkSize);
}

int64_t TLogSource::LongestLine() {
  return static_cast<int64_t>(Lines().LongestLine());
}

void TLogSource::SetCodePage(UINT given, bool ans) {
  code_page_ = given;
  ans_ = ans;
  // A given code page wins; only "decide" (0) turns into 437 for *.ans files.
  if (ans_ && code_page_ == 0) code_page_ = 437;
}

bool TLogSource::DecideCodePage() {
  if (code_page_ != 0) return true;
  const size_t count = Lines().Count();
  const bool complete = Complete();
  // Nothing is there yet and more is coming, so the caller must ask again later.
  if (count == 0 && !complete) return false;
  std::string head;
  bool whole = complete;
  for (size_t i = 0; i < count; ++i) {
    head += Lines().Line(i);
    if (i + 1 < count) head += '\n';
    // A 70 KiB start is cut to kCodePageHead, and whole becomes false because the cut may split a
    // character.
    if (head.size() >= kCodePageHead) {
      head.resize(kCodePageHead);
      whole = false;
      break;
    }
  }
  // Lines still to come may cut the last one short: that is no fault of the text.
  code_page_ = ::DecideCodePage(head, whole, ans_);
  return true;
}

bool TLogSource::Complete() const {
  return file_ ? file_->Indexed() : stream_->Ended();
}

bool TLogSource::ReadStream() {
  return stream_ && stream_->ReadAvailable();
}

void TLogSource::SetFollowing(bool Value) {
  // Only files can be followed, and asking for the current state does nothing.
  if (!file_ || Value == Following()) return;
  if (Value)
    watcher_ = std::make_unique<lines::FileWatcher>(file_->Path());
  else
    watcher_.reset();
  removed_ = false;
}

lines::FileChange TLogSource::TakeChange() {
  // A false Drain means the watcher saw nothing about this file, so the file is not refreshed.
  if (!watcher_ || !watcher_->Drain()) return lines::FileChange::kNone;
  return Look();
}

lines::FileChange TLogSource::Look() {
  if (!file_) return lines::FileChange::kNone;
  const lines::FileChange change = file_->Refresh();
  // A vanished name sets removed_; a replaced, truncated or grown file clears it, and other
  // changes leave it as it was.
  if (change == lines::FileChange::kRemoved) removed_ = true;
  if (change == lines::FileChange::kReplaced || change == lines::FileChange::kTruncated ||
      change == lines::FileChange::kGrown)
    removed_ = false;
  return change;
}
