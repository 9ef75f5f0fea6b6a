// What ansiview shows, behind the viewer's line source: the lines of a file read on demand
// (indexed by a worker thread, followed by name when asked) or of a stream as it arrives. The
// code page is decided once, from the start of the text as it is when the first lines are
// there (for a stream, what has arrived by then); a UTF-8 text's byte order mark is no
// character of it.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <windows.h>

#include "lines/file_lines.h"
#include "lines/file_watcher.h"
#include "lines/stream_lines.h"
#include "viewer/ansiview_line_source.h"

class TLogSource : public TAnsiLineSource {
public:
  // Standard input for "-", a FIFO, or a file on disk. Throws std::runtime_error saying
  // "cannot read NAME: reason" when it cannot be read.
  static std::unique_ptr<TLogSource> Open(const std::string& name);
  // A file on disk, indexed by a worker thread; throws as Open does.
  static std::unique_ptr<TLogSource> FromFile(const std::string& path);
  // A stream read from `fd` without waiting (the descriptor stays the caller's).
  static std::unique_ptr<TLogSource> FromStream(int fd);

  // The worker tells of lines it indexed by posting `msg` to `window`, one message waiting
  // at a time: ProgressTaken() when its handler runs, before it looks at the lines.
  void PostProgressTo(HWND window, UINT msg);
  void ProgressTaken() { progress_posted_ = false; }

  int64_t LineCount() override;
  std::string Line(int64_t Index) override;
  int64_t LongestLine() override;
  // A run of lines from First, about Bytes bytes, read at once (as Line gives them).
  void ReadLines(int64_t First, size_t Bytes, lines::LineBlock& Block) const;

  // The code page: `given` (0 to decide from the text), and *.ans files are code page 437.
  void SetCodePage(UINT given, bool ans);
  // Decides the code page once the first lines are there or the text is complete; true when
  // it is decided (now or before).
  bool DecideCodePage();
  UINT CodePage() const { return code_page_; }

  // All of the text is in: a stream ended, a file indexed to its end.
  bool Complete() const;

  bool Streaming() const { return stream_ != nullptr; }
  int StreamDescriptor() const { return stream_fd_; }
  // Takes what the stream has now; true when lines came or the last one grew.
  bool ReadStream();
  bool StreamEnded() const { return stream_ && stream_->Ended(); }
  std::string StreamError() const { return stream_ ? stream_->Error() : std::string(); }

  // Following a file by its name; throws std::runtime_error when its folder cannot be watched.
  bool Following() const { return watcher_ != nullptr; }
  void SetFollowing(bool Value);
  // Readable when the followed file changed; -1 when not following, or where files cannot be
  // watched.
  int WatchDescriptor() const { return watcher_ ? watcher_->Descriptor() : -1; }
  // What happened to the followed file since the last look: Look() looks at once, TakeChange()
  // when the watcher saw something concerning it.
  lines::FileChange Look();
  lines::FileChange TakeChange();
  // The followed file's name leads nowhere now.
  bool Removed() const { return removed_; }

private:
  TLogSource() = default;
  lines::LineSource& Lines() const;
  void Progressed();

  // Before the file: its worker, which reads them, ends first.
  std::atomic<HWND> progress_window_{nullptr};
  std::atomic<UINT> progress_msg_{0};
  std::atomic<bool> progress_posted_{false};

  std::unique_ptr<lines::FileLines> file_;
  std::unique_ptr<lines::StreamLines> stream_;
  std::unique_ptr<lines::FileWatcher> watcher_;
  int stream_fd_ = -1;
  UINT code_page_ = 0;
  bool ans_ = false;
  bool removed_ = false;
};
