// The window tree as the program looks it up: parents and owners, sibling order, the window
// under a point, class names and texts.
#include "conformance/conformance.h"
#include "conformance/sequence.h"

#include <cstring>
#include <string>

namespace conformance {
namespace {

using WindowTree = DesktopTest;

// The parent argument means different things by style below: WS_CHILD makes top the parent, while
// WS_POPUP and WS_OVERLAPPED make top the owner.
TEST_F(WindowTree, ParentsOwnersAndSiblingOrder) {
  HWND top = Top(kRecorderClass, WS_OVERLAPPEDWINDOW, {50, 60, 350, 260});
  HWND first = Child(top, kRecorderClass, 0, {0, 0, 20, 20}, 1);
  HWND second = Child(top, kRecorderClass, 0, {30, 0, 50, 20}, 2);
  // With WS_POPUP, top becomes this window's owner rather than its parent, so IsChild below is
  // false while GetParent still returns top.
  HWND popup = CreateWindowExA(0, kRecorderClass, "", WS_POPUP, 0, 0, 10, 10, top, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
  // Neither WS_CHILD nor WS_POPUP: top again becomes the owner, yet GetParent returns null for
  // this window, as the rows expect.
  HWND overlapped = CreateWindowExA(0, kRecorderClass, "", WS_OVERLAPPED, 0, 0, 10, 10, top,
                                    nullptr, GetModuleHandleA(nullptr), nullptr);
  struct Row {
    const char* what;
    HWND got, expected;
  } rows[] = {
      {"a child's parent", GetParent(first), top},
      {"an owned popup's 'parent' is its owner", GetParent(popup), top},
      {"an owned overlapped window has none", GetParent(overlapped), nullptr},
      {"the owner of either", GetWindow(overlapped, GW_OWNER), top},
      {"the first child is the first made", GetWindow(top, GW_CHILD), first},
      {"and the next one the next made", GetWindow(first, GW_HWNDNEXT), second},
      {"the last of the siblings", GetWindow(first, GW_HWNDLAST), second},
      {"by id", GetDlgItem(top, 2), second},
      {"by an id nobody has", GetDlgItem(top, 9), nullptr},
  };
  // Each failing row is labelled with its what text, so one loop covers all nine cases.
  for (const Row& r : rows)
    EXPECT_EQ(r.got, r.expected) << r.what;
  EXPECT_EQ(GetDlgCtrlID(second), 2);
  EXPECT_TRUE(IsChild(top, second));
  EXPECT_FALSE(IsChild(top, popup));
  // Owned windows go with their owner.
  DestroyWindow(top);
  // Neither window was ever a child of top, yet both are gone once it is destroyed.
  EXPECT_FALSE(IsWindow(popup));
  EXPECT_FALSE(IsWindow(overlapped));
}

TEST_F(WindowTree, TheWindowUnderAPointSkipsHiddenAndDisabledOnesChildWindowFromPointDoesNot) {
  HWND top = ShownTop({100, 100, 400, 300});
  HWND shown = Child(top, kRecorderClass, 0, {10, 10, 60, 60}, 1);
  // Made without WS_VISIBLE, so it stays hidden; it lies between the shown and the disabled child.
  HWND hidden = CreateWindowExA(0, kRecorderClass, "", WS_CHILD, 70, 10, 50, 50, top, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
  HWND disabled = Child(top, kRecorderClass, WS_DISABLED, {130, 10, 180, 60}, 3);
  // WindowFromPoint takes screen coordinates while ChildWindowFromPoint takes the parent's client
  // coordinates, so only the first call gets the converted point.
  auto screen = [&](int x, int y) {
    POINT p{x, y};
    ClientToScreen(top, &p);
    return p;
  };
  struct Row {
    const char* what;
    POINT client;
    HWND from_point, child_from_point;
  } rows[] = {
      {"a shown child", {20, 20}, shown, shown},
      {"a hidden child", {80, 20}, top, hidden},
      {"a disabled child", {140, 20}, top, disabled},
      {"no child", {250, 150}, top, top},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(WindowFromPoint(screen(r.client.x, r.client.y)), r.from_point) << r.what;
    EXPECT_EQ(ChildWindowFromPoint(top, r.client), r.child_from_point) << r.what;
  }
  // A point outside top's client area gives null instead of top.
  EXPECT_EQ(ChildWindowFromPoint(top, POINT{-5, -5}), nullptr);
}

TEST_F(WindowTree, ClassNamesAndTexts) {
  HWND top = ShownTop();
  struct Row {
    const char* made_as;
    const char* answered;
  } rows[] = {{"button", "Button"}, {"EDIT", "Edit"}, {"ListBox", "ListBox"}, {"STATIC", "Static"}};
  for (const Row& r : rows) {
    HWND h = Child(top, r.made_as, 0, {0, 0, 50, 20}, 1);
    char name[32] = {};
    // The return value is the number of characters copied, without the terminating zero.
    EXPECT_EQ(GetClassNameA(h, name, sizeof name), static_cast<int>(strlen(r.answered)));
    EXPECT_STREQ(name, r.answered);
    DestroyWindow(h);
  }
  HWND h = Child(top, "STATIC", 0, {0, 0, 50, 20}, 1, "Hello, world");
  // Six bytes hold five characters plus the zero, so "Hello, world" is cut to "Hello" while its
  // full length stays 12.
  char text[6] = {};
  EXPECT_EQ(GetWindowTextA(h, text, sizeof text), 5); // what fits, with its zero
  EXPECT_STREQ(text, "Hello");
  EXPECT_EQ(GetWindowTextLengthA(h), 12);
  Watch(top, "top");
  // Cleared after Watch so that Matches sees only the messages SetWindowTextA causes, here one
  // WM_SETTEXT to top.
  Log().clear();
  EXPECT_TRUE(SetWindowTextA(top, "New title"));
  EXPECT_TRUE(Matches({{"top", WM_SETTEXT}}));
  char title[32] = {};
  GetWindowTextA(top, title, sizeof title);
  EXPECT_STREQ(title, "New title");
}

TEST_F(WindowTree, ClassesRegisterOnceAndLeaveWithNoWindowLeft) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "ConformOnce";
  // Its result is ignored: it only removes a class left registered earlier in the process, so that
  // the first RegisterClassA can succeed.
  UnregisterClassA("ConformOnce", wc.hInstance);
  EXPECT_NE(RegisterClassA(&wc), 0);
  // Zeroed so that the code checked next can only come from the second, failing registration.
  SetLastError(0);
  EXPECT_EQ(RegisterClassA(&wc), 0);
  EXPECT_EQ(GetLastError(), 1410u); // ERROR_CLASS_ALREADY_EXISTS
  // Registered as ConformOnce, looked up here in lower case.
  HWND h = CreateWindowExA(0, "conformonce", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                           wc.hInstance, nullptr);
  EXPECT_NE(h, nullptr) << "class names are not case-sensitive";
  SetLastError(0);
  // Fails while window h of the class still exists.
  EXPECT_FALSE(UnregisterClassA("ConformOnce", wc.hInstance));
  EXPECT_EQ(GetLastError(), 1412u); // ERROR_CLASS_HAS_WINDOWS
  DestroyWindow(h);
  // A child of the class holds it as a top level does.
  HWND holder = Top(kRecorderClass, WS_POPUP, {0, 0, 10, 10});
  // The child's handle is not kept; destroying holder destroys it as well.
  Child(holder, "ConformOnce", 0, {0, 0, 5, 5}, 1);
  EXPECT_FALSE(UnregisterClassA("ConformOnce", wc.hInstance));
  DestroyWindow(holder);
  // With holder and its child gone, no window uses the class, so it can be unregistered, and
  // creating a window from it then fails.
  EXPECT_TRUE(UnregisterClassA("ConformOnce", wc.hInstance));
  SetLastError(0);
  EXPECT_EQ(CreateWindowExA(0, "ConformOnce", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                            wc.hInstance, nullptr),
            nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_DOES_NOT_EXIST));
}

} // namespace
} // namespace conformance
