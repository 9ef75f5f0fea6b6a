/*
 * Checks GetModuleFileNameA and GetModuleHandleA against the running program, taking the expected
 * path from /proc/self/exe.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <winbase.h>

namespace {

TEST(ModuleFileName, GivesTheProgramPathAndCutsItToTheBuffer) {
  std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
  char buf[4096];
  DWORD n = GetModuleFileNameA(nullptr, buf, sizeof buf);
  EXPECT_EQ(std::string(buf, n), exe);
  EXPECT_EQ(GetLastError(), 0u);

  // Six bytes hold five characters and the terminating NUL, so the cut copy equals the first five
  // characters of the path.
  char small[6];
  n = GetModuleFileNameA(nullptr, small, sizeof small);
  EXPECT_EQ(n, DWORD(sizeof small)); // a full buffer signals the cut
  EXPECT_EQ(std::string(small), exe.substr(0, 5));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
}

TEST(ModuleHandle, NamesTheProgramAndNoOtherModule) {
  HMODULE program = GetModuleHandleA(nullptr);
  EXPECT_NE(program, nullptr);
  EXPECT_EQ(GetModuleHandleA(nullptr), program);
  EXPECT_EQ(GetModuleHandleA("user32.dll"), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_MOD_NOT_FOUND));
}

} // namespace
