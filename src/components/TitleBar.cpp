#include "components/TitleBar.h"

#include <windows.h>

#include "vcl/forms.h"

namespace {

bool HasCaption(LONG Style) {
  return (Style & WS_CAPTION) == WS_CAPTION;
}

} // namespace

void TTitlebar::DefineProperties(vcl::TPublished<TTitlebar>& p) {
  p.Property("Visible", &TTitlebar::SetVisible);
}

TTitlebar::TTitlebar(TComponent* AOwner) : TComponent(AOwner) {
  FVisible = true;
}

void TTitlebar::SetVisible(bool Value) {
  if (!ComponentState().Contains(csDesigning)) {
    if (Value)
      ShowCaption();
    else
      HideCaption();
  }
  FVisible = Value;
}

void TTitlebar::HideCaption() {
  TForm* form = As<TForm>(Owner());
  if (!form) return;
  TFormBorderStyle border = form->BorderStyle();
  if (border == bsNone || border == bsToolWindow || border == bsSizeToolWin) return;
  HWND handle = form->Handle(); // makes the window now if it has none yet
  LONG style = GetWindowLongA(handle, GWL_STYLE);
  if (!HasCaption(style)) return;
  style &= ~WS_CAPTION;
  if (border == bsDialog)
    style |= DS_MODALFRAME | WS_DLGFRAME;
  else
    style |= WS_BORDER;
  SetWindowLongA(handle, GWL_STYLE, style);
  // The new frame takes effect at the next size change. The client area keeps its height:
  // the form loses the caption's height, unless it had been taken off before.
  int cy = GetSystemMetrics(SM_CYCAPTION);
  if (FVisible) {
    form->SetHeight(form->Height() - cy);
  } else {
    form->SetHeight(form->Height() + cy);
    form->SetHeight(form->Height() - cy);
  }
  form->Refresh();
}

void TTitlebar::ShowCaption() {
  if (FVisible) return;
  TForm* form = As<TForm>(Owner());
  if (!form || form->BorderStyle() == bsNone) return;
  HWND handle = form->Handle();
  LONG style = GetWindowLongA(handle, GWL_STYLE);
  if (HasCaption(style)) return;
  switch (form->BorderStyle()) {
  case bsSingle:
  case bsSizeable:
    style |= WS_CAPTION;
    break;
  case bsDialog:
    style |= WS_CAPTION | DS_MODALFRAME;
    break;
  default: // tool windows keep their style
    break;
  }
  SetWindowLongA(handle, GWL_STYLE, style);
  form->SetHeight(form->Height() + GetSystemMetrics(SM_CYCAPTION));
  form->Refresh();
}
