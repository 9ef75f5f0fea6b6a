// TRect and TPoint, the classic value types of positions and areas.
#pragma once

// The whole system header, not a part of it: many of its names (TextOut, DrawText, MessageBox)
// are macros for their ANSI forms, and every unit must see the same ones, or a method of that
// name would be declared under one name and defined under another.
#include <windows.h>

struct TPoint {
  int X = 0;
  int Y = 0;
  constexpr TPoint() = default;
  constexpr TPoint(int x, int y) : X(x), Y(y) {}
  constexpr bool operator==(const TPoint&) const = default;
  operator POINT() const { return POINT{X, Y}; }
};

struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  constexpr TRect() = default;
  constexpr TRect(int l, int t, int r, int b) : Left(l), Top(t), Right(r), Bottom(b) {}
  constexpr TRect(const RECT& r) : Left(r.left), Top(r.top), Right(r.right), Bottom(r.bottom) {}
  constexpr int Width() const { return Right - Left; }
  constexpr int Height() const { return Bottom - Top; }
  constexpr bool operator==(const TRect&) const = default;
  operator RECT() const { return RECT{Left, Top, Right, Bottom}; }
};

constexpr TRect Rect(int Left, int Top, int Right, int Bottom) {
  return TRect(Left, Top, Right, Bottom);
}
constexpr TPoint Point(int X, int Y) {
  return TPoint(X, Y);
}
