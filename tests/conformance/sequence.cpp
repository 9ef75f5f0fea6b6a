/*
 * Records the messages that named windows receive into one shared log, then checks that log
 * against a table of expected steps. Windows of the recorder class write their messages through
 * RecorderProc. Other windows are subclassed by Watch, so that WrappedProc records each message
 * and then passes it on to the procedure it replaced. Both procedures record a message only when
 * the window has a name in g_names. Matches keeps only the (window, message) pairs that its table
 * mentions, then walks the table and that filtered record side by side. RegisterRecorder and
 * ForgetWatched both clear the optional answer hook.
 */
#include "conformance/sequence.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

namespace conformance {

namespace {

// The shared record, in arrival order; tests clear it through Log() before the action they check.
std::vector<Received> g_log;
// Window to name; only windows listed here are recorded.
std::map<HWND, std::string> g_names;
// Window to the procedure Watch replaced, for WrappedProc to forward to.
std::map<HWND, WNDPROC> g_wrapped;
// Hook consulted by RecorderProc before DefWindowProcA; null means none.
Answer g_answer = nullptr;

// A window with no name is passed over silently, so an unwatched window leaves nothing in the
// record.
void Write(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  auto it = g_names.find(hwnd);
  if (it != g_names.end()) g_log.push_back({it->second, msg, wparam, lparam});
}

LRESULT CALLBACK RecorderProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  // A recorder is watched from its first message: its name is the class's until a test gives
  // it another.
  if (msg == WM_NCCREATE && !g_names.count(hwnd)) g_names[hwnd] = "new";
  // The message is logged before the hook runs, so a message the hook answers still appears in the
  // record.
  Write(hwnd, msg, wparam, lparam);
  LRESULT result = 0;
  if (g_answer && g_answer(hwnd, msg, wparam, lparam, &result)) return result;
  return DefWindowProcA(hwnd, msg, wparam, lparam);
}

LRESULT CALLBACK WrappedProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  Write(hwnd, msg, wparam, lparam);
  auto it = g_wrapped.find(hwnd);
  // A window that has no saved procedure falls back to DefWindowProcA and is not forwarded
  // anywhere.
  if (it == g_wrapped.end()) return DefWindowProcA(hwnd, msg, wparam, lparam);
  return CallWindowProcA(it->second, hwnd, msg, wparam, lparam);
}

struct Name {
  UINT msg;
  const char* text;
};
// Used only by Describe to print failures; a message missing from this list is printed in hex
// instead.
constexpr Name kNames[] = {
    {WM_CREATE, "WM_CREATE"},
    {WM_DESTROY, "WM_DESTROY"},
    {WM_MOVE, "WM_MOVE"},
    {WM_SIZE, "WM_SIZE"},
    {WM_ACTIVATE, "WM_ACTIVATE"},
    {WM_SETFOCUS, "WM_SETFOCUS"},
    {WM_KILLFOCUS, "WM_KILLFOCUS"},
    {WM_ENABLE, "WM_ENABLE"},
    {WM_SETTEXT, "WM_SETTEXT"},
    {WM_CLOSE, "WM_CLOSE"},
    {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
    {WM_ACTIVATEAPP, "WM_ACTIVATEAPP"},
    {WM_CANCELMODE, "WM_CANCELMODE"},
    {WM_MOUSEACTIVATE, "WM_MOUSEACTIVATE"},
    {WM_WINDOWPOSCHANGING, "WM_WINDOWPOSCHANGING"},
    {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"},
    {WM_NCCREATE, "WM_NCCREATE"},
    {WM_NCDESTROY, "WM_NCDESTROY"},
    {WM_NCACTIVATE, "WM_NCACTIVATE"},
    {WM_GETDLGCODE, "WM_GETDLGCODE"},
    {WM_KEYDOWN, "WM_KEYDOWN"},
    {WM_KEYUP, "WM_KEYUP"},
    {WM_CHAR, "WM_CHAR"},
    {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"},
    {WM_SYSKEYUP, "WM_SYSKEYUP"},
    {WM_SYSCHAR, "WM_SYSCHAR"},
    {WM_COMMAND, "WM_COMMAND"},
    {WM_TIMER, "WM_TIMER"},
    {WM_HSCROLL, "WM_HSCROLL"},
    {WM_VSCROLL, "WM_VSCROLL"},
    {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
    {WM_LBUTTONUP, "WM_LBUTTONUP"},
    {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"},
    {WM_PARENTNOTIFY, "WM_PARENTNOTIFY"},
    {WM_CAPTURECHANGED, "WM_CAPTURECHANGED"},
    {BM_SETSTATE, "BM_SETSTATE"},
    {BM_SETCHECK, "BM_SETCHECK"},
    {BM_CLICK, "BM_CLICK"},
    {DM_GETDEFID, "DM_GETDEFID"},
};

// The loop keeps the last entry that matches. snprintf cuts a line that runs past 160 characters
// rather than overflowing the buffer.
std::string Describe(const std::string& who, UINT msg, WPARAM wparam, LPARAM lparam) {
  const char* name = nullptr;
  for (const Name& n : kNames)
    if (n.msg == msg) name = n.text;
  char text[160];
  if (name)
    std::snprintf(text, sizeof text, "%s %s w=%#llx l=%#llx", who.c_str(), name,
                  static_cast<unsigned long long>(wparam), static_cast<unsigned long long>(lparam));
  else
    std::snprintf(text, sizeof text, "%s %#x w=%#llx l=%#llx", who.c_str(), msg,
                  static_cast<unsigned long long>(wparam), static_cast<unsigned long long>(lparam));
  return text;
}

// The window name and the message must always agree. kW, kWLow and kL each add a check and can be
// combined, and any parameter that is not named is ignored.
bool Fits(const Step& s, const Received& r) {
  if (r.who != s.who || r.msg != s.msg) return false;
  if ((s.compare & kW) && r.wparam != s.wparam) return false;
  if ((s.compare & kWLow) && LOWORD(r.wparam) != LOWORD(s.wparam)) return false;
  if ((s.compare & kL) && r.lparam != s.lparam) return false;
  return true;
}

// Walks the record and the table together; an optional row that does not fit is passed over.
bool Walk(const std::vector<Step>& table, const std::vector<Received>& seen) {
  // Cursor into seen. It only moves forward and never backtracks.
  std::size_t i = 0;
  for (const Step& s : table) {
    // The (window, message) pair of an absent row is still in the filter Matches builds, so any
    // such message stays in seen. No other row fits it, so the walk either stalls on it or ends
    // with it unconsumed, and fails either way.
    if (s.compare & kAbsent) continue;
    bool any = false;
    // Greedy matching: a kRepeated row takes every consecutive fitting message, while any other
    // row takes one. For example, two WM_WINDOWPOSCHANGING in a row against {kRepeated} move i
    // from 0 to 2.
    while (i < seen.size() && Fits(s, seen[i])) {
      ++i;
      any = true;
      if (!(s.compare & kRepeated)) break;
    }
    // An optional row that fits nothing leaves i unchanged for the next row.
    if (!any && !(s.compare & kOptional)) return false;
  }
  // Every filtered message must be used up, so extra messages after the table's last row make the
  // match fail.
  return i == seen.size();
}

} // namespace

// The class brush uses the COLOR_BTNFACE + 1 convention for a system colour. Clearing g_answer
// means a hook set by one test does not carry over to the next.
void RegisterRecorder() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = RecorderProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kRecorderClass;
  RegisterClassA(&wc); // fails harmlessly when the class is there from an earlier test
  g_answer = nullptr;
}

void Watch(HWND hwnd, const char* name) {
  // The name is always replaced, so renaming a window affects only the entries recorded after it.
  g_names[hwnd] = name;
  auto proc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hwnd, GWLP_WNDPROC));
  // Recorders already record their messages, and a window that is already wrapped would otherwise
  // store WrappedProc as its own saved procedure and forward to itself forever.
  if (proc == RecorderProc || g_wrapped.count(hwnd)) return;
  g_wrapped[hwnd] = proc;
  SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WrappedProc));
}

void ForgetWatched() {
  g_names.clear();
  g_wrapped.clear();
  g_log.clear();
  g_answer = nullptr;
}

// Returned by reference so that callers can clear it or scan it directly.
std::vector<Received>& Log() {
  return g_log;
}

void SetAnswer(Answer answer) {
  g_answer = answer;
}

::testing::AssertionResult Matches(const std::vector<Step>& table) {
  // Rows of every kind add their pair to the filter, absent and optional ones included, so those
  // messages are kept for Walk to judge.
  std::set<std::pair<std::string, UINT>> named;
  for (const Step& s : table)
    named.insert({s.who, s.msg});
  std::vector<Received> seen;
  for (const Received& r : g_log)
    if (named.count({r.who, r.msg})) seen.push_back(r);
  if (Walk(table, seen)) return ::testing::AssertionSuccess();
  // The failure text shows the table with its flags beside the filtered record, not the whole log.
  std::string text = "\n  expected:";
  for (const Step& s : table)
    text += "\n    " + Describe(s.who, s.msg, s.wparam, s.lparam) +
            ((s.compare & (kW | kWLow)) ? "" : " (w masked)") +
            ((s.compare & kL) ? "" : " (l masked)") + ((s.compare & kOptional) ? " optional" : "") +
            ((s.compare & kRepeated) ? " repeated" : "") + ((s.compare & kAbsent) ? " ABSENT" : "");
  text += "\n  received:";
  for (const Received& r : seen)
    text += "\n    " + Describe(r.who, r.msg, r.wparam, r.lparam);
  return ::testing::AssertionFailure() << text;
}

} // namespace conformance
