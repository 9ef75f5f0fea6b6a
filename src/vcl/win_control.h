// TWinControl: a control with a window of its own, made on demand (CreateParams -> CreateWnd)
// and fed its messages through a replaceable WindowProc; the parent of other controls.
#pragma once

#include <string>
#include <vector>
#include <windows.h>

#include "vcl/control.h"

// The program's own module: the library registers its window classes under it.
inline HINSTANCE HInstance() {
  return GetModuleHandleA(nullptr);
}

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

  // What a screen reader is told of this control beyond its window: by default its windowless
  // children (labels) and the controls chosen as its label and description.
  virtual void GetAccessibleInfo(TAccessibleInfo& Info);
  // The label may be a control with no window (a TLabel): its text is then the name.
  void SetAccessibleLabel(TControl* Value) { FAccessibleLabel = Value; }
  void SetAccessibleDescription(TWinControl* Value) { FAccessibleDescription = Value; }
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
  void UpdateBoundsFromWindow();
  // Keeps a window style bit in step with a property once the window exists.
  void SetStyleBit(DWORD Bit, bool On);
  // False for a control over a system class (CreateSubClass).
  bool HasOwnWindowClass() const { return FDefWndProc == nullptr; }

  HWND FHandle = nullptr;
  HWND FParentWindow = nullptr;
  WNDPROC FDefWndProc = nullptr; // null: our own class, DefWindowProcA does the rest
  std::vector<TControl*> FControls;
  TControl* FAccessibleLabel = nullptr;
  TWinControl* FAccessibleDescription = nullptr;
  TBrush* FBrush;
  bool FTabStop = false;
  int FTabOrder = -1;

private:
  friend class TControl;
  friend LRESULT CALLBACK StdWndProc(HWND, UINT, WPARAM, LPARAM);
  void MainWndProc(TMessage& Message);
  bool RouteMouseToGraphicChild(TMessage& Message);
  bool DoKeyDown(TMessage& Message);
  bool DoKeyUp(TMessage& Message);
  bool DoKeyPress(TMessage& Message);
  void CMFontChanged(TMessage& Message);
};
