// How TWinControl handles its messages: the window procedure's entry, graphic children's share
// of the mouse, keys to the key events, and the default handling of each message.
#include "vcl/exception_hook.h"
#include "vcl/win_control.h"

// After the system header, which it needs.
#include <windowsx.h>

namespace {

bool IsMouseMessage(UINT msg) {
  return msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST;
}

} // namespace

// Every message from StdWndProc enters here. An exception from any handler stops at this frame and
// goes to HandleAppException, so it does not unwind into the system's window procedure.
void TWinControl::MainWndProc(TMessage& Message) {
  try {
    WindowProc(Message);
  } catch (...) {
    vcl::HandleAppException(this);
  }
}

bool TWinControl::RouteMouseToGraphicChild(TMessage& Message) {
  TControl* target = nullptr;
  // While this window holds the capture, mouse messages go only to the graphic child that took it,
  // if that child is still ours. Otherwise they fall through to this control.
  if (FHandle && GetCapture() == FHandle) {
    if (FCaptureControl && FCaptureControl->FParent == this) target = FCaptureControl;
  } else {
    int x = GET_X_LPARAM(Message.LParam), y = GET_Y_LPARAM(Message.LParam);
    // The search runs back to front: the child added last is drawn on top, so it wins where
    // children overlap. Windowed children have windows of their own and are skipped.
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
      TControl* c = *it;
      if (dynamic_cast<TWinControl*>(c) || !c->FVisible || !c->FEnabled) continue;
      // The right and bottom edges are exclusive: a child at left 10 with width 20 takes x from 10
      // to 29.
      if (x >= c->FLeft && x < c->FLeft + c->FWidth && y >= c->FTop && y < c->FTop + c->FHeight) {
        target = c;
        break;
      }
    }
  }
  if (!target) return false;
  // A copy carries coordinates relative to the child (x 35 becomes 25 for a child at left 10). The
  // caller's message keeps its own coordinates, and only the result is passed back.
  TMessage copy = Message;
  copy.LParam = MAKELPARAM(GET_X_LPARAM(Message.LParam) - target->FLeft,
                           GET_Y_LPARAM(Message.LParam) - target->FTop);
  target->WindowProc(copy);
  Message.Result = copy.Result;
  return true;
}

bool TWinControl::DoKeyDown(TMessage& Message) {
  WORD key = static_cast<WORD>(Message.WParam);
  KeyDown(key, KeyboardShiftState());
  // A handler that sets Key to 0 swallows the key, so the default window procedure never sees it.
  // A changed key goes on in WParam.
  if (key == 0) return true;
  Message.WParam = key;
  return false;
}

bool TWinControl::DoKeyUp(TMessage& Message) {
  WORD key = static_cast<WORD>(Message.WParam);
  KeyUp(key, KeyboardShiftState());
  if (key == 0) return true;
  Message.WParam = key;
  return false;
}

bool TWinControl::DoKeyPress(TMessage& Message) {
  char ch = static_cast<char>(Message.WParam);
  KeyPress(ch);
  if (ch == 0) return true;
  // Passed through unsigned char so that characters above 127 do not become negative values.
  Message.WParam = static_cast<unsigned char>(ch);
  return false;
}

void TWinControl::KeyDown(WORD& Key, TShiftState Shift) {
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyUp(WORD& Key, TShiftState Shift) {
  if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

void TWinControl::KeyPress(char& Key) {
  if (OnKeyPress) OnKeyPress(this, Key);
}

void TWinControl::WndProc(TMessage& Message) {
  // Mouse messages claimed by a graphic child stop here, before key handling and the base
  // procedure.
  if (IsMouseMessage(Message.Msg) && RouteMouseToGraphicChild(Message)) return;
  switch (Message.Msg) {
  case WM_KEYDOWN:
  case WM_SYSKEYDOWN:
    if (DoKeyDown(Message)) return;
    break;
  case WM_KEYUP:
  case WM_SYSKEYUP:
    if (DoKeyUp(Message)) return;
    break;
  case WM_CHAR:
    if (DoKeyPress(Message)) return;
    break;
  }
  TControl::WndProc(Message);
}

void TWinControl::DefaultHandler(TMessage& Message) {
  // Without a window there is no procedure to call, and Result stays as it was.
  if (!FHandle) return;
  Message.Result =
      FDefWndProc
          ? CallWindowProcA(FDefWndProc, FHandle, Message.Msg, Message.WParam, Message.LParam)
          : DefWindowProcA(FHandle, Message.Msg, Message.WParam, Message.LParam);
}

void TWinControl::Dispatch(TMessage& Message) {
  UINT msg = Message.Msg;
  switch (msg) {
  case WM_PAINT:
    // A system class paints itself; only our own classes paint through PaintHandler and fill their
    // background with the brush.
    if (HasOwnWindowClass())
      PaintHandler(Message);
    else
      DefaultHandler(Message);
    return;
  case WM_ERASEBKGND:
    if (HasOwnWindowClass()) {
      RECT r{};
      GetClientRect(FHandle, &r);
      FillRect(reinterpret_cast<HDC>(Message.WParam), &r, FBrush->Handle());
      Message.Result = 1;
    } else {
      DefaultHandler(Message);
    }
    return;
  case WM_COMMAND:
  case WM_HSCROLL:
  case WM_VSCROLL:
  case WM_CTLCOLORMSGBOX:
  case WM_CTLCOLOREDIT:
  case WM_CTLCOLORLISTBOX:
  case WM_CTLCOLORBTN:
  case WM_CTLCOLORDLG:
  case WM_CTLCOLORSCROLLBAR:
  case WM_CTLCOLORSTATIC:
    // Notices of a child control go back to the object that owns that child.
    if (TWinControl* child = FindControl(reinterpret_cast<HWND>(Message.LParam))) {
      if (child != this) {
        Message.Result = child->Perform(CN_BASE + msg, Message.WParam, Message.LParam);
        return;
      }
    }
    DefaultHandler(Message);
    return;
  case CN_CTLCOLORSTATIC:
  case CN_CTLCOLORBTN:
  case CN_CTLCOLORLISTBOX:
  case CN_BASE + WM_CTLCOLOREDIT: {
    // For reflected color requests, the text is drawn in the font color on the control's color,
    // and the returned brush paints the rest. The brush stays owned by the control.
    HDC dc = reinterpret_cast<HDC>(Message.WParam);
    SetTextColor(dc, ColorToRGB(FFont->Color()));
    SetBkColor(dc, ColorToRGB(FColor));
    Message.Result = reinterpret_cast<LRESULT>(FBrush->Handle());
    return;
  }
  case WM_WINDOWPOSCHANGED:
    // The fields are refreshed before the default handler, which sends the WM_SIZE and WM_MOVE for
    // this change.
    UpdateBoundsFromWindow();
    DefaultHandler(Message);
    return;
  case WM_SIZE:
    DefaultHandler(Message);
    UpdateBoundsFromWindow();
    // Realign comes before Resize, so Resize runs with the children already laid out.
    Realign();
    Resize();
    return;
  case CM_FONTCHANGED:
    CMFontChanged(Message);
    return;
  case CM_DIALOGKEY:
    for (TControl* c : FControls)
      if ((Message.Result = c->Perform(CM_DIALOGKEY, Message.WParam, Message.LParam))) return;
    return;
  case WM_SETFOCUS:
    // The default handling runs first, so the focus change has already happened when OnEnter or
    // OnExit runs.
    DefaultHandler(Message);
    if (OnEnter) OnEnter(this);
    return;
  case WM_KILLFOCUS:
    DefaultHandler(Message);
    if (OnExit) OnExit(this);
    return;
  default:
    TControl::Dispatch(Message);
  }
}
