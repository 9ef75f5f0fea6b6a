// TWinControl's children, its state kept in step with its window, and the layout of aligned
// children. Its window life is in win_control_window.cpp, its messages in
// win_control_dispatch.cpp, its painting in painted_controls.cpp.
#include "vcl/win_control.h"

#include <algorithm>

#include "vcl/exceptions.h"

// The brush starts with the control's color, so erasing and the CN_CTLCOLOR answers use that color
// before any color change.
TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner), FBrush(new TBrush) {
  FBrush->SetColor(FColor);
}

// Delegates with no owner and then stores the window; CreateWnd uses FParentWindow as the parent
// window before any parent control's.
TWinControl::TWinControl(HWND ParentWindow) : TWinControl(static_cast<TComponent*>(nullptr)) {
  FParentWindow = ParentWindow;
}

TWinControl::~TWinControl() {
  // Owned components and child controls go while this object is still a TWinControl.
  DestroyComponents();
  // Children are taken from the back, and each RemoveControl shrinks FControls, so the loop ends.
  // RemoveControl also destroys a child's window before Free.
  while (!FControls.empty()) {
    TControl* child = FControls.back();
    RemoveControl(child);
    child->Free();
  }
  // This runs after the children are gone. DestroyHandle does nothing when there is no window.
  DestroyHandle();
  delete FBrush;
}

void TWinControl::InsertControl(TControl* AControl) {
  FControls.push_back(AControl);
  // FParent is set before the parent-changed notices so that the child reads this control's color
  // and font.
  AControl->FParent = this;
  AControl->ParentColorChanged();
  AControl->ParentFontChanged();
  if (auto* w = dynamic_cast<TWinControl*>(AControl)) {
    // A windowed child gets a window now only if this control already has one; otherwise CreateWnd
    // makes it later along with its siblings.
    if (FHandle) w->CreateHandle();
  } else {
    AControl->Invalidate();
  }
  if (AControl->FAlign != alNone) Realign();
}

void TWinControl::RemoveControl(TControl* AControl) {
  auto it = std::find(FControls.begin(), FControls.end(), AControl);
  if (it == FControls.end()) return;
  if (auto* w = dynamic_cast<TWinControl*>(AControl))
    w->DestroyHandle();
  else
    AControl->Invalidate();
  // If the removed child held the mouse capture, the capture ends, so later mouse messages cannot
  // be routed to it.
  if (FCaptureControl == AControl) {
    FCaptureControl = nullptr;
    ReleaseCapture();
  }
  FControls.erase(std::find(FControls.begin(), FControls.end(), AControl));
  AControl->FParent = nullptr;
  if (AControl->FAlign != alNone) Realign();
}

void TWinControl::SetTabStop(bool Value) {
  FTabStop = Value;
  SetStyleBit(WS_TABSTOP, Value);
}

bool TWinControl::Focused() {
  return FHandle && GetFocus() == FHandle;
}

// Walks up from this control through every parent: one hidden or disabled ancestor makes it
// unfocusable.
bool TWinControl::CanFocus() {
  for (TControl* c = this; c; c = c->FParent)
    if (!c->FVisible || !c->FEnabled) return false;
  return true;
}

void TWinControl::SetFocus() {
  if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
  ::SetFocus(Handle());
}

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  FLeft = ALeft;
  FTop = ATop;
  // Negative sizes become zero; the position is kept as given.
  FWidth = std::max(AWidth, 0);
  FHeight = std::max(AHeight, 0);
  if (FHandle) {
    // The window's answer (WM_WINDOWPOSCHANGED) brings the fields in line with the real size.
    SetWindowPos(FHandle, nullptr, FLeft, FTop, FWidth, FHeight, SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    // Without a window no WM_SIZE arrives, so Resize is called directly.
    Resize();
  }
  // When an aligned control changes, its parent lays out all of its aligned children again.
  if (FParent && FAlign != alNone) FParent->Realign();
}

TRect TWinControl::ClientRect() {
  if (FHandle) {
    RECT r{};
    GetClientRect(FHandle, &r);
    return r;
  }
  // Without a window: the frame that the window will have, taken from its style.
  TCreateParams params;
  CreateParams(params);
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, params.Style, FALSE, params.ExStyle);
  // Example: a 200x100 control whose style adds a 2-pixel border on each side gets a 4x4 frame, so
  // the client area is 0,0,196,96. A size smaller than the frame gives 0.
  return TRect(0, 0, std::max(0, FWidth - int(frame.right - frame.left)),
               std::max(0, FHeight - int(frame.bottom - frame.top)));
}

void TWinControl::Invalidate() {
  // The background is erased unless the control paints every pixel itself (csOpaque).
  if (FHandle) InvalidateRect(FHandle, nullptr, !FControlStyle.Contains(csOpaque));
}

void TWinControl::Repaint() {
  if (!FHandle) return;
  InvalidateRect(FHandle, nullptr, TRUE);
  UpdateWindow(FHandle);
}

void TWinControl::Update() {
  if (FHandle) UpdateWindow(FHandle);
}

void TWinControl::SetText(const std::string& Value) {
  // Compares with GetText, so the window's current text counts rather than a stale FText.
  if (Value == GetText()) return;
  FText = Value;
  if (FHandle) SetWindowTextA(FHandle, Value.c_str());
  TextChanged();
}

std::string TWinControl::GetText() const {
  if (!FHandle) return FText;
  int length = GetWindowTextLengthA(FHandle);
  // One extra byte for the terminating null that GetWindowTextA writes. The resize then trims to
  // the count returned, and a zero or negative count leaves the string empty.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  int got = GetWindowTextA(FHandle, text.data(), length + 1);
  text.resize(static_cast<size_t>(std::max(got, 0)));
  return text;
}

void TWinControl::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  if (FHandle) ShowWindow(FHandle, Value ? SW_SHOWNOACTIVATE : SW_HIDE);
  VisibleChanged();
  if (FParent && FAlign != alNone) FParent->Realign();
}

void TWinControl::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  if (FHandle) EnableWindow(FHandle, Value);
  EnabledChanged();
}

void TWinControl::ColorChanged() {
  FBrush->SetColor(FColor);
  // The brush changes before the base notice and before the children hear, so any repaint in
  // between uses the new color.
  TControl::ColorChanged();
  for (TControl* c : FControls)
    c->ParentColorChanged();
}

void TWinControl::CMFontChanged(TMessage& Message) {
  // TRUE asks the window to redraw with the new font. The base class then handles the message, and
  // then each child hears of the parent's font.
  if (FHandle) SendMessageA(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(FFont->Handle()), TRUE);
  TControl::Dispatch(Message);
  for (TControl* c : FControls)
    c->ParentFontChanged();
}

void TWinControl::Realign() {
  TRect rect = ClientRect();
  AlignControls(rect);
}

void TWinControl::AlignControls(TRect& Rect) {
  // The kinds are laid out in this fixed order, each taking its strip off the remaining Rect.
  // Example: a 300x200 client with a 30-high alTop child and a 50-wide alLeft child puts the top
  // child at 0,0 300x30 and the left child at 0,30 50x170. That leaves 50,30,300,200 for alClient.
  for (TAlign kind : {alTop, alBottom, alLeft, alRight, alClient}) {
    for (TControl* c : FControls) {
      // Hidden children take no space. Within one kind, the order of FControls decides which child
      // is nearer the edge.
      if (c->FAlign != kind || !c->FVisible) continue;
      switch (kind) {
      case alTop:
        c->SetBounds(Rect.Left, Rect.Top, Rect.Width(), c->FHeight);
        Rect.Top += c->FHeight;
        break;
      case alBottom:
        c->SetBounds(Rect.Left, Rect.Bottom - c->FHeight, Rect.Width(), c->FHeight);
        Rect.Bottom -= c->FHeight;
        break;
      case alLeft:
        c->SetBounds(Rect.Left, Rect.Top, c->FWidth, Rect.Height());
        Rect.Left += c->FWidth;
        break;
      case alRight:
        c->SetBounds(Rect.Right - c->FWidth, Rect.Top, c->FWidth, Rect.Height());
        Rect.Right -= c->FWidth;
        break;
      default:
        // Every alClient child gets the same remaining rectangle, so several of them overlap.
        c->SetBounds(Rect.Left, Rect.Top, Rect.Width(), Rect.Height());
        break;
      }
    }
  }
}
