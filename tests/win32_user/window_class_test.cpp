// Looking up window classes: the standard controls without an instance, an application's own
// class only under the instance that registered it.
#include <gtest/gtest.h>

#include <windows.h>

namespace {

LRESULT CALLBACK PlainProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  return DefWindowProcA(h, m, w, l);
}

// Standard control classes are found with a null instance, and also under the program. Names match
// without regard to case. The test's own class is found only under the instance it was registered
// with.
TEST(WindowClass, LookUpFindsOwnClassesOnlyUnderTheirInstance) {
  const HINSTANCE program = GetModuleHandleA(nullptr);
  // An instance nothing was registered under, so a matching name alone is not enough.
  const HINSTANCE other = reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x10000000));
  WNDCLASSA wc{};
  wc.lpfnWndProc = PlainProc;
  wc.hInstance = program;
  wc.lpszClassName = "LookUpOwnClass";
  ASSERT_NE(RegisterClassA(&wc), 0);

  const struct {
    HINSTANCE instance;
    const char* name;
    bool found;
  } cases[] = {
      {nullptr, "Button", true},         {program, "BUTTON", true},
      {nullptr, "LookUpOwnClass", false}, {program, "lookupownclass", true},
      {other, "LookUpOwnClass", false},  {program, "NoSuchClass", false},
  };
  for (const auto& c : cases) {
    WNDCLASSA info{};
    // Cleared first, so that the ERROR_CLASS_DOES_NOT_EXIST checked below comes from this lookup
    // and not from an earlier call.
    SetLastError(0);
    EXPECT_EQ(GetClassInfoA(c.instance, c.name, &info) != 0, c.found) << c.name;
    if (c.found)
      EXPECT_NE(info.lpfnWndProc, nullptr) << c.name;
    else
      EXPECT_EQ(GetLastError(), DWORD(ERROR_CLASS_DOES_NOT_EXIST)) << c.name;
  }
}

} // namespace
