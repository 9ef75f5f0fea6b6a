// Controls: TControl (position, text, colour, font, mouse), TWinControl (a window made on
// demand through CreateParams -> CreateWnd, messages through a replaceable WindowProc),
// TGraphicControl (painted by its parent) and TCustomControl (its own canvas and Paint).
#pragma once

#include <memory>
#include <string>
#include <vector>
#include <windows.h>

#include "vcl/canvas.h"
#include "vcl/win_control.h"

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
