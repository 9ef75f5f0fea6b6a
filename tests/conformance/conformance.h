// What every table of the suite shares: a clean desktop for each test, the message loop run
// until it is quiet, and input given through SendInput as a user's would arrive. The suite
// runs on our layer and on another implementation of the platform; a row that the other one
// gets wrong is skipped there with its reason (SKIP_ON_WINE).
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace conformance {

// The platform's side (desktop_linux.cpp, desktop_windows.cpp).
void PrepareDesktop();
bool OnWine();
// A folder of the test's own for files (profile files), ending in a separator.
std::string ScratchFolder();
// HKEY_CURRENT_USER\Software\AnketaConformance holding the values the registry table reads:
// Text "hello" (REG_SZ), Number 0x12345678 (REG_DWORD), Path "%TEMP%\x" (REG_EXPAND_SZ),
// Blob 01 02 03 (REG_BINARY), the key's default value "root", and a subkey Inner.
void PrepareRegistry();

// Runs the loop until nothing has come for a short while. Keys go through IsDialogMessage
// when a dialog is named.
void Pump(HWND dialog = nullptr);

void Key(WORD vk, bool up);
void Tap(WORD vk);
void TapWith(WORD modifier, WORD vk);
void MouseDown(POINT screen);
void MouseUp(POINT screen);
// Press and release at a point of a window's client area.
void ClickClient(HWND hwnd, int x, int y);

// Windows made by a test and destroyed after it, wherever it stopped.
class DesktopTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  HWND Top(const char* class_name, DWORD style, RECT r, const char* title = "Top");
  HWND Child(HWND parent, const char* class_name, DWORD style, RECT r, int id,
             const char* text = "");
  // A visible, active top-level recorder window: the usual parent of a control.
  HWND ShownTop(RECT r = {100, 100, 400, 300});

private:
  std::vector<HWND> tops_;
};

} // namespace conformance

#define SKIP_ON_WINE(reason)                                                                       \
  if (::conformance::OnWine()) GTEST_SKIP() << (reason)
