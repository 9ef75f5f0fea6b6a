#include "lines/file_watcher.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <filesystem>
#include <optional>

#include "lines/file_lines.h"
#include "lines/reference_split.h"
#include "lines/scratch_file.h"

namespace {

using lines::FileChange;
using lines_test::AppendFile;
using lines_test::WriteFile;

// Whether the watcher's descriptor turns readable; the bound only keeps a broken watcher
// from hanging the test.
bool Readable(const lines::FileWatcher& watcher) {
  pollfd entry{watcher.Descriptor(), POLLIN, 0};
  return ::poll(&entry, 1, 10000) == 1;
}

// Waits for the watcher's notice and looks at the file, as a program following it does;
// nothing when no notice concerned the file.
std::optional<FileChange> NextChange(lines::FileWatcher& watcher, lines::FileLines& file) {
  if (!Readable(watcher) || !watcher.Drain()) return std::nullopt;
  return file.Refresh();
}

TEST(FileWatcher, SeesAnAppendARotationAndARecreation) {
  lines_test::ScratchDir dir;
  const std::string path = dir.File("app.log");
  WriteFile(path, "one\n");
  WriteFile(dir.File("other.log"), "");
  lines::FileWatcher watcher(path);
  lines::FileLines file(path);
  file.WaitIndexed();
  EXPECT_FALSE(watcher.Drain());

  AppendFile(dir.File("other.log"), "not ours\n");
  AppendFile(path, "two\n");
  EXPECT_EQ(NextChange(watcher, file), FileChange::kGrown);
  file.WaitIndexed();
  EXPECT_EQ(lines_test::AllLines(file), (std::vector<std::string>{"one", "two"}));

  std::filesystem::rename(path, path + ".1");
  WriteFile(path, "new\n");
  EXPECT_EQ(NextChange(watcher, file), FileChange::kReplaced);
  file.WaitIndexed();
  EXPECT_EQ(lines_test::AllLines(file), std::vector<std::string>{"new"});

  // The new file is watched too: an append to it is seen.
  AppendFile(path, "newer\n");
  EXPECT_EQ(NextChange(watcher, file), FileChange::kGrown);

  std::filesystem::remove(path);
  EXPECT_EQ(NextChange(watcher, file), FileChange::kRemoved);
  WriteFile(path, "back\n");
  EXPECT_EQ(NextChange(watcher, file), FileChange::kReplaced);
  file.WaitIndexed();
  EXPECT_EQ(lines_test::AllLines(file), std::vector<std::string>{"back"});
}

TEST(FileWatcher, NoticesOfOtherFilesAreTakenButNotReported) {
  lines_test::ScratchDir dir;
  const std::string path = dir.File("app.log");
  WriteFile(path, "");
  lines::FileWatcher watcher(path);
  WriteFile(dir.File("neighbour.log"), "x\n");
  ASSERT_TRUE(Readable(watcher));
  EXPECT_FALSE(watcher.Drain());
  pollfd entry{watcher.Descriptor(), POLLIN, 0};
  EXPECT_EQ(::poll(&entry, 1, 0), 0);
}

TEST(FileWatcher, AMissingFolderIsAClearError) {
  EXPECT_THROW(lines::FileWatcher("/nonexistent-folder/app.log"), std::runtime_error);
}

} // namespace
