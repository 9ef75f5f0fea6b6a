// Controls: TControl (position, text, colour, font, mouse), TWinControl (a window made on
// demand through CreateParams -> CreateWnd, messages through a replaceable WindowProc),
// TGraphicControl (painted by its parent) and TCustomControl (its own canvas and Paint).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <windows.h>

#include "vcl/canvas.h"
#include "vcl/component.h"
#include "vcl/events.h"
#include "vcl/graphics.h"
#include "vcl/types.h"

struct TMessage {
  UINT Msg = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  LRESULT Result = 0;
};
using TWndMethod = std::function<void(TMessage& Message)>;

// Messages a parent reflects back to the control they concern (WM_COMMAND, WM_CTLCOLOR...).
constexpr UINT CN_BASE = 0xBC00;
constexpr UINT CN_COMMAND = CN_BASE + WM_COMMAND;
constexpr UINT CN_CTLCOLORSTATIC = CN_BASE + WM_CTLCOLORSTATIC;
constexpr UINT CN_CTLCOLORBTN = CN_BASE + WM_CTLCOLORBTN;
constexpr UINT CN_CTLCOLORLISTBOX = CN_BASE + WM_CTLCOLORLISTBOX;
constexpr UINT CN_HSCROLL = CN_BASE + WM_HSCROLL;
constexpr UINT CN_VSCROLL = CN_BASE + WM_VSCROLL;
// Library messages: CM_RELEASE frees a form once its own handlers have returned.
constexpr UINT CM_BASE = 0xB000;
constexpr UINT CM_RELEASE = CM_BASE + 33;

// A descendant's own message handlers, in the classic style:
//   VCL_BEGIN_MESSAGE_MAP
//     VCL_MESSAGE_HANDLER(WM_NCHITTEST, WMNCHitTest)
//   VCL_END_MESSAGE_MAP(TForm)
#define VCL_BEGIN_MESSAGE_MAP                                                                      \
  void Dispatch(TMessage& Message) override {                                                      \
    switch (Message.Msg) {
#define VCL_MESSAGE_HANDLER(msg, method)                                                           \
  case msg:                                                                                        \
    method(Message);                                                                               \
    break;
#define VCL_END_MESSAGE_MAP(base)                                                                  \
  default:                                                                                         \
    base::Dispatch(Message);                                                                       \
    }                                                                                              \
    }

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TAnchorKind { akLeft, akTop, akRight, akBottom };
using TAnchors = TSet<TAnchorKind>;
using TCursor = int;
constexpr TCursor crDefault = 0, crNone = -1, crArrow = -2, crCross = -3, crIBeam = -4,
                  crSizeAll = -22, crHourGlass = -11, crHandPoint = -21, crDrag = -12;
using THelpContext = int;

enum TControlStyleFlag {
  csAcceptsControls,
  csCaptureMouse,
  csClickEvents,
  csFramed,
  csSetCaption,
  csOpaque,
  csDoubleClicks,
  csFixedWidth,
  csFixedHeight
};
using TControlStyle = TSet<TControlStyleFlag>;
enum TControlStateFlag {
  csLButtonDown,
  csClicked,
  csPalette,
  csReadingState,
  csAlignmentNeeded,
  csFocusing,
  csCreating,
  csPaintCopy
};
using TControlState = TSet<TControlStateFlag>;

class TWinControl;

class TControl : public TComponent {
public:
  using inherited = TComponent;
  static void DefineProperties(vcl::TPublished<TControl>& p);

  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  TWinControl* Parent() const { return FParent; }
  virtual void SetParent(TWinControl* AParent);
  void SetParentComponent(TComponent* Value) override;

  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetLeft(int Value) { SetBounds(Value, FTop, FWidth, FHeight); }
  void SetTop(int Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
  void SetWidth(int Value) { SetBounds(FLeft, FTop, Value, FHeight); }
  void SetHeight(int Value) { SetBounds(FLeft, FTop, FWidth, Value); }
  virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  TRect BoundsRect() const { return TRect(FLeft, FTop, FLeft + FWidth, FTop + FHeight); }
  virtual TRect ClientRect();
  int ClientWidth() { return ClientRect().Width(); }
  int ClientHeight() { return ClientRect().Height(); }
  void SetClientWidth(int Value);
  void SetClientHeight(int Value);
  TPoint ClientToScreen(TPoint P);
  TPoint ScreenToClient(TPoint P);

  bool Visible() const { return FVisible; }
  virtual void SetVisible(bool Value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible, and so is every parent.
  bool Showing() const;
  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool Value);

  std::string Caption() const { return GetText(); }
  void SetCaption(const std::string& Value) { SetText(Value); }
  std::string Text() const { return GetText(); }
  void SetTextProp(const std::string& Value) { SetText(Value); }

  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool Value);
  TFont* Font() const { return FFont; }
  void SetFont(TFont* Value) { FFont->Assign(Value); }
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool Value);

  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign Value);
  TAnchors Anchors() const { return FAnchors; }
  void SetAnchors(TAnchors Value) { FAnchors = Value; }
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& Value) { FHint = Value; }
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool Value) { FShowHint = Value, FParentShowHint = false; }
  bool ParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool Value) { FParentShowHint = Value; }
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value) { FCursor = Value; }
  THelpContext HelpContext() const { return FHelpContext; }
  void SetHelpContext(THelpContext Value) { FHelpContext = Value; }
  TControlStyle ControlStyle() const { return FControlStyle; }
  void SetControlStyle(TControlStyle Value) { FControlStyle = Value; }
  TControlState ControlState() const { return FControlState; }

  // Drawing on demand: Invalidate marks for the next paint, Repaint and Refresh paint now.
  virtual void Invalidate();
  virtual void Repaint();
  void Refresh() { Repaint(); }
  virtual void Update();
  void BringToFront();

  bool MouseCapture() const;
  void SetMouseCapture(bool Value);

  // Sends a message straight to WindowProc.
  LRESULT Perform(UINT Msg, WPARAM WParam, LPARAM LParam);
  // Where messages enter: WndProc until a component saves and replaces it.
  TWndMethod WindowProc;
  virtual void Dispatch(TMessage& Message);
  virtual void DefaultHandler(TMessage& Message) {}

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TNotifyEvent OnResize;

protected:
  virtual void WndProc(TMessage& Message);
  virtual void Click();
  virtual void DblClick();
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseMove(TShiftState Shift, int X, int Y);
  virtual void Resize();
  virtual std::string GetText() const { return FText; }
  virtual void SetText(const std::string& Value);
  virtual void TextChanged() {}
  virtual void ColorChanged();
  virtual void FontChanged();
  virtual void VisibleChanged() {}
  virtual void EnabledChanged() {}
  // The parent's colour or font changed; follow it if this control takes its parent's.
  virtual void ParentColorChanged();
  virtual void ParentFontChanged();
  // Sets the colour without giving up ParentColor.
  void SetColorFromParent(TColor Value);

  // Marks the control's area of the parent for painting; the background is erased unless
  // the control covers it.
  void InvalidateControl(bool Opaque);
  void ButtonDown(TMessage& Message, TMouseButton Button);
  void ButtonUp(TMessage& Message, TMouseButton Button);

  TWinControl* FParent = nullptr;
  int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  bool FVisible = true;
  bool FEnabled = true;
  std::string FText;
  TColor FColor = clWindow;
  bool FParentColor = true;
  TFont* FFont;
  bool FParentFont = true;
  TAlign FAlign = alNone;
  TAnchors FAnchors{akLeft, akTop};
  std::string FHint;
  bool FShowHint = false;
  bool FParentShowHint = true;
  TCursor FCursor = crDefault;
  THelpContext FHelpContext = 0;
  TControlStyle FControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  TControlState FControlState;

  friend class TWinControl;
};

struct TCreateParams {
  std::string Caption;
  DWORD Style = 0;
  DWORD ExStyle = 0;
  int X = 0, Y = 0, Width = 0, Height = 0;
  HWND WndParent = nullptr;
  WNDCLASSA WindowClass{};
  std::string WinClassName;
};

class TWinControl : public TControl {
public:
  using inherited = TControl;
  static void DefineProperties(vcl::TPublished<TWinControl>& p);

  explicit TWinControl(TComponent* AOwner);
  // A control without owner or parent control whose window is a child of ParentWindow.
  explicit TWinControl(HWND ParentWindow);
  ~TWinControl() override;

  // The window, made the first time it is asked for.
  HWND Handle();
  bool HandleAllocated() const { return FHandle != nullptr; }
  void HandleNeeded() { (void)Handle(); }
  HWND ParentWindow() const { return FParentWindow; }
  void SetParentWindow(HWND Value);

  int ControlCount() const { return static_cast<int>(FControls.size()); }
  TControl* Controls(int Index) const { return FControls.at(Index); }
  void InsertControl(TControl* AControl);
  void RemoveControl(TControl* AControl);

  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool Value);
  int TabOrder() const { return FTabOrder; }
  void SetTabOrder(int Value) { FTabOrder = Value; }
  bool Focused();
  bool CanFocus();
  virtual void SetFocus();
  TBrush* Brush() const { return FBrush; }

  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  TRect ClientRect() override;
  void Invalidate() override;
  void Repaint() override;
  void Update() override;
  void DefaultHandler(TMessage& Message) override;
  void Dispatch(TMessage& Message) override;
  // Lays the aligned children out again.
  void Realign();

  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;

  // The control behind one of our windows, or nullptr.
  static TWinControl* FindControl(HWND Handle);

protected:
  virtual void CreateParams(TCreateParams& Params);
  // Takes over a window class of the system ("BUTTON"): its procedure handles what we don't.
  void CreateSubClass(TCreateParams& Params, const char* ControlClassName);
  virtual void CreateWnd();
  virtual void CreateWindowHandle(const TCreateParams& Params);
  virtual void DestroyWnd();
  void CreateHandle();
  void DestroyHandle();
  void RecreateWnd();
  // Runs once the window exists: children get theirs, state goes to the window.
  virtual void InitializeWindow() {}

  void WndProc(TMessage& Message) override;
  virtual void PaintWindow(HDC DC) {}
  void PaintControls(HDC DC);
  void PaintHandler(TMessage& Message);
  virtual void KeyDown(WORD& Key, TShiftState Shift);
  virtual void KeyUp(WORD& Key, TShiftState Shift);
  virtual void KeyPress(char& Key);
  virtual void AlignControls(TRect& Rect);
  void SetText(const std::string& Value) override;
  std::string GetText() const override;
  void SetVisible(bool Value) override;
  void SetEnabled(bool Value) override;
  void ColorChanged() override;
  void FontChanged() override;
  void UpdateBoundsFromWindow();
  // Keeps a window style bit in step with a property once the window exists.
  void SetStyleBit(DWORD Bit, bool On);
  bool OwnWindowClass() const { return FDefWndProc == nullptr; }

  HWND FHandle = nullptr;
  HWND FParentWindow = nullptr;
  WNDPROC FDefWndProc = nullptr; // null: our own class, DefWindowProcA does the rest
  std::vector<TControl*> FControls;
  TBrush* FBrush;
  bool FTabStop = false;
  int FTabOrder = -1;
  HFONT FWindowFont = nullptr;

private:
  friend class TControl;
  friend LRESULT CALLBACK StdWndProc(HWND, UINT, WPARAM, LPARAM);
  void MainWndProc(TMessage& Message);
  bool RouteMouseToGraphicChild(TMessage& Message);
  bool DoKeyDown(TMessage& Message);
  bool DoKeyUp(TMessage& Message);
  bool DoKeyPress(TMessage& Message);
};

class TGraphicControl : public TControl {
public:
  using inherited = TControl;
  explicit TGraphicControl(TComponent* AOwner);
  ~TGraphicControl() override;
  TCanvas* Canvas() const { return FCanvas; }

protected:
  friend class TWinControl;
  virtual void Paint() {}
  TCanvas* FCanvas;
};

// A canvas that draws on a control's window outside painting (GetDC, released after the
// message being handled).
class TControlCanvas : public TCanvas {
public:
  explicit TControlCanvas(TWinControl* Control) : FControl(Control) {}
  ~TControlCanvas() override { FreeHandle(); }
  void FreeHandle();

protected:
  void CreateHandle() override;

private:
  TWinControl* FControl;
  HDC FDC = nullptr;
};

class TCustomControl : public TWinControl {
public:
  using inherited = TWinControl;
  explicit TCustomControl(TComponent* AOwner);
  ~TCustomControl() override;
  TCanvas* Canvas() const { return FCanvas; }

protected:
  virtual void Paint() {}
  void PaintWindow(HDC DC) override;
  void WndProc(TMessage& Message) override;
  TControlCanvas* FCanvas;

private:
  std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};

// Shift state of the keyboard and mouse buttons now, and from a message's key flags.
TShiftState KeyboardShiftState();
TShiftState MouseShiftState(WPARAM KeyFlags);
