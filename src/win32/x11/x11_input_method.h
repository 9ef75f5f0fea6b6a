// The display's input method: composes typed text (Compose sequences, dead keys, an input
// method server) for a window while a control that takes text has the keyboard focus there.
// It is open only under a UTF-8 locale; without it every key goes the plain keysym way. It is
// opened when first needed (reading the locale's Compose table takes a while), so a window
// that never takes text never waits for it.
#pragma once

#include <X11/Xlib.h>

#include <map>
#include <string>

namespace win32::x11 {

// What the input method made of one key press.
struct ComposedKey {
  enum class Kind { kNothing, kKey, kText };
  Kind kind = Kind::kNothing;
  KeySym keysym = NoSymbol; // kKey: the key's symbol
  std::string utf8;         // kKey (may be empty) and kText: the characters typed
};

class InputMethod {
public:
  // Takes the character type of the user's locale (LC_CTYPE alone); the input method opens
  // when that locale is UTF-8 and Xlib supports it, once a control first takes text or
  // IsOpen asks. `window_mask` is the event mask our windows select, to which a context adds
  // what its input method needs.
  InputMethod(Display* dpy, long window_mask);
  ~InputMethod();
  InputMethod(const InputMethod&) = delete;
  InputMethod& operator=(const InputMethod&) = delete;

  bool IsOpen() {
    Open();
    return im_ != nullptr;
  }
  // A control that takes text in window w gains (on) or loses the focus.
  void SetTextInput(::Window w, bool on);
  // The window is going away.
  void Forget(::Window w);
  // Whether key presses in w go through the input method now.
  bool Composes(::Window w) const;
  // Looks up a key press in w (Composes(w) must hold).
  ComposedKey Lookup(XKeyEvent& ev);

private:
  struct Context {
    XIC ic = nullptr;
    bool focused = false;
  };

  XPointer Self() { return reinterpret_cast<XPointer>(this); }
  void Open();
  void WatchForLoss();
  void WaitForServer();
  void Attach(::Window w, Context& c);
  static void Destroyed(XIM im, XPointer self, XPointer);
  static void Instantiated(Display* dpy, XPointer self, XPointer);

  Display* dpy_;
  long window_mask_;
  std::string saved_locale_; // LC_CTYPE before ours, put back when we close
  bool locale_taken_ = false;
  bool opened_ = false; // tried to open, or waiting for a server to appear
  XIM im_ = nullptr;
  std::map<::Window, Context> contexts_;
};

} // namespace win32::x11
