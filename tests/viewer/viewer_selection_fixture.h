// A viewer with a 6 x 16 cell, 20 x 10 cells in size with room around it, and the mouse and
// keys that select and copy.
#pragma once

#include "viewer_fixture.h"

class ViewerSelection : public ViewerTest {
protected:
  void SetUp() override {
    ViewerTest::SetUp();
    UseSixBySixteenFont();
    // Room above and left of the view, where a held mouse may go.
    view->SetBounds(100, 100, 0, 0);
    SetClientCells(20, 10);
    view->SetFocus();
  }

  // A client point in screen coordinates.
  POINT Screen(int x, int y) {
    POINT p{x, y};
    ClientToScreen(view->Handle(), &p);
    return p;
  }
  // The middle of a cell of the unscrolled view; lines from 0, columns from 1.
  POINT Cell(int line, int col) { return Screen((col - 1) * 6 + 3, line * 16 + 8); }

  void Press(POINT p, int button = 0) {
    headless::MouseMove(p);
    headless::MouseDown(p, button);
    Pump();
  }
  void MoveTo(POINT p) {
    headless::MouseMove(p);
    Pump();
  }
  void Release(POINT p, int button = 0) {
    headless::MouseUp(p, button);
    Pump();
  }
  void Drag(POINT from, POINT to, int button = 0) {
    Press(from, button);
    MoveTo(to);
    Release(to, button);
  }
  void Ctrl(char key) {
    headless::PressKeyWith(VK_CONTROL, static_cast<UINT>(key));
    Pump();
  }
  void Escape() {
    headless::PressKey(VK_ESCAPE, 27);
    Pump();
  }
};
