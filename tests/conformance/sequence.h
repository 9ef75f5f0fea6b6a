// Message-sequence tables: windows that write down what their procedure receives, in order,
// and a table to hold the record against. A table names the messages it is about; every other
// message is left out of the comparison, since one implementation may send WM_GETMINMAXINFO,
// WM_NCCALCSIZE, WM_GETICON or input-method messages where another does not.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace conformance {

struct Received {
  std::string who;
  UINT msg;
  WPARAM wparam;
  LPARAM lparam;
};

// What a row compares beyond the message and the window; parameters not named are masked.
enum Compare : unsigned {
  kMsg = 0,
  kW = 1,         // wParam exactly
  kL = 2,         // lParam exactly
  kWLow = 4,      // LOWORD(wParam): the id of a WM_COMMAND, say, and not its code
  kOptional = 8,  // may be absent
  kRepeated = 16, // one or more (zero or more with kOptional)
  kAbsent = 32,   // watched, and none may come here
};

struct Step {
  const char* who;
  UINT msg;
  unsigned compare = kMsg;
  WPARAM wparam = 0;
  LPARAM lparam = 0;
};

inline constexpr const char* kRecorderClass = "ConformRecorder";
void RegisterRecorder();

// Gives a window a name in the record and, unless it is a recorder, wraps its procedure so
// that its messages are written down too.
void Watch(HWND hwnd, const char* name);
void ForgetWatched();
std::vector<Received>& Log();

// The record since the last Log().clear(), against the table; messages the table does not
// name, and windows not watched, are not compared.
::testing::AssertionResult Matches(const std::vector<Step>& table);

// Answers a recorder gives instead of DefWindowProc's, for a test that needs them.
using Answer = bool (*)(HWND, UINT, WPARAM, LPARAM, LRESULT*);
void SetAnswer(Answer answer);

} // namespace conformance
