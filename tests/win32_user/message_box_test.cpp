// MessageBoxA: answered by the test hook, or shown as a real modal window that keys close.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "control_helpers.h"
#include "win32/user/message_box_hook.h"

using test::Recorder;

namespace {

// The helper posts this message to itself before MessageBoxA. The box's own message loop
// dispatches it, and that runs `inside` while the box exists.
constexpr UINT kInside = WM_APP + 3;
constexpr const char* kCaption = "Box";

class MessageBoxes : public ::testing::Test {
protected:
  // The helper is never made visible. Its handler finds the box by the dialog class and kCaption,
  // and UpdateWindow paints the box so pixel counts see drawn content.
  void SetUp() override {
    test::FreshDesktop();
    helper = test::MakeTop(WS_POPUP, {0, 0, 10, 10}, "helper");
    Recorder::Get().handler = [this](HWND h, UINT msg, WPARAM, LPARAM, LRESULT*) {
      if (h != helper || msg != kInside) return false;
      HWND box = FindWindowA("#32770", kCaption);
      UpdateWindow(box);
      if (inside) inside(box);
      return true;
    };
  }
  // Shows a real box; `during` runs inside the box's own loop, before any queued input.
  int Show(HWND owner, const char* text, UINT type, std::function<void(HWND)> during = {}) {
    // Passing an empty hook makes MessageBoxA create a real window instead of answering at once.
    win32::SetMessageBoxHook({});
    inside = std::move(during);
    PostMessageA(helper, kInside, 0, 0);
    return MessageBoxA(owner, text, kCaption, type);
  }
  HWND helper;
  std::function<void(HWND)> inside;
};

TEST_F(MessageBoxes, HookAnswersAndRecordsWithoutShowingAWindow) {
  // With the hook answering, no box is created. `inside` still runs once the queue is pumped, but
  // FindWindowA returns nullptr, so shown stays false.
  headless::AnswerMessageBoxes(IDNO);
  bool shown = false;
  inside = [&](HWND box) { shown = box != nullptr; };
  PostMessageA(helper, kInside, 0, 0);
  EXPECT_EQ(MessageBoxA(helper, "Delete?", "Question", MB_YESNO | MB_ICONQUESTION), IDNO);
  ASSERT_EQ(headless::MessageBoxes().size(), 1u);
  const auto& r = headless::MessageBoxes()[0];
  EXPECT_EQ(r.owner, helper);
  EXPECT_EQ(r.caption, "Question");
  EXPECT_EQ(r.text, "Delete?");
  EXPECT_EQ(r.type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
  headless::PumpMessages();
  EXPECT_FALSE(shown);
}

TEST_F(MessageBoxes, KeysCloseARealBoxWithTheirAnswer) {
  struct Case {
    const char* name;
    UINT type;
    std::function<void()> keys;
    int answer;
  } cases[] = {
      {"Enter on OK", MB_OK, [] { headless::PressKey(VK_RETURN, '\r'); }, IDOK},
      {"Space on OK", MB_OK, [] { headless::PressKey(VK_SPACE, ' '); }, IDOK},
      {"Escape with only OK", MB_OK, [] { headless::PressKey(VK_ESCAPE, 0x1B); }, IDOK},
      {"Escape means Cancel", MB_OKCANCEL, [] { headless::PressKey(VK_ESCAPE, 0x1B); }, IDCANCEL},
      {"Enter on the second default", MB_OKCANCEL | MB_DEFBUTTON2,
       [] { headless::PressKey(VK_RETURN, '\r'); }, IDCANCEL},
      {"Tab then Enter", MB_OKCANCEL,
       [] {
         headless::PressKey(VK_TAB, '\t');
         headless::PressKey(VK_RETURN, '\r');
       },
       IDCANCEL},
      {"Escape ignored without Cancel, then the accelerator", MB_YESNO,
       [] {
         headless::PressKey(VK_ESCAPE, 0x1B);
         headless::PressKey('N', 'n');
       },
       IDNO},
  };
  for (const Case& c : cases) {
    // The keys are queued before Show. Per Show's contract they are read only after `inside` has
    // run, and they close the box with the expected answer.
    c.keys();
    EXPECT_EQ(Show(nullptr, "Go on?", c.type), c.answer) << c.name;
    // Once MessageBoxA returns, no box with this caption may remain.
    EXPECT_EQ(FindWindowA("#32770", kCaption), nullptr) << c.name;
  }
}

TEST_F(MessageBoxes, OwnerIsDisabledWhileTheBoxShowsAndGetsItsFocusBack) {
  HWND owner = test::MakeTop(WS_POPUP | WS_CAPTION | WS_VISIBLE, {100, 100, 500, 400}, "Owner");
  HWND button =
      test::MakeControl(owner, "Button", "Go", BS_PUSHBUTTON | WS_TABSTOP, {10, 10, 85, 33}, 5);
  SetFocus(button);
  headless::PumpMessages();
  bool checked = false;
  // This Enter is queued now and closes the box only after the checks inside have run.
  headless::PressKey(VK_RETURN, '\r');
  int answer = Show(button, "Saved.", MB_OK | MB_ICONINFORMATION, [&](HWND box) {
    ASSERT_NE(box, nullptr);
    checked = true;
    EXPECT_FALSE(IsWindowEnabled(owner));
    // The button was passed as owner, but the box is owned by the button's top-level window.
    EXPECT_EQ(GetWindow(box, GW_OWNER), owner); // the top-level window of the control
    EXPECT_EQ(GetActiveWindow(), box);
    EXPECT_EQ(GetParent(GetFocus()), box);
    char text[16];
    GetWindowTextA(GetFocus(), text, sizeof text);
    EXPECT_STREQ(text, "OK");
    // Centred on its owner.
    RECT o, b;
    GetWindowRect(owner, &o);
    GetWindowRect(box, &b);
    // Centred on the owner, with one pixel of rounding allowed.
    EXPECT_NEAR((b.left + b.right) / 2, (o.left + o.right) / 2, 1);
    EXPECT_NEAR((b.top + b.bottom) / 2, (o.top + o.bottom) / 2, 1);
  });
  EXPECT_EQ(answer, IDOK);
  EXPECT_TRUE(checked);
  // After the box closes, the owner is enabled, active and focused on the same button again.
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(GetActiveWindow(), owner);
  EXPECT_EQ(GetFocus(), button);
}

TEST_F(MessageBoxes, WithoutOwnerCentredOnScreenAndLongTextWraps) {
  RECT short_box{}, long_box{};
  // Each box's rectangle is recorded, and Enter is then queued to close it.
  auto grab = [](RECT* r) {
    return [r](HWND box) {
      GetWindowRect(box, r);
      headless::PressKey(VK_RETURN, '\r');
    };
  };
  Show(nullptr, "Short.", MB_OK, grab(&short_box));
  std::string text;
  for (int i = 0; i < 60; ++i)
    text += "word ";
  Show(nullptr, text.c_str(), MB_OK, grab(&long_box));
  // With no owner, the box is centred on the screen.
  EXPECT_NEAR((short_box.left + short_box.right) / 2, 512, 1);
  EXPECT_NEAR((short_box.top + short_box.bottom) / 2, 384, 1);
  // The long text is 60 × "word ", or 300 characters. It must wrap to at most 5/8 of the screen
  // width plus 20, and make the box more than 20 pixels taller than the short one.
  EXPECT_LE(long_box.right - long_box.left, 1024 * 5 / 8 + 20); // wrapped, not one long line
  EXPECT_GT(long_box.bottom - long_box.top, short_box.bottom - short_box.top + 20);
}

TEST_F(MessageBoxes, IconsAreDrawnInTheirColours) {
  auto red = [](uint32_t p) { return p == 0xFF0000; };
  auto yellow = [](uint32_t p) { return p == 0xFFFF00; };
  auto blue = [](uint32_t p) { return p == 0x0000FF; };
  struct {
    UINT type;
    std::function<bool(uint32_t)> colour;
  } cases[] = {{MB_ICONERROR, red}, {MB_ICONWARNING, yellow}, {MB_ICONINFORMATION, blue}};
  for (auto& c : cases) {
    int own = -1, others = -1;
    Show(nullptr, "Look.", MB_OK | c.type, [&](HWND box) {
      // The icon must show many pixels of its own colour and none of the other two pure colours.
      RECT icon{11, 11, 43, 43}; // client coordinates of the 32 x 32 icon
      own = test::CountPixels(box, icon, c.colour);
      others = test::CountPixels(
          box, icon, [&](uint32_t p) { return (red(p) || yellow(p) || blue(p)) && !c.colour(p); });
      headless::PressKey(VK_RETURN, '\r');
    });
    EXPECT_GT(own, 150) << c.type;
    EXPECT_EQ(others, 0) << c.type;
  }
  int coloured = -1;
  // A box without an icon type has no pure red or blue pixels in the icon area.
  Show(nullptr, "Plain.", MB_OK, [&](HWND box) {
    coloured =
        test::CountPixels(box, {11, 11, 43, 43}, [&](uint32_t p) { return red(p) || blue(p); });
    headless::PressKey(VK_RETURN, '\r');
  });
  EXPECT_EQ(coloured, 0);
}

TEST_F(MessageBoxes, QuitPostedWhileShowingClosesTheBoxAndReachesTheOuterLoop) {
  // Posting quit inside the box ends the box. WM_QUIT then remains in the queue with its exit code
  // 3, where the outer loop finds it.
  Show(nullptr, "Bye.", MB_OK, [](HWND) { PostQuitMessage(3); });
  EXPECT_EQ(FindWindowA("#32770", kCaption), nullptr);
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 3u);
}

} // namespace
