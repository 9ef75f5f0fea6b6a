// The list box's own record and the pieces its message handlers share.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace win32::listbox {

struct Item {
  std::string text;
  LPARAM data = 0;
};

struct State {
  std::vector<Item> items;
  int selected = -1; // LB_ERR when nothing is chosen
  int caret = 0;     // the item with the focus rectangle
  int top = 0;       // first item shown
  int item_height = 13;
  HFONT font = nullptr;
  bool focused = false;
  bool tracking = false;    // the left button is down and the selection follows the mouse
  bool redraw = true;       // WM_SETREDRAW
  bool has_vscroll = false; // created with WS_VSCROLL: the bar comes and goes with the items

  int Count() const { return static_cast<int>(items.size()); }
  bool Valid(int index) const { return index >= 0 && index < Count(); }
};

inline DWORD StyleOf(HWND h) {
  return static_cast<DWORD>(GetWindowLongA(h, GWL_STYLE));
}
inline bool Notifies(HWND h) {
  return (StyleOf(h) & LBS_NOTIFY) != 0;
}

// The record of a live list box window, null once it is gone (listbox.cpp).
State* Find(HWND h);

// Changes to the record: the items, the choice, the first row shown (listbox_state.cpp).
void UpdateScrollBar(HWND h, const State& s);
void SetTop(HWND h, State& s, int top);
void EnsureVisible(HWND h, State& s, int index);
// After the items, the rows or the size changed: the top back in range, the bar redone.
void Relayout(HWND h, State& s);
// Chooses `index` (-1 for none). A change the user made is told to the parent.
void Select(HWND h, State& s, int index, bool by_user);
// The LB_* messages; nothing for any other message.
std::optional<LRESULT> HandleList(HWND h, State& s, UINT msg, WPARAM wparam, LPARAM lparam);

// Mouse, keyboard and the scroll bar (listbox_input.cpp); nothing for any other message.
std::optional<LRESULT> HandleInput(HWND h, State& s, UINT msg, WPARAM wparam, LPARAM lparam);

// Where the rows lie and how they are painted (listbox_draw.cpp).
int FontHeight(HFONT font);
int VisibleRows(HWND h, const State& s); // whole rows that fit, at least one
int ItemAt(HWND h, const State& s, int y);
RECT ItemRect(HWND h, const State& s, int index);
void Refresh(HWND h, const State& s);
void Paint(HWND h, const State& s);

} // namespace win32::listbox
