/*
 * Binds Win32 windows to TWinControl objects and routes their messages. StdWndProc is the window
 * procedure of every class RegisterWindowClass makes. It finds the control for a handle in a
 * process-wide map, or, while CreateWindowExA runs, takes the control left in gCreating, then
 * passes the message to MainWndProc. TWinControl builds its window from CreateParams, creates
 * child windows in tab order, and destroys windows children first. Messages pass through WndProc
 * for key and mouse routing, then Dispatch, which falls back to the class's own procedure through
 * DefaultHandler. Windowless TGraphicControl children are drawn on their parent's DC by
 * PaintControls.
 */
#include "vcl/controls.h"

#include <algorithm>
#include <set>
#include <unordered_map>

#include "vcl/exception_hook.h"
#include "vcl/exceptions.h"

namespace {

// Process-wide map from window handle to its control, held in a function-local static so it exists
// on first use. Entries are added by StdWndProc and CreateWindowHandle, and removed by DestroyWnd
// or on WM_NCDESTROY.
std::unordered_map<HWND, TWinControl*>& WindowMap() {
  static std::unordered_map<HWND, TWinControl*> map;
  return map;
}

// The control whose window CreateWindowExA is making: its first messages find it here.
TWinControl* gCreating = nullptr;

// Covers client-area mouse messages only; non-client WM_NC* mouse messages fall outside this range
// and are never routed to graphic children.
bool IsMouseMessage(UINT msg) {
  return msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST;
}

} // namespace

// A window's first messages are sent from inside CreateWindowExA, before any map entry exists.
// gCreating supplies their control, which is then recorded here. The global is cleared at once so
// that only one window claims it.
LRESULT CALLBACK StdWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  TWinControl* control = TWinControl::FindControl(hwnd);
  if (!control && gCreating) {
    control = gCreating;
    gCreating = nullptr;
    control->FHandle = hwnd;
    WindowMap()[hwnd] = control;
  }
  // Windows bound to no control get plain default processing.
  if (!control) return DefWindowProcA(hwnd, msg, wparam, lparam);
  TMessage message{msg, wparam, lparam, 0};
  control->MainWndProc(message); // may free the control: touch it no more
  // WM_NCDESTROY is a window's last message. The entry is looked up again, without using control,
  // and the control's FHandle is cleared only if it still refers to this window.
  if (msg == WM_NCDESTROY) {
    auto it = WindowMap().find(hwnd);
    if (it != WindowMap().end()) {
      if (it->second->FHandle == hwnd) it->second->FHandle = nullptr;
      WindowMap().erase(it);
    }
  }
  // Result holds whatever the handlers stored, or 0 if none set it.
  return message.Result;
}

// TWinControl

namespace {

// A class name is registered only once: if GetClassInfoA finds it, it is left as it is. Classes
// made here always get StdWndProc. For subclassed system controls, CreateSubClass has already
// saved the system procedure in FDefWndProc.
void RegisterWindowClass(TCreateParams& params) {
  WNDCLASSA existing{};
  if (GetClassInfoA(nullptr, params.WinClassName.c_str(), &existing)) return;
  WNDCLASSA wc = params.WindowClass;
  wc.lpfnWndProc = StdWndProc;
  wc.lpszClassName = params.WinClassName.c_str();
  if (!RegisterClassA(&wc))
    throw EOutOfResources(Format("Cannot register the window class %s", wc.lpszClassName));
}

} // namespace

// The brush starts in the control's color, so erasing and the CN_CTLCOLOR* answers use it before
// any ColorChanged.
TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner), FBrush(new TBrush) {
  FBrush->SetColor(FColor);
}

// For a control placed in a foreign window: it has no owner, and CreateParams passes FParentWindow
// as WndParent.
TWinControl::TWinControl(HWND ParentWindow) : TWinControl(static_cast<TComponent*>(nullptr)) {
  FParentWindow = ParentWindow;
}

TWinControl::~TWinControl() {
  // Owned components and child controls go while this object is still a TWinControl.
  DestroyComponents();
  // Children are taken from the back until none are left. RemoveControl destroys each child's
  // window and detaches it, and the child is then freed, so the parent owns its controls.
  while (!FControls.empty()) {
    TControl* child = FControls.back();
    RemoveControl(child);
    child->Free();
  }
  // Only this control's own window is left by now, since RemoveControl already destroyed the
  // children's windows.
  DestroyHandle();
  delete FBrush;
}

// Null for handles that were not bound through this code or are already destroyed.
TWinControl* TWinControl::FindControl(HWND Handle) {
  auto it = WindowMap().find(Handle);
  return it == WindowMap().end() ? nullptr : it->second;
}

// Creates the window lazily. The parent's CreateWnd creates all of its children's windows, so
// after HandleNeeded FHandle may already be set, and the second check skips a duplicate. Example:
// asking an edit on a windowless form for its handle creates the form, which creates the edit.
HWND TWinControl::Handle() {
  if (!FHandle) {
    if (FParent) FParent->HandleNeeded(); // the parent's window makes its children's too
    if (!FHandle) CreateHandle();
  }
  return FHandle;
}

// Changing the host drops the current window. The next Handle() creates a new one under Value.
void TWinControl::SetParentWindow(HWND Value) {
  if (Value == FParentWindow) return;
  DestroyHandle();
  FParentWindow = Value;
}

// The class name is the C++ class name, so each control class gets its own window class. Window
// state flags mirror FVisible, FEnabled and FTabStop. Only controls that accept children clip
// them.
void TWinControl::CreateParams(TCreateParams& Params) {
  Params.Caption = FText;
  Params.Style = WS_CHILD | WS_CLIPSIBLINGS;
  if (FControlStyle.Contains(csAcceptsControls)) Params.Style |= WS_CLIPCHILDREN;
  if (FVisible) Params.Style |= WS_VISIBLE;
  if (!FEnabled) Params.Style |= WS_DISABLED;
  if (FTabStop) Params.Style |= WS_TABSTOP;
  Params.ExStyle = 0;
  Params.X = FLeft;
  Params.Y = FTop;
  Params.Width = FWidth;
  Params.Height = FHeight;
  Params.WndParent = FParentWindow;
  Params.WindowClass = WNDCLASSA{};
  Params.WindowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  Params.WinClassName = ClassName();
}

// Copies a system class's WNDCLASS so it can be registered under this control's name. The system
// procedure is kept in FDefWndProc for DefaultHandler and DestroyWnd. CS_GLOBALCLASS is removed so
// the copy is registered for this application only. Throws if the system class is unknown.
void TWinControl::CreateSubClass(TCreateParams& Params, const char* ControlClassName) {
  WNDCLASSA wc{};
  if (!GetClassInfoA(nullptr, ControlClassName, &wc))
    throw EOutOfResources(Format("The window class %s is not available", ControlClassName));
  FDefWndProc = wc.lpfnWndProc;
  Params.WindowClass = wc;
  Params.WindowClass.style &= ~CS_GLOBALCLASS;
}

// gCreating must be set before the call because messages arrive before h is returned.
void TWinControl::CreateWindowHandle(const TCreateParams& Params) {
  gCreating = this;
  HWND h = CreateWindowExA(Params.ExStyle, Params.WinClassName.c_str(), Params.Caption.c_str(),
                           Params.Style, Params.X, Params.Y, Params.Width, Params.Height,
                           Params.WndParent, nullptr, nullptr, nullptr);
  // Cleared here as well, in case no message claimed it, for example when creation fails early.
  gCreating = nullptr;
  if (!h) {
    FHandle = nullptr;
    throw EOutOfResources(Format("Error creating window of %s", ClassName().c_str()));
  }
  // StdWndProc may already have made the same entry; writing it again changes nothing.
  FHandle = h;
  WindowMap()[h] = this;
}

void TWinControl::CreateWnd() {
  TCreateParams params;
  CreateParams(params);
  // An explicit ParentWindow takes precedence. Otherwise the parent control's handle is used,
  // which creates the parent's window if needed. A WS_CHILD window with neither throws.
  if (!params.WndParent && FParent) params.WndParent = FParent->Handle();
  if ((params.Style & WS_CHILD) && !params.WndParent)
    throw EInvalidOperation(Format("Control '%s' has no parent window", Name().c_str()));
  RegisterWindowClass(params);
  CreateWindowHandle(params);
  // After the font is set, the fields are re-read from the window so they match the size the
  // system actually gave. InitializeWindow then lets subclasses send the state kept in their
  // fields.
  SendMessageA(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(FFont->Handle()), FALSE);
  UpdateBoundsFromWindow();
  InitializeWindow();
  // Children get their windows in tab order, which is the order dialog keys walk them.
  std::vector<TWinControl*> children;
  for (TControl* c : FControls)
    if (auto* w = dynamic_cast<TWinControl*>(c)) children.push_back(w);
  // Negative tab orders sort last, and stable_sort keeps insertion order among equal ones.
  // Example: tab orders 1, -1, 0 are created in the order 0, 1, -1.
  std::stable_sort(children.begin(), children.end(), [](TWinControl* a, TWinControl* b) {
    return (a->FTabOrder < 0 ? INT32_MAX : a->FTabOrder) <
           (b->FTabOrder < 0 ? INT32_MAX : b->FTabOrder);
  });
  for (TWinControl* child : children)
    child->CreateHandle();
  // Runs after the children exist, so aligned children get their final bounds.
  Realign();
}

// Does nothing when a window already exists.
void TWinControl::CreateHandle() {
  if (!FHandle) CreateWnd();
}

void TWinControl::DestroyWnd() {
  FText = GetText(); // the window held the text; a new window gets it back
  HWND h = FHandle;
  // Our procedure lets go first: the window's last messages go to its class's own.
  SetWindowLongPtrA(h, GWLP_WNDPROC,
                    reinterpret_cast<LONG_PTR>(FDefWndProc ? FDefWndProc : DefWindowProcA));
  // Once the entry is erased and FHandle cleared, StdWndProc no longer reaches this object for h,
  // and the WM_NCDESTROY lookup finds nothing.
  WindowMap().erase(h);
  FHandle = nullptr;
  DestroyWindow(h);
}

// Windows are destroyed from the innermost children outward. A capture held for a direct graphic
// child is forgotten, since capture ends with the window.
void TWinControl::DestroyHandle() {
  if (!FHandle) return;
  for (TControl* c : FControls)
    if (auto* w = dynamic_cast<TWinControl*>(c)) w->DestroyHandle();
  if (FCaptureControl && FCaptureControl->FParent == this) FCaptureControl = nullptr;
  DestroyWnd();
}

// Without a window nothing happens; changed fields take effect when the window is first created.
void TWinControl::RecreateWnd() {
  if (!FHandle) return;
  DestroyHandle();
  CreateHandle();
}

// The child takes on this control's color and font through the *Changed notices. A windowed child
// gets its window at once only if this control has one; otherwise it comes with this control's
// CreateWnd.
void TWinControl::InsertControl(TControl* AControl) {
  FControls.push_back(AControl);
  AControl->FParent = this;
  AControl->ParentColorChanged();
  AControl->ParentFontChanged();
  if (auto* w = dynamic_cast<TWinControl*>(AControl)) {
    if (FHandle) w->CreateHandle();
  } else {
    AControl->Invalidate();
  }
  if (AControl->FAlign != alNone) Realign();
}

// Controls that are not children are ignored. If the removed control held the mouse capture, the
// capture is released.
void TWinControl::RemoveControl(TControl* AControl) {
  auto it = std::find(FControls.begin(), FControls.end(), AControl);
  if (it == FControls.end()) return;
  if (auto* w = dynamic_cast<TWinControl*>(AControl))
    w->DestroyHandle();
  else
    AControl->Invalidate();
  if (FCaptureControl == AControl) {
    FCaptureControl = nullptr;
    ReleaseCapture();
  }
  FControls.erase(std::find(FControls.begin(), FControls.end(), AControl));
  AControl->FParent = nullptr;
  if (AControl->FAlign != alNone) Realign();
}

// Changes only the live window's style, and writes only when the bit actually changes. Without a
// window, CreateParams reads the field instead.
void TWinControl::SetStyleBit(DWORD Bit, bool On) {
  if (!FHandle) return;
  LONG style = GetWindowLongA(FHandle, GWL_STYLE);
  LONG updated = On ? (style | static_cast<LONG>(Bit)) : (style & ~static_cast<LONG>(Bit));
  if (updated != style) SetWindowLongA(FHandle, GWL_STYLE, updated);
}

void TWinControl::SetTabStop(bool Value) {
  FTabStop = Value;
  SetStyleBit(WS_TABSTOP, Value);
}

bool TWinControl::Focused() {
  return FHandle && GetFocus() == FHandle;
}

// Walks this control and every ancestor through FParent; any one that is hidden or disabled makes
// the answer false. The window itself need not exist, because SetFocus creates it through
// Handle().
bool TWinControl::CanFocus() {
  for (TControl* c = this; c; c = c->FParent)
    if (!c->FVisible || !c->FEnabled) return false;
  return true;
}

void TWinControl::SetFocus() {
  if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
  ::SetFocus(Handle());
}

// Negative sizes clamp to 0. With a window, the fields are set ahead and SetWindowPos's messages
// bring in the real bounds and call Resize. Without one, Resize is called here. An aligned control
// makes its parent realign.
void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  FLeft = ALeft;
  FTop = ATop;
  FWidth = std::max(AWidth, 0);
  FHeight = std::max(AHeight, 0);
  if (FHandle) {
    // The window's answer (WM_WINDOWPOSCHANGED) brings the fields in line with the real size.
    SetWindowPos(FHandle, nullptr, FLeft, FTop, FWidth, FHeight, SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    Resize();
  }
  if (FParent && FAlign != alNone) FParent->Realign();
}

// GetWindowRect gives screen coordinates; for child windows both corners are mapped into the
// parent's client coordinates. Example: screen (110,220)-(231,241) under a client origin at
// (100,200) gives FLeft 10, FTop 20, FWidth 121, FHeight 21.
void TWinControl::UpdateBoundsFromWindow() {
  if (!FHandle) return;
  RECT r{};
  GetWindowRect(FHandle, &r);
  HWND parent = GetParent(FHandle);
  if (parent && (GetWindowLongA(FHandle, GWL_STYLE) & WS_CHILD)) {
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    MapWindowPoints(nullptr, parent, corners, 2);
    r = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  }
  FLeft = r.left;
  FTop = r.top;
  FWidth = r.right - r.left;
  FHeight = r.bottom - r.top;
}

// AdjustWindowRectEx on an empty rectangle returns the frame as negative left/top and positive
// right/bottom offsets. Example: a frame of (-2,-2,2,2) makes a 121x21 control report a 117x17
// client area; results below zero clamp to 0.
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
  return TRect(0, 0, std::max(0, FWidth - (frame.right - frame.left)),
               std::max(0, FHeight - (frame.bottom - frame.top)));
}

// csOpaque controls paint every pixel, so their background is not erased first.
void TWinControl::Invalidate() {
  if (FHandle) InvalidateRect(FHandle, nullptr, !FControlStyle.Contains(csOpaque));
}

// Unlike Invalidate, this always erases the background and paints at once instead of waiting for
// the message queue.
void TWinControl::Repaint() {
  if (!FHandle) return;
  InvalidateRect(FHandle, nullptr, TRUE);
  UpdateWindow(FHandle);
}

void TWinControl::Update() {
  if (FHandle) UpdateWindow(FHandle);
}

// Compares against the live text, so an unchanged value sends nothing and fires no TextChanged.
// FText is set too, so the value holds while there is no window.
void TWinControl::SetText(const std::string& Value) {
  if (Value == GetText()) return;
  FText = Value;
  if (FHandle) SetWindowTextA(FHandle, Value.c_str());
  TextChanged();
}

// The buffer has room for the terminating NUL and is then cut to the count actually copied, which
// is 0 on failure.
std::string TWinControl::GetText() const {
  if (!FHandle) return FText;
  int length = GetWindowTextLengthA(FHandle);
  std::string text(static_cast<size_t>(length) + 1, '\0');
  int got = GetWindowTextA(FHandle, text.data(), length + 1);
  text.resize(static_cast<size_t>(std::max(got, 0)));
  return text;
}

// SW_SHOWNOACTIVATE shows the window without taking activation. The parent realigns because
// AlignControls skips hidden controls, so the space they free is given to the others.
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

// The brush follows the new color, and then every child is told that its parent's color changed.
void TWinControl::ColorChanged() {
  FBrush->SetColor(FColor);
  TControl::ColorChanged();
  for (TControl* c : FControls)
    c->ParentColorChanged();
}

// TRUE makes the live window redraw with the new font.
void TWinControl::FontChanged() {
  if (FHandle) SendMessageA(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(FFont->Handle()), TRUE);
  TControl::FontChanged();
  for (TControl* c : FControls)
    c->ParentFontChanged();
}

void TWinControl::Realign() {
  TRect rect = ClientRect();
  AlignControls(rect);
}

// Rect is used up edge by edge: every alTop control in FControls order, then alBottom, alLeft,
// alRight, and alClient fills what is left. Example: in 200x100, a 20-high top and a 30-wide left
// control leave alClient at (30,20), 170x80.
void TWinControl::AlignControls(TRect& Rect) {
  for (TAlign kind : {alTop, alBottom, alLeft, alRight, alClient}) {
    for (TControl* c : FControls) {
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
        c->SetBounds(Rect.Left, Rect.Top, Rect.Width(), Rect.Height());
        break;
      }
    }
  }
}

// Exceptions must not cross the Win32 callback. They go to the application's handler, and Message
// keeps the Result it had.
void TWinControl::MainWndProc(TMessage& Message) {
  try {
    WindowProc(Message);
  } catch (...) {
    vcl::HandleAppException(this);
  }
}

// Graphic children have no window, so the parent receives their mouse input. While this window
// holds the capture, only FCaptureControl can get it. Otherwise it goes to the topmost visible,
// enabled windowless child under the point, searching from the back. Example: (50,40) on a child
// at (30,20) arrives as (20,20).
bool TWinControl::RouteMouseToGraphicChild(TMessage& Message) {
  TControl* target = nullptr;
  if (FHandle && GetCapture() == FHandle) {
    if (FCaptureControl && FCaptureControl->FParent == this) target = FCaptureControl;
  } else {
    int x = GET_X_LPARAM(Message.LParam), y = GET_Y_LPARAM(Message.LParam);
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
      TControl* c = *it;
      if (dynamic_cast<TWinControl*>(c) || !c->FVisible || !c->FEnabled) continue;
      if (x >= c->FLeft && x < c->FLeft + c->FWidth && y >= c->FTop && y < c->FTop + c->FHeight) {
        target = c;
        break;
      }
    }
  }
  if (!target) return false;
  TMessage copy = Message;
  copy.LParam = MAKELPARAM(GET_X_LPARAM(Message.LParam) - target->FLeft,
                           GET_Y_LPARAM(Message.LParam) - target->FTop);
  target->WindowProc(copy);
  Message.Result = copy.Result;
  return true;
}

// KeyDown may change Key or set it to 0. Zero means the key was consumed and the message stops;
// any other value replaces WParam. DoKeyUp and DoKeyPress follow the same rule.
bool TWinControl::DoKeyDown(TMessage& Message) {
  WORD key = static_cast<WORD>(Message.WParam);
  KeyDown(key, KeyboardShiftState());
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
  // Written back as unsigned char so characters above 127 do not sign-extend into WParam.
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

// A mouse message that hits a graphic child ends here. Key messages go through the key hooks
// first, and whatever remains goes to TControl::WndProc.
void TWinControl::WndProc(TMessage& Message) {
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

// Draws, in FControls order, each visible graphic child that meets the clip box, so later children
// cover earlier ones. The viewport origin moves to the child's corner and the clip shrinks to its
// size, so Paint draws in the child's own coordinates. TScopeExit restores the DC even if Paint
// throws.
void TWinControl::PaintControls(HDC DC) {
  RECT clip{};
  GetClipBox(DC, &clip);
  for (TControl* c : FControls) {
    auto* g = dynamic_cast<TGraphicControl*>(c);
    if (!g || !g->FVisible) continue;
    if (g->FLeft >= clip.right || g->FTop >= clip.bottom || g->FLeft + g->FWidth <= clip.left ||
        g->FTop + g->FHeight <= clip.top)
      continue;
    int saved = SaveDC(DC);
    POINT origin{};
    GetViewportOrgEx(DC, &origin);
    SetViewportOrgEx(DC, origin.x + g->FLeft, origin.y + g->FTop, nullptr);
    IntersectClipRect(DC, 0, 0, g->FWidth, g->FHeight);
    g->FCanvas->SetHandle(DC);
    TScopeExit restore([&] {
      g->FCanvas->SetHandle(nullptr);
      RestoreDC(DC, saved);
    });
    g->Paint();
  }
}

// When WParam supplies a DC, painting uses it; only when WParam is null are BeginPaint and
// EndPaint called. The window is painted first, then its graphic children on top.
void TWinControl::PaintHandler(TMessage& Message) {
  PAINTSTRUCT ps{};
  HDC dc = reinterpret_cast<HDC>(Message.WParam);
  bool own = dc == nullptr;
  if (own) dc = BeginPaint(FHandle, &ps);
  TScopeExit end([&] {
    if (own) EndPaint(FHandle, &ps);
  });
  PaintWindow(dc);
  PaintControls(dc);
}

// Without a window nothing is forwarded and Result is left as it is. Subclassed controls forward
// to their system class's procedure; the rest go to DefWindowProcA.
void TWinControl::DefaultHandler(TMessage& Message) {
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
    // Only when OwnWindowClass() holds is painting done here; other windows are painted by their
    // class procedure.
    if (OwnWindowClass())
      PaintHandler(Message);
    else
      DefaultHandler(Message);
    return;
  // The brush fills the client area, and Result 1 tells the system the background is erased.
  case WM_ERASEBKGND:
    if (OwnWindowClass()) {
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
      // Notices that come from this same window, or whose LParam is no known control, get default
      // handling. Otherwise the child receives the notice as CN_BASE plus the original message.
      if (child != this) {
        Message.Result = child->Perform(CN_BASE + msg, Message.WParam, Message.LParam);
        return;
      }
    }
    DefaultHandler(Message);
    return;
  // A reflected color request: the child sets its own text and background colors on the DC and
  // returns its brush, which the parent then hands back to the system.
  case CN_CTLCOLORSTATIC:
  case CN_CTLCOLORBTN:
  case CN_CTLCOLORLISTBOX:
  case CN_BASE + WM_CTLCOLOREDIT: {
    HDC dc = reinterpret_cast<HDC>(Message.WParam);
    SetTextColor(dc, ColorToRGB(FFont->Color()));
    SetBkColor(dc, ColorToRGB(FColor));
    Message.Result = reinterpret_cast<LRESULT>(FBrush->Handle());
    return;
  }
  // The fields are updated before default processing, which sends WM_SIZE and WM_MOVE from within
  // this message.
  case WM_WINDOWPOSCHANGED:
    UpdateBoundsFromWindow();
    DefaultHandler(Message);
    return;
  // After the fields are refreshed, children are realigned to the new client area, and Resize runs
  // last.
  case WM_SIZE:
    DefaultHandler(Message);
    UpdateBoundsFromWindow();
    Realign();
    Resize();
    return;
  // OnEnter and OnExit fire after the default focus handling.
  case WM_SETFOCUS:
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

// TGraphicControl

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner), FCanvas(new TCanvas) {}

// The canvas belongs to the control.
TGraphicControl::~TGraphicControl() {
  delete FCanvas;
}

// TControlCanvas

void TControlCanvas::CreateHandle() {
  // No DC is taken when there is no window and nothing to create one under. Otherwise Handle()
  // creates the window if needed.
  if (!FControl->HandleAllocated() && !FControl->Parent() && !FControl->ParentWindow()) return;
  FDC = GetDC(FControl->Handle());
  SetHandle(FDC);
}

void TControlCanvas::FreeHandle() {
  if (!FDC) return;
  SetHandle(nullptr);
  // The DC is released against the window it came from, or against null if that window is gone.
  ReleaseDC(FControl->HandleAllocated() ? FControl->Handle() : nullptr, FDC);
  FDC = nullptr;
}

// TCustomControl

TCustomControl::TCustomControl(TComponent* AOwner)
    : TWinControl(AOwner), FCanvas(new TControlCanvas(this)) {
  // Accepting controls makes its windows clip their children (WS_CLIPCHILDREN in CreateParams).
  FControlStyle << csAcceptsControls;
}

// Clearing the shared flag tells any WndProc still on the stack that a handler freed this object.
TCustomControl::~TCustomControl() {
  *FAlive = false;
  DestroyComponents();
  delete FCanvas;
  // Nulled because WndProc tests FCanvas before releasing its DC.
  FCanvas = nullptr;
}

// A DC left over from drawing outside painting is released first. The canvas then uses the paint
// DC only for the length of Paint.
void TCustomControl::PaintWindow(HDC DC) {
  FCanvas->FreeHandle();
  FCanvas->SetHandle(DC);
  TScopeExit release([&] { FCanvas->SetHandle(nullptr); });
  Paint();
}

void TCustomControl::WndProc(TMessage& Message) {
  std::shared_ptr<bool> alive = FAlive; // a handler may free the control (a form's Release)
  // The local copy of the shared flag outlives the control, so it can still be read after this
  // call returns.
  TWinControl::WndProc(Message);
  // A device context taken for drawing outside painting lives for one message.
  if (*alive && FCanvas) FCanvas->FreeHandle();
}
