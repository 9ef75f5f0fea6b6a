// A window class that writes down every message it gets, for message-order tables.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "win32/headless/headless.h"

namespace test {

struct Received {
  HWND hwnd;
  UINT msg;
  WPARAM wparam;
  LPARAM lparam;
};

// Messages worth comparing in order tables; the rest (activation chatter) is left out.
std::vector<UINT> MessagesOf(HWND hwnd, const std::vector<UINT>& only = {});

class Recorder {
public:
  static Recorder& Get();
  std::vector<Received> log;
  // A test may answer some messages itself; returning true means handled with *result.
  std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)> handler;
  void Clear() { log.clear(); }
};

inline constexpr const char* kRecorderClass = "TestRecorder";
LRESULT CALLBACK RecorderProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

// Installs a fresh headless desktop and registers the recorder class once.
void FreshDesktop(int width = 1024, int height = 768);

HWND MakeTop(DWORD style, RECT r, const char* title = "Top", DWORD ex_style = 0);
HWND MakeChild(HWND parent, DWORD style, RECT r, int id = 0, const char* text = "",
               DWORD ex_style = 0);

} // namespace test
