// TCustomEdit: the component over the system's single-line EDIT.
#include "vcl/clipbrd.h"
#include "vcl/stdctrls.h"

namespace {

// Any case other than upper or lower adds no style bit.
DWORD StyleOf(TEditCharCase CharCase) {
  switch (CharCase) {
  case ecUpperCase:
    return ES_UPPERCASE;
  case ecLowerCase:
    return ES_LOWERCASE;
  default:
    return 0;
  }
}

} // namespace

// The whole control style is replaced, so an edit does not accept child controls. It keeps its own
// window color instead of its parent's.
TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) {
  FControlStyle = TControlStyle{csSetCaption, csDoubleClicks, csOpaque};
  FWidth = 121;
  FHeight = 21;
  FTabStop = true;
  FParentColor = false;
  SetColor(clWindow);
}

// The window becomes a copy of the system EDIT class under this class's name. StdWndProc therefore
// sees its messages and forwards unhandled ones to the EDIT procedure. Style bits follow the
// fields.
void TCustomEdit::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  CreateSubClass(Params, "EDIT");
  Params.Style |= ES_AUTOHSCROLL | ES_LEFT | StyleOf(FCharCase);
  if (FReadOnly) Params.Style |= ES_READONLY;
  if (FPasswordChar) Params.Style |= ES_PASSWORD;
  Params.ExStyle |= WS_EX_CLIENTEDGE;
}

// Called from CreateWnd for every new window, RecreateWnd included, so the length limit and
// password character carry over.
void TCustomEdit::InitializeWindow() {
  SendMessageA(FHandle, EM_LIMITTEXT, static_cast<WPARAM>(FMaxLength), 0);
  SendMessageA(FHandle, EM_SETPASSWORDCHAR, static_cast<BYTE>(FPasswordChar), 0);
}

// Negative values clamp to 0, which EM_LIMITTEXT takes as the system's default limit.
void TCustomEdit::SetMaxLength(int Value) {
  FMaxLength = Value < 0 ? 0 : Value;
  if (FHandle) SendMessageA(FHandle, EM_LIMITTEXT, static_cast<WPARAM>(FMaxLength), 0);
}

void TCustomEdit::SetPasswordChar(char Value) {
  if (Value == FPasswordChar) return;
  FPasswordChar = Value;
  if (FHandle) {
    SendMessageA(FHandle, EM_SETPASSWORDCHAR, static_cast<BYTE>(Value), 0);
    // Repaints so the text shows with the new mask.
    Invalidate();
  }
}

void TCustomEdit::SetReadOnly(bool Value) {
  FReadOnly = Value;
  if (FHandle) SendMessageA(FHandle, EM_SETREADONLY, Value, 0);
}

// The case is a style the window is made with: a new one takes it.
void TCustomEdit::SetCharCase(TEditCharCase Value) {
  if (Value == FCharCase) return;
  FCharCase = Value;
  // Recreation keeps the text, because DestroyWnd copies it into FText first.
  if (FHandle) RecreateWnd();
}

// The modified flag lives in the window, so without one the answer is false.
bool TCustomEdit::Modified() const {
  return FHandle && SendMessageA(FHandle, EM_GETMODIFY, 0, 0) != 0;
}

void TCustomEdit::SetModified(bool Value) {
  if (FHandle) SendMessageA(FHandle, EM_SETMODIFY, Value, 0);
}

// EM_GETSEL packs the start in the low word and the end in the high word. Example: a selection
// over characters 2 to 5 gives SelStart 2 and SelLength 3; without a window both are 0.
DWORD TCustomEdit::Selection() const {
  if (!FHandle) return 0;
  return static_cast<DWORD>(SendMessageA(FHandle, EM_GETSEL, 0, 0));
}

int TCustomEdit::SelStart() const {
  return LOWORD(Selection());
}

int TCustomEdit::SelLength() const {
  DWORD s = Selection();
  return HIWORD(s) - LOWORD(s);
}

void TCustomEdit::SetSelStart(int Value) {
  HandleNeeded();
  // Start and end are both Value, which leaves a caret with no selection.
  SendMessageA(FHandle, EM_SETSEL, static_cast<WPARAM>(Value), Value);
}

void TCustomEdit::SetSelLength(int Value) {
  HandleNeeded();
  int start = SelStart();
  // The length is counted from the current start.
  SendMessageA(FHandle, EM_SETSEL, static_cast<WPARAM>(start), start + Value);
}

std::string TCustomEdit::SelText() const {
  DWORD s = Selection();
  return GetText().substr(LOWORD(s), HIWORD(s) - LOWORD(s));
}

void TCustomEdit::SetSelText(const std::string& Value) {
  HandleNeeded();
  SendMessageA(FHandle, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(Value.c_str()));
}

void TCustomEdit::SelectAll() {
  HandleNeeded();
  // Start 0 with end -1 selects all text.
  SendMessageA(FHandle, EM_SETSEL, 0, -1);
}

void TCustomEdit::ClearSelection() {
  if (FHandle) SendMessageA(FHandle, WM_CLEAR, 0, 0);
}

void TCustomEdit::CopyToClipboard() {
  if (FHandle) SendMessageA(FHandle, WM_COPY, 0, 0);
}

void TCustomEdit::CutToClipboard() {
  if (FHandle) SendMessageA(FHandle, WM_CUT, 0, 0);
}

void TCustomEdit::PasteFromClipboard() {
  if (FHandle) SendMessageA(FHandle, WM_PASTE, 0, 0);
}

void TCustomEdit::Undo() {
  if (FHandle) SendMessageA(FHandle, EM_UNDO, 0, 0);
}

void TCustomEdit::Change() {
  if (OnChange) OnChange(this);
}

// CN_COMMAND is the WM_COMMAND the parent reflects here. EN_CHANGE fires Change except while
// loading; other codes are dropped.
void TCustomEdit::Dispatch(TMessage& Message) {
  if (Message.Msg == CN_COMMAND) {
    if (HIWORD(Message.WParam) == EN_CHANGE && !ComponentState().Contains(csLoading)) Change();
    return;
  }
  TWinControl::Dispatch(Message);
}
