#include "ansiview_app/ViewerForm.h"

#include <algorithm>

TViewerForm* ViewerForm = nullptr;

namespace {

// The window shows about this many cells when the screen has the room.
constexpr int kColumns = 80;
constexpr int kRows = 40;
// Titles are Windows-1251 text: " — ".
constexpr const char* kDash = " \x97 ";

} // namespace

void TViewerForm::DefineProperties(vcl::TPublished<TViewerForm>& p) {
  p.Field("AnsiView1", &TViewerForm::AnsiView1);
  p.Handler("FormCreate", &TViewerForm::FormCreate);
  p.Handler("FormShow", &TViewerForm::FormShow);
  p.Handler("AnsiView1KeyDown", &TViewerForm::AnsiView1KeyDown);
  p.Handler("AnsiView1LinkClicked", &TViewerForm::AnsiView1LinkClicked);
}

TViewerForm::TViewerForm(TComponent* AOwner) : TForm(AOwner) {}

void TViewerForm::FormCreate(TObject*) {
  // Room for the cells beside both scroll bars; the frame and caption come on top.
  SetClientWidth(kColumns * AnsiView1->CharWidth() + GetSystemMetrics(SM_CXVSCROLL));
  SetClientHeight(kRows * AnsiView1->LineHeight() + GetSystemMetrics(SM_CYHSCROLL));
  SetBounds(Left(), Top(), std::min(Width(), Screen->Width()),
            std::min(Height(), Screen->Height()));
}

void TViewerForm::FormShow(TObject*) {
  AnsiView1->SetFocus();
}

void TViewerForm::AnsiView1KeyDown(TObject*, WORD& Key, TShiftState Shift) {
  const TShiftState keys = Shift * TShiftState{ssShift, ssAlt, ssCtrl};
  if (Key == VK_F5 && keys.Empty()) AnsiView1->SetShowPages(!AnsiView1->ShowPages());
  // Closing ends the loop once this key is handled; nothing is freed under the viewer's feet.
  if (Key == 'Q' && keys == TShiftState{ssCtrl}) Close();
}

void TViewerForm::AnsiView1LinkClicked(TObject*, const std::string& Link) {
  SetCaption(FTitle + kDash + "link: " + Link);
}

bool TViewerForm::ShowText(TTextSource& source, const std::string& name, std::string& why) {
  if (!source.ReadLines(AnsiView1->Lines(), why)) return false;
  AnsiView1->SetCodePage(source.CodePage());
  AnsiView1->SetLines(AnsiView1->Lines());
  // File names are UTF-8 here; the title is Windows-1251 like everything the window shows.
  FTitle = Utf8ToAnsi(name).value_or(name) + kDash + "ansiview";
  SetCaption(FTitle);
  return true;
}
