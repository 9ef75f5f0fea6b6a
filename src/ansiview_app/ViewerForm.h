// The window of ansiview: one viewer filling the client area over the lines of a file or a
// stream as they come, a find field at the bottom when asked for, and the title naming the
// text, where the view stands, the follow and search states. Beyond the viewer's own keys: F5
// page markers, Ctrl+L line numbers, Shift+F follow, Ctrl+F or / the find field, n / N and
// Ctrl+G / Ctrl+Shift+G the next and previous match, Ctrl+R regular expressions, Ctrl+Q
// closes; a link clicked is shown in the title, never opened.
//   ViewerForm.cpp         the window, its keys and its title
//   ViewerForm_input.cpp   the source: lines indexed, a stream read, a file followed
//   ViewerForm_search.cpp  the find field and the search in steps
#pragma once

#include <memory>
#include <string>

#include "ansiview_app/arguments.h"
#include "ansiview_app/log_search.h"
#include "ansiview_app/log_source.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"
#include "viewer/ansiview.h"

// Lines were indexed (posted by the indexing thread), the stream is readable, the followed
// file changed.
constexpr UINT WM_LINESINDEXED = WM_APP + 1;
constexpr UINT WM_STREAMREADABLE = WM_APP + 2;
constexpr UINT WM_FILECHANGED = WM_APP + 3;

class TViewerForm : public TForm {
public:
  using inherited = TForm;
  static void DefineProperties(vcl::TPublished<TViewerForm>& p);
  explicit TViewerForm(TComponent* AOwner);
  ~TViewerForm() override;

  TAnsiView* AnsiView1 = nullptr;
  TEdit* FindEdit = nullptr;

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void AnsiView1KeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void AnsiView1LinkClicked(TObject* Sender, const std::string& Link);

  // Shows the text of Source as it comes, as the options ask, named in the title (Name as the
  // command line gave it).
  void ShowSource(std::unique_ptr<TLogSource> Source, const TViewerOptions& Options,
                  const std::string& Name);

protected:
  void WMLinesIndexed(TMessage& Message);
  void WMStreamReadable(TMessage& Message);
  void WMFileChanged(TMessage& Message);
  void WMTimer(TMessage& Message);
  VCL_BEGIN_MESSAGE_MAP
  VCL_MESSAGE_HANDLER(WM_LINESINDEXED, WMLinesIndexed)
  VCL_MESSAGE_HANDLER(WM_STREAMREADABLE, WMStreamReadable)
  VCL_MESSAGE_HANDLER(WM_FILECHANGED, WMFileChanged)
  VCL_MESSAGE_HANDLER(WM_TIMER, WMTimer)
  VCL_END_MESSAGE_MAP(TForm)

private:
  // The source: lines that came are shown, the first ones once the code page is decided.
  void LinesCame();
  void SetFollowing(bool Value);
  void ViewPositionChange(TObject* Sender);
  void UpdateTitle();

  // The find field and the search.
  void OpenFind();
  void CloseFind();
  void FindEditKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void FindEditKeyPress(TObject* Sender, char& Key);
  void Find(bool Forward);
  void ToggleRegex();
  void SearchStep();
  // Selects the current match; its line.
  int ShowMatch();
  void ViewLineTints(TObject* Sender, int Line, std::vector<TAnsiColumns>& Ranges);

  std::string FTitle;
  std::string FLink;
  std::string FSearchState;
  std::string FFollowState;
  bool FRegex = false;
  bool FSwallowSlash = false;
  bool FShown = false; // the code page is decided and the view shows the source
  std::unique_ptr<TLogSource> FSource;
  std::unique_ptr<TLogSearch> FSearch;
};

extern TViewerForm* ViewerForm;
