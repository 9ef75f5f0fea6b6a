// The record a standard control keeps for each of its windows, from WM_NCCREATE to
// WM_NCDESTROY.
#pragma once

#include <windows.h>

#include <memory>
#include <unordered_map>

namespace win32 {

template <typename T> class ControlStates {
public:
  T* Find(HWND h) {
    auto it = map_.find(h);
    return it == map_.end() ? nullptr : it->second.get();
  }
  T& Create(HWND h) {
    auto& slot = map_[h];
    slot = std::make_unique<T>();
    return *slot;
  }
  void Drop(HWND h) { map_.erase(h); }

  // Hands a message to `handle` with the window's record, which lives from WM_NCCREATE to
  // WM_NCDESTROY; outside that span the default procedure answers.
  template <typename Handler>
  LRESULT Route(HWND h, UINT msg, WPARAM wparam, LPARAM lparam, Handler handle) {
    if (msg == WM_NCCREATE) Create(h);
    T* s = Find(h);
    if (!s) return DefWindowProcA(h, msg, wparam, lparam);
    if (msg == WM_NCDESTROY) {
      Drop(h);
      return DefWindowProcA(h, msg, wparam, lparam);
    }
    return handle(h, *s, msg, wparam, lparam);
  }
  // The same with handlers asked in turn: each but the last may leave the message to the next
  // by answering std::nullopt.
  template <typename First, typename Second, typename... Rest>
  LRESULT Route(HWND h, UINT msg, WPARAM wparam, LPARAM lparam, First first, Second second,
                Rest... rest) {
    return Route(h, msg, wparam, lparam, [&](HWND hh, T& s, UINT m, WPARAM w, LPARAM l) {
      return Ask(hh, s, m, w, l, first, second, rest...);
    });
  }

private:
  template <typename Last> static LRESULT Ask(HWND h, T& s, UINT m, WPARAM w, LPARAM l, Last last) {
    return last(h, s, m, w, l);
  }
  template <typename First, typename... Rest>
  static LRESULT Ask(HWND h, T& s, UINT m, WPARAM w, LPARAM l, First first, Rest... rest) {
    if (auto r = first(h, s, m, w, l)) return *r;
    return Ask(h, s, m, w, l, rest...);
  }

  std::unordered_map<HWND, std::unique_ptr<T>> map_;
};

} // namespace win32
