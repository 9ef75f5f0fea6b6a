// A fresh headless desktop and application for each windowed test.
#pragma once

#include <gtest/gtest.h>

#include "vcl/forms.h"
#include "win32/headless/headless.h"

class VclTest : public ::testing::Test {
protected:
  void SetUp() override {
    headless::Install();
    Application->SetTitle("Test");
  }
  void TearDown() override {
    Application->DestroyComponents();
    Application->OnException = nullptr;
  }
  static void Pump() { Application->ProcessMessages(); }

  // A control's place in its parent's client area, as the window system has it.
  static RECT PlaceInParent(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    MapWindowPoints(nullptr, GetParent(hwnd), corners, 2);
    return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  }

  // The colour a user sees at a point of a window's client area.
  static uint32_t ClientPixel(HWND hwnd, int x, int y) {
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    return headless::Screenshot().At(p.x, p.y);
  }

  // A system colour as the screen shows it (0x00RRGGBB).
  static uint32_t SysPixel(int index) {
    COLORREF c = GetSysColor(index);
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
  }

  static std::string WindowText(HWND hwnd) {
    char buffer[256] = {};
    GetWindowTextA(hwnd, buffer, sizeof buffer);
    return buffer;
  }

  static POINT ScreenPoint(TControl* control, int x, int y) {
    TPoint p = control->ClientToScreen(TPoint(x, y));
    return POINT{p.X, p.Y};
  }
};
