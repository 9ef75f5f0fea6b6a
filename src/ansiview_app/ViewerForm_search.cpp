// The find field at the bottom and the search it starts: the pattern is the field's text in
// UTF-8, the search runs in steps on a timer so the window answers between them, the match
// found is selected in the view and the view's other matches are tinted while a pattern is set.
// What happened (a wrap, a miss, a pattern that does not compile) is said in the title.
#include "ansiview_app/ViewerForm.h"
#include "ansiview_app/text_encoding.h"
#include "search/pattern.h"

namespace {

constexpr UINT_PTR kSearchTimer = 1;
constexpr UINT kSearchStepMs = 1;
// A step of the search between two looks at the window's input: short enough that keys and
// painting are answered at once, long enough that the timer costs little beside it.
constexpr search::StepBudget kSearchStep{1000000, std::chrono::milliseconds(30)};

// The characters of UTF-8 text before byte `offset`.
int CharactersBefore(const std::string& utf8, size_t offset) {
  int characters = 0;
  for (size_t i = 0; i < offset && i < utf8.size(); ++i)
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) ++characters;
  return characters;
}

} // namespace

void TViewerForm::OpenFind() {
  FindEdit->Show();
  FindEdit->SetFocus();
  FindEdit->SelectAll();
}

void TViewerForm::CloseFind() {
  FSearch->Cancel();
  KillTimer(Handle(), kSearchTimer);
  FindEdit->Hide();
  AnsiView1->SetFocus();
  // The pattern stays for n and N while the field had one; an empty field ends the search.
  if (FindEdit->Text().empty()) {
    FSearch->Clear();
    FSearchState.clear();
    AnsiView1->Invalidate();
  }
  UpdateTitle();
}

void TViewerForm::FindEditKeyDown(TObject*, WORD& Key, TShiftState Shift) {
  const TShiftState keys = Shift * TShiftState{ssShift, ssAlt, ssCtrl};
  if (Key == VK_RETURN) {
    Find(!keys.Contains(ssShift));
    Key = 0;
  } else if (Key == VK_ESCAPE) {
    CloseFind();
    Key = 0;
  } else if (Key == 'R' && keys == TShiftState{ssCtrl}) {
    ToggleRegex();
    Key = 0;
  }
}

void TViewerForm::FindEditKeyPress(TObject*, char& Key) {
  // The / that opened the field is no part of the pattern; Enter and Escape type nothing.
  if ((Key == '/' && FSwallowSlash) || Key == '\r' || Key == '\x1b') Key = 0;
  FSwallowSlash = false;
}

void TViewerForm::ToggleRegex() {
  FRegex = !FRegex && search::RegexAvailable();
  UpdateTitle();
}

void TViewerForm::Find(bool Forward) {
  if (!FShown) return;
  const std::string text = AnsiToUtf8(FindEdit->Text());
  try {
    FSearch->SetPattern(text, FRegex);
  } catch (const search::PatternError& e) {
    FSearchState = std::string("bad pattern: ") + Utf8ToAnsi(e.what()).value_or(e.what());
    UpdateTitle();
    OpenFind();
    FindEdit->SetSelStart(CharactersBefore(text, e.Offset()));
    FindEdit->SetSelLength(0);
    return;
  }
  if (!FSearch->HasPattern()) return;
  FSearch->Start(Forward, AnsiView1->TopLine());
  FSearchState = "searching";
  UpdateTitle();
  // The first step at once: a timer's first tick would come only after its least period.
  SetTimer(Handle(), kSearchTimer, kSearchStepMs, nullptr);
  SearchStep();
}

void TViewerForm::WMTimer(TMessage& Message) {
  if (Message.WParam == kSearchTimer) SearchStep();
}

void TViewerForm::SearchStep() {
  const search::SearchStatus status = FSearch->Step(kSearchStep);
  if (status == search::SearchStatus::kNotYet) return;
  KillTimer(Handle(), kSearchTimer);
  switch (status) {
  case search::SearchStatus::kFound:
  case search::SearchStatus::kFoundAfterWrap:
    FSearchState = "found at line " + std::to_string(ShowMatch() + 1);
    if (status == search::SearchStatus::kFoundAfterWrap) FSearchState += " after a wrap";
    break;
  case search::SearchStatus::kMissed:
    FSearchState = "not found";
    break;
  case search::SearchStatus::kCancelled:
    FSearchState = "stopped";
    break;
  default:
    FSearchState = "failed: " + Utf8ToAnsi(FSearch->Error()).value_or("");
    break;
  }
  AnsiView1->Invalidate();
  UpdateTitle();
}

int TViewerForm::ShowMatch() {
  int line = 0;
  TAnsiColumns columns;
  if (FSearch->Current(line, columns)) AnsiView1->SelectRange(line, columns.First, columns.Last);
  return line;
}

void TViewerForm::ViewLineTints(TObject*, int Line, std::vector<TAnsiColumns>& Ranges) {
  if (FSearch) FSearch->OtherMatches(Line, Ranges);
}
