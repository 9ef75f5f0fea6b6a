#include "journal/private_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace journal {
namespace {

struct FolderRule {
  mode_t mode = 0600;
  gid_t group = gid_t(-1); // -1: leave the group alone
};

// A folder is named; the journal's own file is named by the error already.
std::string Reason(const std::string& what, const std::string& folder = "") {
  return what + (folder.empty() ? "" : " " + folder) + ": " + std::strerror(errno);
}

bool FolderRuleOf(const std::string& folder, FolderRule& rule) {
  struct stat info {};
  if (stat(folder.c_str(), &info) != 0) return false;
  if ((info.st_mode & S_ISGID) && (info.st_mode & S_IWGRP)) rule = {0660, info.st_gid};
  return true;
}

// The mode and group a file made in its folder gets, given to the open file or the path.
// A file of another user (in a shared folder) is theirs to set: it is passed over.
std::string Apply(int fd, const std::string& path, const FolderRule& rule) {
  struct stat info {};
  if (fstat(fd, &info) != 0) return Reason("cannot read " + path);
  if (info.st_uid != geteuid()) return "";
  if ((info.st_mode & 07777) != rule.mode && fchmod(fd, rule.mode) != 0)
    return Reason("cannot set the mode of " + path);
  if (rule.group != gid_t(-1) && info.st_gid != rule.group &&
      fchown(fd, uid_t(-1), rule.group) != 0)
    return Reason("cannot give the folder's group to " + path);
  return "";
}

std::string MakeFolders(const std::string& folder) {
  struct stat info {};
  if (folder.empty() || stat(folder.c_str(), &info) == 0) return "";
  if (std::string parent = FolderOf(folder); parent != folder) {
    if (std::string why = MakeFolders(parent); !why.empty()) return why;
  }
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    return Reason("cannot create the folder", folder);
  // The umask may only take bits away; 0700 is set whatever it is.
  if (chmod(folder.c_str(), 0700) != 0) return Reason("cannot set the mode of", folder);
  return "";
}

} // namespace

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string CreatePrivateFile(const std::string& path) {
  const std::string folder = FolderOf(path);
  if (std::string why = MakeFolders(folder); !why.empty()) return why;
  FolderRule rule;
  if (!FolderRuleOf(folder, rule)) return Reason("cannot read the folder", folder);
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return errno == EEXIST ? "" : Reason("cannot create");
  std::string why = Apply(fd, path, rule);
  close(fd);
  return why;
}

std::string MakeCompanionPrivate(const std::string& path) {
  FolderRule rule;
  if (!FolderRuleOf(FolderOf(path), rule)) return Reason("cannot read the folder", FolderOf(path));
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return errno == ENOENT ? "" : Reason("cannot open " + path);
  std::string why = Apply(fd, path, rule);
  close(fd);
  return why;
}

} // namespace journal
