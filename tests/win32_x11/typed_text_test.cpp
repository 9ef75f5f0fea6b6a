// Typed text through the display's input method: composed characters, a keyboard layout
// switched while we run, and keys of windows that take no text left as they were.
#include "x11_fixture.h" // first: Xlib's macros must not meet GoogleTest's names

#include <X11/XKBlib.h>
#include <X11/keysym.h>

#include <cstdlib>
#include <string>

#include "fake_keys.h"
#include "support/scoped_env.h"

namespace x11test {
namespace {

constexpr const char* kTextClass = "X11TextTaker";

// A window that takes typed text, as an edit box does: the input method composes for it
// while it has the focus.
LRESULT CALLBACK TextTakerProc(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_SETFOCUS || msg == WM_KILLFOCUS)
    win32::SetTextInput(win32::FromHandle(h), msg == WM_SETFOCUS);
  return TestWindows::Proc(h, msg, wparam, lparam);
}

// What a window heard of a run of keys: its key codes and its characters.
struct Heard {
  std::vector<WPARAM> keys;
  std::string chars;
  bool operator==(const Heard&) const = default;
};

void PrintTo(const Heard& heard, std::ostream* os) {
  *os << "keys {";
  for (WPARAM k : heard.keys)
    *os << " 0x" << std::hex << k;
  *os << " } chars {";
  for (unsigned char c : heard.chars)
    *os << " 0x" << std::hex << static_cast<int>(c);
  *os << " }";
}

class TypedText : public X11Test {
protected:
  void SetUp() override {
    X11Test::SetUp();
    if (!IsSkipped() && !HasFatalFailure()) RegisterTextClass();
  }

  void RegisterTextClass() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = TextTakerProc;
    wc.lpszClassName = kTextClass;
    RegisterClassA(&wc);
  }

  // A new connection whose character type is that of `locale`.
  void Reconnect(const char* locale) {
    ScopedEnv ctype("LC_CTYPE", locale);
    XCloseDisplay(other_);
    other_ = nullptr;
    Connect(display());
    RegisterTextClass();
  }

  HWND Child(HWND parent, const char* cls, int x) {
    return CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE, x, 0, 50, 50, parent, nullptr,
                           nullptr, nullptr);
  }

  // Taps the keys and then Return, which marks the end: what h heard before it.
  Heard Type(HWND h, std::initializer_list<KeySym> keys) {
    TestWindows::Log().clear();
    TapKeys(other_, keys);
    TapKeys(other_, {XK_Return});
    bool ended = PumpUntil([&] {
      auto chars = TestWindows::WParams(h, WM_CHAR);
      return !chars.empty() && chars.back() == '\r';
    });
    EXPECT_TRUE(ended) << "the end mark never arrived";
    Heard heard;
    heard.keys = TestWindows::WParams(h, WM_KEYDOWN);
    for (WPARAM c : TestWindows::WParams(h, WM_CHAR))
      heard.chars += static_cast<char>(c);
    if (ended) {
      heard.keys.pop_back();
      heard.chars.pop_back();
    }
    return heard;
  }

  // The input method is Xlib's own, with its table of Compose sequences for the locale.
  ScopedEnv all_{"LC_ALL", nullptr};
  ScopedEnv ctype_{"LC_CTYPE", "C.UTF-8"};
  ScopedEnv modifiers_{"XMODIFIERS", nullptr};
};

TEST_F(TypedText, ComposedCharactersArriveInTheCodePageOrAsQuestionMarks) {
  ASSERT_TRUE(backend_->HasInputMethod());
  HWND h = MakeWindow(WS_POPUP | WS_VISIBLE, {10, 10, 210, 110}, "", nullptr, kTextClass);
  PumpIdle();
  ASSERT_EQ(GetFocus(), h);
  struct Case {
    std::initializer_list<KeySym> keys;
    std::string chars;
  } cases[] = {
      {{XK_Multi_key, XK_less, XK_less}, "\xAB"},             // «
      {{XK_Multi_key, XK_minus, XK_minus, XK_minus}, "\x97"}, // em dash
      {{XK_Multi_key, XK_asciicircum, XK_e}, "?"},            // ê: the code page lacks it
      {{XK_dead_acute, XK_e}, "?"},                           // é
      {{XK_ecircumflex}, "?"},                                // a key of its own
      {{XK_a, XK_Cyrillic_ya}, "a\xFF"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Type(h, c.keys).chars, c.chars)
        << "after " << c.keys.size() << " keys to " << static_cast<int>(c.chars[0] & 0xFF);
}

// A window that takes no text hears every key as it did before there was an input method,
// also when the focus has just left one that does.
TEST_F(TypedText, KeysOfAWindowThatTakesNoTextAreReadAsBefore) {
  std::initializer_list<KeySym> keys = {XK_Multi_key, XK_less, XK_less, XK_a, XK_ecircumflex};
  auto heard_by_plain_window = [&] {
    HWND parent = MakeWindow(WS_POPUP | WS_VISIBLE, {10, 10, 210, 110});
    HWND text = Child(parent, kTextClass, 0);
    HWND plain = Child(parent, TestWindows::kClass, 60);
    PumpIdle();
    SetFocus(text);
    Heard composed = Type(text, keys);
    EXPECT_EQ(composed.chars, backend_->HasInputMethod() ? "\xAB"
                                                           "a?"
                                                         : "<<a");
    SetFocus(plain);
    return Type(plain, keys);
  };
  Heard with_method = heard_by_plain_window();
  Reconnect("C");
  ASSERT_FALSE(backend_->HasInputMethod());
  Heard without = heard_by_plain_window();
  EXPECT_EQ(with_method, without);
  EXPECT_EQ(without.chars, "<<a");
}

// Loads a keymap of Latin and Russian groups and locks the Russian one, as a desktop's layout
// switch does; puts the plain Latin keymap back at the end.
class RussianLayout {
public:
  RussianLayout(Display* dpy, const std::string& display) : dpy_(dpy), display_(display) {
    loaded_ = Run("us,ru") && XkbLockGroup(dpy_, XkbUseCoreKbd, 1);
    XSync(dpy_, False);
  }
  ~RussianLayout() {
    XkbLockGroup(dpy_, XkbUseCoreKbd, 0);
    XSync(dpy_, False);
    Run("us");
  }
  bool loaded() const { return loaded_; }

private:
  bool Run(const char* layouts) {
    std::string command = "setxkbmap -display " + display_ + " -layout " + layouts;
    return std::system(command.c_str()) == 0;
  }
  Display* dpy_;
  std::string display_;
  bool loaded_ = false;
};

TEST_F(TypedText, ARussianLayoutSwitchedToTypesCyrillic) {
  ASSERT_TRUE(backend_->HasInputMethod());
  HWND parent = MakeWindow(WS_POPUP | WS_VISIBLE, {10, 10, 210, 110});
  HWND text = Child(parent, kTextClass, 0);
  HWND plain = Child(parent, TestWindows::kClass, 60);
  PumpIdle();
  RussianLayout russian(other_, display());
  ASSERT_TRUE(russian.loaded()) << "setxkbmap (x11-xkb-utils) is needed";
  // привет, on the keys that carry Latin letters in the first group, which name the keys.
  Heard expected{{'G', 'H', 'B', 'D', 'T', 'N'}, "\xEF\xF0\xE8\xE2\xE5\xF2"};
  for (HWND h : {text, plain}) {
    SetFocus(h);
    EXPECT_EQ(Type(h, {XK_g, XK_h, XK_b, XK_d, XK_t, XK_n}), expected)
        << (h == text ? "through the input method" : "by key symbols");
  }
}

} // namespace
} // namespace x11test
