// TControl: position, text, colour, font and mouse of every control, whether it has a window
// of its own (TWinControl) or is painted by its parent (TGraphicControl).
#pragma once

#include <string>

#include "vcl/component.h"
#include "vcl/control_messages.h"
#include "vcl/events.h"
#include "vcl/graphics.h"
#include "vcl/types.h"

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
  // Published for form data; never raised (see events.h).
  TDragDropEvent OnDragDrop;
  TDragOverEvent OnDragOver;
  TStartDragEvent OnStartDrag;
  TEndDragEvent OnEndDrag;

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

private:
  friend class TWinControl;
  // The font object's change notice. Descendants hear it as CM_FONTCHANGED, so that a method
  // of theirs with this name (a control with a font object of its own) does not replace it.
  void FontChanged();
  // A graphic control holding the mouse through its parent's window.
  static inline TControl* FCaptureControl = nullptr;
};

// Shift state of the keyboard and mouse buttons now, and from a message's key flags.
TShiftState KeyboardShiftState();
TShiftState MouseShiftState(WPARAM KeyFlags);
