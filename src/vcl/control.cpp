/*
 * Implements what every control shares: geometry, visibility, text, colour and font that may
 * follow the parent, painting requests, and mouse input. Messages enter through WindowProc, which
 * by default calls WndProc and then Dispatch. Dispatch turns button and move messages into
 * MouseDown, MouseUp, MouseMove, Click and DblClick and their events. A control without a window
 * of its own draws in its parent's window, so its invalidation and mouse capture go through the
 * parent's handle; one static pointer records which such control holds the capture.
 */
#include "vcl/control.h"

#include <algorithm>
#include <limits>

#include "vcl/exceptions.h"
#include "vcl/win_control.h"

// After the system header, which it needs.
#include <windowsx.h>

// GetKeyState returns a negative value while a key is held down.
TShiftState KeyboardShiftState() {
  TShiftState shift;
  if (GetKeyState(VK_SHIFT) < 0) shift << ssShift;
  if (GetKeyState(VK_CONTROL) < 0) shift << ssCtrl;
  if (GetKeyState(VK_MENU) < 0) shift << ssAlt;
  return shift;
}

// The mouse key flags carry no Alt bit, so Alt is read from the keyboard.
TShiftState MouseShiftState(WPARAM KeyFlags) {
  TShiftState shift;
  if (KeyFlags & MK_SHIFT) shift << ssShift;
  if (KeyFlags & MK_CONTROL) shift << ssCtrl;
  if (KeyFlags & MK_LBUTTON) shift << ssLeft;
  if (KeyFlags & MK_RBUTTON) shift << ssRight;
  if (KeyFlags & MK_MBUTTON) shift << ssMiddle;
  if (GetKeyState(VK_MENU) < 0) shift << ssAlt;
  return shift;
}

// The font's change notice is routed to FontChanged, which turns it into a CM_FONTCHANGED message.
TControl::TControl(TComponent* AOwner) : TComponent(AOwner), FFont(new TFont) {
  WindowProc = [this](TMessage& Message) { WndProc(Message); };
  FFont->OnChange = [this](TObject*) { FontChanged(); };
}

// The control gives up any capture it held and leaves its parent's list. The font's handler is
// cleared before the font is deleted.
TControl::~TControl() {
  if (FCaptureControl == this) FCaptureControl = nullptr;
  if (FParent) FParent->RemoveControl(this);
  FFont->OnChange = nullptr;
  delete FFont;
}

// Setting the current parent again does nothing. A control cannot be its own parent.
void TControl::SetParent(TWinControl* AParent) {
  if (AParent == FParent) return;
  if (AParent == this) throw EInvalidOperation("A control cannot have itself as its parent");
  if (FParent) FParent->RemoveControl(this);
  if (AParent) AParent->InsertControl(this);
}

// An enclosing component that is not a TWinControl is ignored.
void TControl::SetParentComponent(TComponent* Value) {
  if (auto* parent = dynamic_cast<TWinControl*>(Value)) SetParent(parent);
}

bool TControl::Showing() const {
  for (const TControl* c = this; c; c = c->FParent)
    if (!c->FVisible) return false;
  return true;
}

// Both the old area and the new one are invalidated. A negative size becomes 0: SetBounds(5, 5,
// -10, 20) leaves a width of 0 and a height of 20. Only an aligned control makes the parent
// realign.
void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  Invalidate();
  FLeft = ALeft;
  FTop = ATop;
  FWidth = std::max(AWidth, 0);
  FHeight = std::max(AHeight, 0);
  Invalidate();
  if (FParent && FAlign != alNone) FParent->Realign();
  Resize();
}

TRect TControl::ClientRect() {
  return TRect(0, 0, FWidth, FHeight);
}

namespace {

// A client size plus the frame around it, held at the ends of int: a size near the top of
// the range (form data may say anything) must not wrap round to a negative one.
int WithFrame(int client, int outer, int inner) {
  const long long size = static_cast<long long>(client) + outer - inner;
  return static_cast<int>(std::clamp<long long>(size, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

} // namespace

// The frame is the difference between Width and ClientWidth. With Width 416 and ClientWidth 400,
// asking for 300 gives Width 316.
void TControl::SetClientWidth(int Value) {
  SetWidth(WithFrame(Value, FWidth, ClientWidth()));
}
void TControl::SetClientHeight(int Value) {
  SetHeight(WithFrame(Value, FHeight, ClientHeight()));
}

// A windowed control asks the system to convert the point. A graphic control adds its own position
// and passes the point to its parent. A control with no parent returns the point unchanged.
TPoint TControl::ClientToScreen(TPoint P) {
  TPoint origin(FLeft, FTop);
  if (auto* self = dynamic_cast<TWinControl*>(this)) {
    POINT p{P.X, P.Y};
    ::ClientToScreen(self->Handle(), &p);
    return TPoint(p.x, p.y);
  }
  if (!FParent) return P;
  return FParent->ClientToScreen(TPoint(P.X + origin.X, P.Y + origin.Y));
}

// The screen position of the client origin is subtracted, so this reverses ClientToScreen.
TPoint TControl::ScreenToClient(TPoint P) {
  TPoint origin = ClientToScreen(TPoint(0, 0));
  return TPoint(P.X - origin.X, P.Y - origin.Y);
}

// InvalidateControl is called directly because Invalidate does nothing once FVisible is false, and
// a hidden control must still repaint the area it left.
void TControl::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  // A graphic control appears in or leaves its parent's picture: that area is drawn again,
  // with the parent's background where it left.
  InvalidateControl(Value && FControlStyle.Contains(csOpaque));
  VisibleChanged();
  if (FParent && FAlign != alNone) FParent->Realign();
}

void TControl::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  EnabledChanged();
  Invalidate();
}

void TControl::SetText(const std::string& Value) {
  if (Value == FText) return;
  FText = Value;
  TextChanged();
  Invalidate();
}

// ParentColor is switched off even when the colour is already the same.
void TControl::SetColor(TColor Value) {
  FParentColor = false;
  if (Value == FColor) return;
  FColor = Value;
  ColorChanged();
}

void TControl::SetColorFromParent(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  ColorChanged();
}

// Turning ParentColor on takes the parent's colour at once.
void TControl::SetParentColor(bool Value) {
  FParentColor = Value;
  if (Value && FParent) SetColorFromParent(FParent->FColor);
}

void TControl::SetParentFont(bool Value) {
  FParentFont = Value;
  if (Value) ParentFontChanged();
}

void TControl::ColorChanged() {
  Invalidate();
}

void TControl::FontChanged() {
  Perform(CM_FONTCHANGED, 0, 0);
}

void TControl::ParentColorChanged() {
  if (FParentColor && FParent) SetColorFromParent(FParent->FColor);
}

// Assign fires the font's OnChange, which goes through CM_FONTCHANGED and clears FParentFont.
void TControl::ParentFontChanged() {
  if (!FParentFont || !FParent) return;
  FFont->Assign(FParent->FFont);
  FParentFont = true; // the copy above is no change of our own
}

void TControl::SetAlign(TAlign Value) {
  if (Value == FAlign) return;
  FAlign = Value;
  if (FParent) FParent->Realign();
}

// When the control is not opaque, the background under it is erased.
void TControl::Invalidate() {
  if (FVisible) InvalidateControl(FControlStyle.Contains(csOpaque));
}

// BoundsRect is already in the parent's client coordinates. Nothing happens until the parent has a
// window.
void TControl::InvalidateControl(bool Opaque) {
  if (!FParent || !FParent->HandleAllocated()) return;
  RECT r = BoundsRect();
  InvalidateRect(FParent->FHandle, &r, !Opaque);
}

void TControl::Repaint() {
  Invalidate();
  Update();
}

// A graphic control is painted by its parent, so updating passes to the parent.
void TControl::Update() {
  if (FParent) FParent->Update();
}

// A windowed control is raised to the top of the z-order with a null insert-after handle. A
// graphic control moves to the end of its parent's control list and is invalidated.
void TControl::BringToFront() {
  if (auto* self = dynamic_cast<TWinControl*>(this)) {
    if (self->HandleAllocated())
      SetWindowPos(self->FHandle, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return;
  }
  if (!FParent) return;
  auto& list = FParent->FControls;
  list.erase(std::find(list.begin(), list.end(), this));
  list.push_back(this);
  Invalidate();
}

bool TControl::MouseCapture() const {
  if (auto* self = dynamic_cast<const TWinControl*>(this))
    return self->FHandle && GetCapture() == self->FHandle;
  return FCaptureControl == this;
}

// A graphic control captures through its parent's window and is recorded in FCaptureControl. If
// the parent has no window yet, capture is not taken.
void TControl::SetMouseCapture(bool Value) {
  if (Value == MouseCapture()) return;
  if (!Value) {
    if (FCaptureControl == this) FCaptureControl = nullptr;
    ReleaseCapture();
    return;
  }
  if (auto* self = dynamic_cast<TWinControl*>(this)) {
    SetCapture(self->Handle());
  } else if (FParent && FParent->HandleAllocated()) {
    FCaptureControl = this;
    SetCapture(FParent->FHandle);
  }
}

// Runs synchronously through WindowProc, so any replacement of WindowProc sees the message as
// well. Result starts at 0.
LRESULT TControl::Perform(UINT Msg, WPARAM WParam, LPARAM LParam) {
  TMessage message{Msg, WParam, LParam, 0};
  WindowProc(message);
  return message.Result;
}

void TControl::WndProc(TMessage& Message) {
  Dispatch(Message);
}

// csClicked records a left press on a control that takes clicks. ButtonUp turns it into Click only
// if the release lands inside.
void TControl::ButtonDown(TMessage& Message, TMouseButton Button) {
  DefaultHandler(Message);
  if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
  if (Button == mbLeft && FControlStyle.Contains(csClickEvents)) FControlState << csClicked;
  MouseDown(Button, MouseShiftState(Message.WParam), GET_X_LPARAM(Message.LParam),
            GET_Y_LPARAM(Message.LParam));
}

// Coordinates are signed, because a captured mouse can be released outside the control. For
// example, with a 100x30 client, pressing inside and releasing at x = -3 or x = 100 gives no
// Click, but MouseUp still fires.
void TControl::ButtonUp(TMessage& Message, TMouseButton Button) {
  DefaultHandler(Message);
  if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(false);
  int x = GET_X_LPARAM(Message.LParam), y = GET_Y_LPARAM(Message.LParam);
  if (Button == mbLeft && FControlState.Contains(csClicked)) {
    FControlState >> csClicked;
    TRect client = ClientRect();
    if (x >= client.Left && x < client.Right && y >= client.Top && y < client.Bottom) Click();
  }
  MouseUp(Button, MouseShiftState(Message.WParam), x, y);
}

void TControl::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
  case WM_LBUTTONDOWN:
    ButtonDown(Message, mbLeft);
    break;
  case WM_RBUTTONDOWN:
    ButtonDown(Message, mbRight);
    break;
  case WM_MBUTTONDOWN:
    ButtonDown(Message, mbMiddle);
    break;
  case WM_LBUTTONUP:
    ButtonUp(Message, mbLeft);
    break;
  case WM_RBUTTONUP:
    ButtonUp(Message, mbRight);
    break;
  case WM_MBUTTONUP:
    ButtonUp(Message, mbMiddle);
    break;
  case WM_LBUTTONDBLCLK:
  case WM_RBUTTONDBLCLK:
  case WM_MBUTTONDBLCLK: {
    // A quick second press of any button is a press with ssDouble; only the left one is a
    // double-click as well.
    TMouseButton button = Message.Msg == WM_LBUTTONDBLCLK   ? mbLeft
                          : Message.Msg == WM_RBUTTONDBLCLK ? mbRight
                                                            : mbMiddle;
    DefaultHandler(Message);
    if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
    if (button == mbLeft && FControlStyle.Contains(csDoubleClicks)) DblClick();
    MouseDown(button, MouseShiftState(Message.WParam) << ssDouble, GET_X_LPARAM(Message.LParam),
              GET_Y_LPARAM(Message.LParam));
    break;
  }
  case WM_MOUSEMOVE:
    DefaultHandler(Message);
    MouseMove(MouseShiftState(Message.WParam), GET_X_LPARAM(Message.LParam),
              GET_Y_LPARAM(Message.LParam));
    break;
  case CM_FONTCHANGED:
    // A font changed from outside stops following the parent's.
    FParentFont = false;
    Invalidate();
    break;
  // Capture and any pending click are dropped when the system cancels a mouse mode.
  case WM_CANCELMODE:
    if (MouseCapture()) SetMouseCapture(false);
    FControlState >> csClicked;
    DefaultHandler(Message);
    break;
  default:
    DefaultHandler(Message);
  }
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
  if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TControl::Resize() {
  if (OnResize) OnResize(this);
}
