#include "ansiview_app/ViewerForm.h"

#include <algorithm>

#include "ansiview_app/descriptor_watch.h"
#include "ansiview_app/text_encoding.h"

TViewerForm* ViewerForm = nullptr;

namespace {

// The window shows about this many cells when the screen has the room.
constexpr int kColumns = 80;
constexpr int kRows = 40;
// Titles are Windows-1251 text: " — ".
constexpr const char* kDash = " \x97 ";
// The key of / and ? (VK_OEM_2 of a US keyboard).
constexpr WORD kSlashKey = 0xBF;

} // namespace

void TViewerForm::DefineProperties(vcl::TPublished<TViewerForm>& p) {
  p.Field("AnsiView1", &TViewerForm::AnsiView1);
  p.Handler("FormCreate", &TViewerForm::FormCreate);
  p.Handler("FormShow", &TViewerForm::FormShow);
  p.Handler("AnsiView1KeyDown", &TViewerForm::AnsiView1KeyDown);
  p.Handler("AnsiView1LinkClicked", &TViewerForm::AnsiView1LinkClicked);
}

TViewerForm::TViewerForm(TComponent* AOwner) : TForm(AOwner) {}

// Nothing here touches the viewer: the application may have freed it before the form, and
// without its window it asks for no line.
TViewerForm::~TViewerForm() = default;

void TViewerForm::FormCreate(TObject*) {
  // Room for the cells beside both scroll bars; the frame and caption come on top.
  SetClientWidth(kColumns * AnsiView1->CharWidth() + GetSystemMetrics(SM_CXVSCROLL));
  SetClientHeight(kRows * AnsiView1->LineHeight() + GetSystemMetrics(SM_CYHSCROLL));
  SetBounds(Left(), Top(), std::min(Width(), Screen->Width()),
            std::min(Height(), Screen->Height()));
  FindEdit = new TEdit(this);
  FindEdit->Hide();
  FindEdit->SetAlign(alBottom);
  FindEdit->SetParent(this);
  FindEdit->OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { FindEditKeyDown(s, k, sh); };
  FindEdit->OnKeyPress = [this](TObject* s, char& k) { FindEditKeyPress(s, k); };
  AnsiView1->OnPositionChange = [this](TObject* s) { ViewPositionChange(s); };
  AnsiView1->OnLineTints = [this](TObject* s, int line, std::vector<TAnsiColumns>& ranges) {
    ViewLineTints(s, line, ranges);
  };
}

void TViewerForm::FormShow(TObject*) {
  AnsiView1->SetFocus();
}

void TViewerForm::AnsiView1KeyDown(TObject*, WORD& Key, TShiftState Shift) {
  const TShiftState keys = Shift * TShiftState{ssShift, ssAlt, ssCtrl};
  const TShiftState none, ctrl{ssCtrl}, shift{ssShift}, ctrlShift{ssCtrl, ssShift};
  if (Key == VK_F5 && keys == none) AnsiView1->SetShowPages(!AnsiView1->ShowPages());
  if (Key == 'L' && keys == ctrl) AnsiView1->SetShowLineNumbers(!AnsiView1->ShowLineNumbers());
  if (Key == 'F' && keys == shift && WatchesDescriptors()) SetFollowing(!FSource->Following());
  if ((Key == 'F' && keys == ctrl) || (Key == kSlashKey && keys == none)) {
    FSwallowSlash = Key == kSlashKey;
    OpenFind();
  }
  if ((Key == 'N' && keys == none) || (Key == 'G' && keys == ctrl)) Find(true);
  if ((Key == 'N' && keys == shift) || (Key == 'G' && keys == ctrlShift)) Find(false);
  if (Key == 'R' && keys == ctrl) ToggleRegex();
  if (Key == VK_ESCAPE && keys == none && FSearch->Running()) FSearch->Cancel();
  // Closing ends the loop once this key is handled; nothing is freed under the viewer's feet.
  if (Key == 'Q' && keys == ctrl) Close();
}

void TViewerForm::AnsiView1LinkClicked(TObject*, const std::string& Link) {
  FLink = Link;
  UpdateTitle();
}

void TViewerForm::ViewPositionChange(TObject*) {
  UpdateTitle();
}

void TViewerForm::UpdateTitle() {
  std::string title = FTitle;
  if (FShown)
    title += kDash + std::string("line ") + std::to_string(AnsiView1->TopLine() + 1) + " of " +
             std::to_string(AnsiView1->LineCount());
  if (FSource && FSource->StreamEnded())
    title += kDash + std::string(FSource->StreamError().empty()
                                     ? "end of input"
                                     : "input failed: " + FSource->StreamError());
  if (!FFollowState.empty()) title += kDash + FFollowState;
  if (FRegex) title += kDash + std::string("regular expressions");
  if (!FSearchState.empty()) title += kDash + FSearchState;
  if (!FLink.empty()) title += kDash + std::string("link: ") + FLink;
  if (title != Caption()) SetCaption(title);
}
