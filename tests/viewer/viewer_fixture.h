// A viewer on a shown form of the headless desktop, with its state in view for the tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "viewer/ansiview.h"
#include "win32/headless/headless.h"

// The real viewer; only its fields are made visible.
class TViewProbe : public TAnsiView {
public:
  using inherited = TAnsiView;
  explicit TViewProbe(TComponent* AOwner) : TAnsiView(AOwner) {}
  using TAnsiView::DoLinkClick;
  using TAnsiView::DrawAnsiLine;
  using TAnsiView::FBackgroundStyle;
  using TAnsiView::FBold;
  using TAnsiView::FCanvas;
  using TAnsiView::FCharWidth;
  using TAnsiView::FCurBackColor;
  using TAnsiView::FCurTextColor;
  using TAnsiView::FHasSelection;
  using TAnsiView::FHScrollMax;
  using TAnsiView::FLastEraseHeight;
  using TAnsiView::FLastEraseWidth;
  using TAnsiView::FLeftCol;
  using TAnsiView::FLineHeight;
  using TAnsiView::FMaxLineLength;
  using TAnsiView::FPageCols;
  using TAnsiView::FPageLines;
  using TAnsiView::FPrevSelEndLine;
  using TAnsiView::FSelecting;
  using TAnsiView::FSelEndCol;
  using TAnsiView::FSelEndLine;
  using TAnsiView::FSelStartCol;
  using TAnsiView::FSelStartLine;
  using TAnsiView::FTopLine;
  using TAnsiView::FVisibleLines;
  using TAnsiView::FVScrollMax;

  // The lines drawn again over what the screen shows, as a drag does, and shown at once.
  void PaintLinesOnScreen() {
    PaintLines();
    FCanvas->FreeHandle();
  }
  // The canvas's drawing outside painting, shown at once.
  void ShowCanvas() { FCanvas->FreeHandle(); }
};

class ViewerTest : public ::testing::Test {
protected:
  void SetUp() override {
    headless::Install();
    form = new TForm(Application);
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, 800, 600);
    view = new TViewProbe(form);
    view->SetParent(form);
    form->Show();
    Pump();
  }
  void TearDown() override {
    Application->DestroyComponents();
    Application->OnHelp = nullptr;
  }
  // The program's own loop, so that keys pass the form's dialog keyboard first.
  static void Pump() { Application->ProcessMessages(); }

  // A face and size whose cell is 6 x 16 pixels here.
  void UseSixBySixteenFont() {
    TFont font;
    font.SetName("MS Sans Serif");
    font.SetHeight(16);
    view->SetFont(&font);
    ASSERT_EQ(view->FCharWidth, 6);
    ASSERT_EQ(view->FLineHeight, 16);
  }
  // Sizes the view so that its client area holds exactly cols x rows cells: no bars.
  void SetClientCells(int cols, int rows) {
    view->SetHideScrollBars(true);
    view->SetBounds(view->Left(), view->Top(), cols * view->FCharWidth, rows * view->FLineHeight);
  }
  void SetLines(const std::vector<std::string>& lines) {
    TStringList list;
    for (const std::string& s : lines)
      list.Add(s);
    view->SetLines(&list);
  }
  void SetLineCount(int count, int length = 10, char fill = 'x') {
    SetLines(std::vector<std::string>(static_cast<size_t>(count), std::string(length, fill)));
  }

  // What the view's client area shows, pixel by pixel (0x00RRGGBB).
  headless::Image ClientPixels() {
    headless::Image window = headless::WindowPixels(form->Handle());
    RECT frame{};
    GetWindowRect(form->Handle(), &frame);
    POINT origin{0, 0};
    ClientToScreen(view->Handle(), &origin);
    headless::Image out;
    out.width = view->ClientWidth();
    out.height = view->ClientHeight();
    for (int y = 0; y < out.height; ++y)
      for (int x = 0; x < out.width; ++x)
        out.pixels.push_back(window.At(origin.x - frame.left + x, origin.y - frame.top + y));
    return out;
  }

  TForm* form = nullptr;
  TViewProbe* view = nullptr;
};
