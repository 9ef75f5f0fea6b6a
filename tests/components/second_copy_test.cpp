#include "components/DisableSecondCopy.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "components_fixture.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a runtime folder of its own, so the lock name starts out free whatever
// else runs on the machine, and ends of the program are recorded instead of taken.
class SecondCopyTest : public ComponentsTest {
protected:
  void SetUp() override {
    ComponentsTest::SetUp();
    std::string pattern = (fs::temp_directory_path() / "anketa-guard-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    runtimeDir = pattern;
    const char* old = getenv("XDG_RUNTIME_DIR");
    if (old) savedRuntimeDir = old;
    hadRuntimeDir = old != nullptr;
    setenv("XDG_RUNTIME_DIR", runtimeDir.c_str(), 1);
    vcl::SetExitProc([this](int code) { exitCodes.push_back(code); });
  }
  void TearDown() override {
    vcl::SetExitProc(nullptr);
    if (hadRuntimeDir)
      setenv("XDG_RUNTIME_DIR", savedRuntimeDir.c_str(), 1);
    else
      unsetenv("XDG_RUNTIME_DIR");
    std::error_code ignored;
    fs::remove_all(runtimeDir, ignored);
    ComponentsTest::TearDown();
  }

  // What another copy does on its way in: take the name and keep it.
  static DWORD TakeName() {
    CreateMutexA(nullptr, TRUE, "Kolvarinstedal");
    return GetLastError();
  }
  static std::string OurClass() {
    char name[256] = {};
    GetClassNameA(Application->Handle(), name, sizeof name);
    return name;
  }
  static bool Untouched(win32::ForeignId id) {
    const headless::ForeignWindow& f = headless::Foreign(id);
    return f.activations == 0 && f.posted.empty() && f.show_commands.empty();
  }
  static void ExpectWokenUp(win32::ForeignId id) {
    const headless::ForeignWindow& f = headless::Foreign(id);
    EXPECT_EQ(f.activations, 1);
    ASSERT_EQ(f.posted.size(), 2u);
    EXPECT_EQ(f.posted[0].msg, UINT(WM_SYSCOMMAND));
    EXPECT_EQ(f.posted[0].wparam, WPARAM(SC_RESTORE));
    EXPECT_EQ(f.posted[0].lparam, 0);
    EXPECT_EQ(f.posted[1].msg, UINT(WM_SETFOCUS));
    EXPECT_EQ(f.posted[1].wparam, reinterpret_cast<WPARAM>(headless::ForeignHandle(id)));
    EXPECT_EQ(f.posted[1].lparam, 0);
    EXPECT_EQ(f.show_commands, std::vector<int>{SW_SHOWNORMAL});
  }

  fs::path runtimeDir;
  std::string savedRuntimeDir;
  bool hadRuntimeDir = false;
  std::vector<int> exitCodes;
  TDisableSecondCopy guard{nullptr};
};

TEST_F(SecondCopyTest, TheFirstCopyTakesTheNameAndGoesOn) {
  win32::ForeignId other = headless::AddForeignWindow(OurClass(), "Test");
  guard.SetEnabled(true);
  EXPECT_TRUE(exitCodes.empty());
  EXPECT_TRUE(guard.Enabled());
  EXPECT_TRUE(Untouched(other));
  EXPECT_FALSE(IsWindowVisible(Application->Handle()));
  EXPECT_TRUE(headless::MessageBoxes().empty());
  // The name stays taken for as long as this process runs.
  EXPECT_EQ(TakeName(), DWORD(ERROR_ALREADY_EXISTS));
}

TEST_F(SecondCopyTest, ASecondCopyWakesTheFirstCopysApplicationWindowAndEnds) {
  ASSERT_EQ(TakeName(), DWORD(0));
  const std::string cls = OurClass();
  win32::ForeignId first = headless::AddForeignWindow(cls, "Test");
  win32::ForeignId firstsForm = headless::AddForeignWindow(cls, "Test", first);
  win32::ForeignId otherTitle = headless::AddForeignWindow(cls, "Test2");
  win32::ForeignId otherCase = headless::AddForeignWindow(cls, "test");
  win32::ForeignId otherClass = headless::AddForeignWindow("TForm1", "Test");
  win32::ForeignId sameAgain = headless::AddForeignWindow(cls, "Test", 0, false);

  guard.SetEnabled(true);

  EXPECT_EQ(exitCodes, std::vector<int>{0});
  ExpectWokenUp(first);
  ExpectWokenUp(sameAgain); // the walk goes on past the first match
  for (win32::ForeignId id : {firstsForm, otherTitle, otherCase, otherClass})
    EXPECT_TRUE(Untouched(id)) << headless::Foreign(id).info.title;
  // Our own application window matches too, but is never woken, and nothing is shown.
  EXPECT_FALSE(IsWindowVisible(Application->Handle()));
  EXPECT_TRUE(headless::MessageBoxes().empty());
}

// Other programs' windows, topmost first: C is a copy's application window (our class and
// title, no owner), f the form of the copy below it, s a window of our class with another
// title. Waking a copy brings it on top of the others, and the walk must still reach every
// copy once.
TEST_F(SecondCopyTest, EveryCopyIsWokenOnceWhateverTheStackingOrder) {
  ASSERT_EQ(TakeName(), DWORD(0));
  for (std::string order : {"C", "sC", "CC", "CsC", "sCsC", "CCC", "fCfC", "sfCsfCs"}) {
    SCOPED_TRACE(order);
    headless::Install();
    Application->SetTitle("Test");
    exitCodes.clear();
    std::vector<win32::ForeignId> ids(order.size());
    win32::ForeignId copyBelow = 0;
    for (size_t i = order.size(); i-- > 0;) { // each new window comes on top
      ids[i] = headless::AddForeignWindow(OurClass(), order[i] == 's' ? "Other" : "Test",
                                          order[i] == 'f' ? copyBelow : 0);
      if (order[i] == 'C') copyBelow = ids[i];
    }
    guard.SetEnabled(true);
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    for (size_t i = 0; i < order.size(); ++i) {
      SCOPED_TRACE(i);
      if (order[i] == 'C')
        ExpectWokenUp(ids[i]);
      else
        EXPECT_TRUE(Untouched(ids[i]));
    }
  }
}

TEST_F(SecondCopyTest, TitlesAreComparedOnTheir255FirstBytes) {
  const std::string longTitle(300, 'x');
  Application->SetTitle(longTitle);
  ASSERT_EQ(TakeName(), DWORD(0));
  win32::ForeignId sameStart =
      headless::AddForeignWindow(OurClass(), longTitle.substr(0, 255) + "y");
  win32::ForeignId shorter = headless::AddForeignWindow(OurClass(), longTitle.substr(0, 254));
  guard.SetEnabled(true);
  EXPECT_EQ(exitCodes, std::vector<int>{0});
  ExpectWokenUp(sameStart);
  EXPECT_TRUE(Untouched(shorter));
  // The application window carries the title as it was read back.
  char text[512] = {};
  GetWindowTextA(Application->Handle(), text, sizeof text);
  EXPECT_EQ(std::string(text), longTitle.substr(0, 255));
}

TEST_F(SecondCopyTest, ANameHeldByAnotherProgramEndsTheCopyWithoutWakingAnything) {
  ASSERT_EQ(TakeName(), DWORD(0));
  win32::ForeignId stranger = headless::AddForeignWindow("SomethingElse", "Kolvarinstedal");
  guard.SetEnabled(true);
  EXPECT_EQ(exitCodes, std::vector<int>{0});
  EXPECT_TRUE(Untouched(stranger));
}

TEST_F(SecondCopyTest, EnablingAgainInTheSameProcessEnds) {
  guard.SetEnabled(true);
  ASSERT_TRUE(exitCodes.empty());
  guard.SetEnabled(true);
  EXPECT_EQ(exitCodes, std::vector<int>{0});
}

TEST_F(SecondCopyTest, FalseDoesNothing) {
  guard.SetEnabled(false);
  EXPECT_FALSE(guard.Enabled());
  EXPECT_TRUE(exitCodes.empty());
  // No name was taken: whoever asks next is the first.
  EXPECT_EQ(TakeName(), DWORD(0));
  // And with the name held, False still ends nothing.
  guard.SetEnabled(false);
  EXPECT_TRUE(exitCodes.empty());
}

TEST_F(SecondCopyTest, AFailingMutexCountsAsAnotherCopy) {
  // The lock folder cannot be made: a plain file stands where it would go.
  std::ofstream(runtimeDir / "anketa") << "in the way";
  win32::ForeignId first = headless::AddForeignWindow(OurClass(), "Test");
  guard.SetEnabled(true);
  EXPECT_EQ(exitCodes, std::vector<int>{0});
  ExpectWokenUp(first);
}

TEST_F(SecondCopyTest, DesignModeOnlyStoresTheValue) {
  ASSERT_EQ(TakeName(), DWORD(0));
  TComponent designer(nullptr);
  designer.SetDesigning(true);
  auto* designed = new TDisableSecondCopy(&designer);
  designed->SetEnabled(true);
  EXPECT_TRUE(designed->Enabled());
  EXPECT_TRUE(exitCodes.empty());
}

} // namespace
