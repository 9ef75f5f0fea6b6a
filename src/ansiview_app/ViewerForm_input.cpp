// The text behind the view as it comes: a file's lines as its worker indexes them (told by a
// message it posts), a stream's as the descriptor turns readable, a followed file's changes as
// the watcher sees them. The code page is decided when the first lines are there; until then
// the view shows nothing.
#include <climits>

#include "ansiview_app/ViewerForm.h"
#include "ansiview_app/descriptor_watch.h"
#include "ansiview_app/text_encoding.h"

namespace {

constexpr const char* kDash = " \x97 ";

} // namespace

void TViewerForm::ShowSource(std::unique_ptr<TLogSource> Source, const TViewerOptions& Options,
                             const std::string& Name) {
  const HWND window = Handle();
  FSource = std::move(Source);
  FSource->PostProgressTo(window, WM_LINESINDEXED);
  FSource->SetCodePage(*EncodingCodePage(Options.encoding), IsAnsName(Options.file));
  FSearch = std::make_unique<TLogSearch>(TLogSearch::TLines{
      [this] { return int64_t{AnsiView1->LineCount()}; },
      [this](int64_t line) { return FSource->Line(line); },
      [this] { return AnsiView1->CodePage(); },
      [this](int64_t first, size_t bytes, lines::LineBlock& block) {
        FSource->ReadLines(first, bytes, block);
      },
      // A file still being indexed has more lines to come; a stream is searched as it is.
      [this] {
        return FSource->Streaming() ||
               (FSource->Complete() && AnsiView1->LineCount() >= FSource->LineCount());
      }});
  // File names are UTF-8 here; the title is Windows-1251 like everything the window shows.
  FTitle = Utf8ToAnsi(Name).value_or(Name) + kDash + "ansiview";
  AnsiView1->SetShowLineNumbers(Options.lineNumbers);
  if (FSource->Streaming()) {
    if (WatchesDescriptors()) {
      WatchReadable(window, FSource->StreamDescriptor(), WM_STREAMREADABLE);
    } else {
      // Nothing here waits for a stream: it is read to its end before the window opens.
      while (!FSource->StreamEnded())
        FSource->ReadStream();
    }
  }
  if (Options.follow) SetFollowing(true);
  LinesCame();
  UpdateTitle();
}

void TViewerForm::LinesCame() {
  if (FShown) {
    AnsiView1->SourceGrew();
  } else {
    if (!FSource->DecideCodePage()) return;
    AnsiView1->SetCodePage(FSource->CodePage());
    AnsiView1->SetLineSource(FSource.get());
    FShown = true;
    if (FSource->Following()) AnsiView1->ScrollTo(0, INT_MAX);
  }
  UpdateTitle();
}

void TViewerForm::WMLinesIndexed(TMessage&) {
  FSource->ProgressTaken();
  LinesCame();
}

void TViewerForm::WMStreamReadable(TMessage& Message) {
  bool came = FSource->ReadStream();
  // A closed or failed descriptor is no longer watched: what it still holds is read now.
  if (WatchedDescriptorClosed(Message.LParam))
    while (!FSource->StreamEnded() && FSource->ReadStream())
      came = true;
  if (FSource->StreamEnded()) StopWatching(Handle(), FSource->StreamDescriptor());
  if (came || FSource->StreamEnded()) LinesCame();
}

void TViewerForm::WMFileChanged(TMessage&) {
  const lines::FileChange change = FSource->TakeChange();
  if (change == lines::FileChange::kTruncated || change == lines::FileChange::kReplaced) {
    FSearch->Cancel();
    if (FShown) AnsiView1->SourceRestarted();
  }
  FFollowState = FSource->Removed() ? "following, the file is gone: waiting for it" : "following";
  UpdateTitle();
}

void TViewerForm::SetFollowing(bool Value) {
  if (FSource->Streaming()) return;
  if (!Value) StopWatching(Handle(), FSource->WatchDescriptor());
  try {
    FSource->SetFollowing(Value);
  } catch (const std::exception& e) {
    FFollowState = std::string("cannot follow: ") + e.what();
    UpdateTitle();
    return;
  }
  FFollowState = Value ? "following" : "";
  if (Value) {
    WatchReadable(Handle(), FSource->WatchDescriptor(), WM_FILECHANGED);
    // What happened while nobody looked.
    const lines::FileChange change = FSource->Look();
    if ((change == lines::FileChange::kTruncated || change == lines::FileChange::kReplaced) &&
        FShown)
      AnsiView1->SourceRestarted();
    if (FShown) AnsiView1->ScrollTo(0, INT_MAX);
  }
  UpdateTitle();
}
