// Typed text through the display's input method: composed characters, a keyboard layout
// switched while we run, and keys of windows that take no text left as they were.
#include "x11_fixture.h" // first: Xlib's macros must not meet GoogleTest's names

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/keysym.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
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

// An input method server of its own on the test's display, watched through a connection of
// its own (the test's may be closed and opened again meanwhile); the server takes no C.UTF-8,
// so the test makes en_US.UTF-8 in a folder of its own.
class InputMethodServer {
public:
  explicit InputMethodServer(const std::string& display)
      : dpy_(XOpenDisplay(display.c_str())), locales_(std::filesystem::temp_directory_path() /
                            ("xim-locales-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(locales_);
    if (!dpy_) return;
    std::string command = "localedef -i en_US -f UTF-8 " + (locales_ / "en_US.UTF-8").string();
    if (std::system(command.c_str()) != 0) return;
    // A server announces itself in the root window's list last, when it is ready; the entry
    // of one that was killed stays behind.
    XDeleteProperty(dpy_, DefaultRootWindow(dpy_), XInternAtom(dpy_, "XIM_SERVERS", False));
    pid_ = fork();
    if (pid_ == 0) {
      int null = open("/dev/null", O_WRONLY);
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
      setenv("DISPLAY", display.c_str(), 1);
      execlp("uim-xim", "uim-xim", "--engine=direct", static_cast<char*>(nullptr));
      _exit(127);
    }
    for (int i = 0; i < 100 && !running_; ++i) {
      running_ = Announced();
      if (!running_) usleep(50000);
    }
  }
  ~InputMethodServer() {
    Stop();
    if (dpy_) XCloseDisplay(dpy_);
    std::error_code ignored;
    std::filesystem::remove_all(locales_, ignored);
  }
  bool running() const { return running_; }
  std::string locales() const { return locales_.string(); }
  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    running_ = false;
    // Gone for the X server too: it has dropped the server's connection.
    Atom name = XInternAtom(dpy_, "@server=uim", False);
    for (int i = 0; i < 100 && XGetSelectionOwner(dpy_, name) != None; ++i)
      usleep(20000);
  }

private:
  bool Announced() {
    Atom servers = XInternAtom(dpy_, "XIM_SERVERS", False), type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(dpy_, DefaultRootWindow(dpy_), servers, 0, 64, False, XA_ATOM, &type,
                       &format, &count, &after, &data);
    bool found = false;
    Atom ours = XInternAtom(dpy_, "@server=uim", False);
    for (unsigned long i = 0; data && format == 32 && i < count; ++i)
      found = found || reinterpret_cast<Atom*>(data)[i] == ours;
    if (data) XFree(data);
    return found;
  }

  Display* dpy_;
  std::filesystem::path locales_;
  pid_t pid_ = -1;
  bool running_ = false;
};

TEST_F(TypedText, KeysKeepArrivingWhenTheInputMethodServerGoesAway) {
  if (std::system("command -v uim-xim >/dev/null") != 0)
    GTEST_SKIP() << "uim-xim (an input method server) is not installed";
  InputMethodServer server(display());
  ASSERT_TRUE(server.running());
  ScopedEnv locales("LOCPATH", server.locales().c_str());
  ScopedEnv modifiers("XMODIFIERS", "@im=uim");
  Reconnect("en_US.UTF-8");
  ASSERT_TRUE(backend_->HasInputMethod());
  HWND h = MakeWindow(WS_POPUP | WS_VISIBLE, {10, 10, 210, 110}, "", nullptr, kTextClass);
  PumpIdle();
  EXPECT_EQ(Type(h, {XK_a, XK_Cyrillic_ya}).chars, "a\xFF");
  // Whether Xlib composes the next keys itself or leaves them to us, they keep arriving.
  server.Stop();
  EXPECT_EQ(Type(h, {XK_b, XK_Cyrillic_ya}).chars, "b\xFF");
  EXPECT_EQ(Type(h, {XK_c}).chars, "c");
}

} // namespace
} // namespace x11test
