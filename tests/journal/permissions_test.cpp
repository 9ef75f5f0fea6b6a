// A journal is private to its user: the file 0600, the folders made for it 0700, whatever the
// umask. In a group-writable folder with the set-group-ID bit it is shared with the folder's
// group: 0660 and that group, for the file and the files SQLite keeps beside it.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "journal_fixture.h"

namespace {

class Permissions : public JournalFolder {
protected:
  void SetUp() override {
    JournalFolder::SetUp();
    old_umask_ = umask(0); // the most permissive: every mode below is the journal's own doing
  }
  void TearDown() override {
    umask(old_umask_);
    JournalFolder::TearDown();
  }

  static struct stat Stat(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info;
  }
  static mode_t Mode(const std::string& path) { return Stat(path).st_mode & 07777; }

  // A group the user may give files to, other than its own: any group for root, else one of
  // the user's supplementary groups.
  static std::optional<gid_t> AnotherGroup() {
    if (geteuid() == 0) {
      for (gid_t gid : {100, 50, 20, 10, 4, 1})
        if (getgrgid(gid) && gid != getegid()) return gid;
    }
    gid_t groups[256];
    const int count = getgroups(256, groups);
    for (int i = 0; i < count; ++i)
      if (groups[i] != getegid()) return groups[i];
    return std::nullopt;
  }

  mode_t old_umask_ = 0;
};

TEST_F(Permissions, APrivateJournalAndTheFoldersMadeForIt) {
  const std::string path = PathOf("exams/2024/results.sqlite");
  auto journal = journal::OpenJournal(path, journal::Access::kWrite);
  journal->Record(journal->Begin(SampleStart()), SampleAnswer(1));
  EXPECT_EQ(Mode(PathOf("exams")), 0700u);
  EXPECT_EQ(Mode(PathOf("exams/2024")), 0700u);
  for (const char* suffix : {"", "-wal", "-shm"})
    EXPECT_EQ(Mode(path + suffix), 0600u) << suffix;
}

TEST_F(Permissions, AJournalAlreadyThereKeepsItsMode) {
  const std::string path = PathOf("results.sqlite");
  journal::OpenJournal(path, journal::Access::kWrite);
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  journal::OpenJournal(path, journal::Access::kWrite)->Begin(SampleStart());
  EXPECT_EQ(Mode(path), 0640u);
}

TEST_F(Permissions, ASharedFolderGivesItsGroupAnd0660) {
  const std::optional<gid_t> group = AnotherGroup();
  if (!group) GTEST_SKIP() << "no group to share with but the user's own (not so as root)";
  const std::string shared = PathOf("room");
  ASSERT_EQ(mkdir(shared.c_str(), 0700), 0);
  ASSERT_EQ(chown(shared.c_str(), uid_t(-1), *group), 0);
  ASSERT_EQ(chmod(shared.c_str(), 02770), 0);
  const std::string path = shared + "/results.sqlite";
  auto journal = journal::OpenJournal(path, journal::Access::kWrite);
  journal->Record(journal->Begin(SampleStart()), SampleAnswer(1));
  for (const char* suffix : {"", "-wal", "-shm"}) {
    EXPECT_EQ(Mode(path + suffix), 0660u) << suffix;
    EXPECT_EQ(Stat(path + suffix).st_gid, *group) << suffix;
  }
  // Group-writable without the set-group-ID bit is not shared.
  const std::string plain = PathOf("plain");
  ASSERT_EQ(mkdir(plain.c_str(), 0770), 0);
  ASSERT_EQ(chmod(plain.c_str(), 0770), 0);
  journal::OpenJournal(plain + "/results.sqlite", journal::Access::kWrite);
  EXPECT_EQ(Mode(plain + "/results.sqlite"), 0600u);
}

TEST_F(Permissions, AFolderThatCannotBeMadeIsOneLine) {
  std::ofstream(PathOf("file")) << "not a folder";
  try {
    journal::OpenJournal(PathOf("file/results.sqlite"), journal::Access::kWrite);
    FAIL() << "opened";
  } catch (const journal::JournalError& e) {
    EXPECT_EQ(std::string(e.what()), "results journal " + PathOf("file/results.sqlite") +
                                         ": cannot create: Not a directory");
  }
}

} // namespace
