/*
 * Reads ansiview's command line into TViewerOptions in one pass, with options and the file name in
 * any order. "--" makes every later argument a file name, and "-" or anything not starting with a
 * dash is a file too. Help and version go to out with exit code 0. Every error goes to err with
 * the usage line and code 2. The follow option, its usage and its help lines exist only in a build
 * that watches descriptors.
 */
#include "ansiview_app/arguments.h"

#include "ansiview_app/descriptor_watch.h"
#include "ansiview_app/text_encoding.h"

namespace {

constexpr const char* kUsage =
    "usage: ansiview [--help] [--version] [--encoding NAME] [-f] [-N] FILE|-";

constexpr const char* kUsageHere =
    "usage: ansiview [--help] [--version] [--encoding NAME] [-N] FILE|-";

// The usage shown for errors and help mentions -f only where a file can be followed.
const char* Usage() {
  return WatchesDescriptors() ? kUsage : kUsageHere;
}

constexpr const char* kKeysHelp = R"(
Shows FILE, or standard input for -, in a window: a log with its colours and links, or ANSI
art with its colours and code page 437 blocks (not art that moves the cursor about).

  drag, Ctrl+A     select, select everything
  Ctrl+C           copy the selection as shown (without colour codes)
  Escape           drop the selection
  arrows, Page Up, Page Down, Home, End, Space, F2, F3, F4
                   move through the text (with Ctrl: left and right)
  F5               page markers on or off: rows drawn every 45 rows over the text, not
                   part of it (unlike anketa's viewer, they are not selected or copied)
  Ctrl+L           line numbers on or off
  Ctrl+F, /        the find field at the bottom: Enter finds the next match (Shift+Enter
                   the previous), Escape closes it and keeps the match selected for Ctrl+C;
                   a pattern with no capital letter ignores case
  n, Ctrl+G        the next match; Shift+N, Ctrl+Shift+G the previous one
  Escape           also stops a search that is still going
)";

constexpr const char* kLastKeysHelp = R"(  Ctrl+Q           close
  a click on a link shows it in the title; nothing is opened

  --encoding NAME  read the text as utf-8, cp1251, cp1252, cp437, cp866, koi8-r or latin1;
                   auto (the default) takes UTF-8 when the start of the text is valid UTF-8,
                   else Windows-1251, and code page 437 for a file named *.ans; it decides
                   once, for standard input from what has arrived when the first lines show
)";

constexpr const char* kLastOptionsHelp = R"(  -N, --line-numbers
                   number the lines
  -h, --help       show this help
  --version        show the version
)";

// Every command-line error ends here, so they all share the prefix, the usage line and exit code
// 2.
int UsageError(std::ostream& err, const std::string& message) {
  err << "ansiview: " << message << "\n" << Usage() << "\n";
  return 2;
}

} // namespace

std::optional<int> ReadArguments(const std::vector<std::string>& args, TViewerOptions& options,
                                 std::ostream& out, std::ostream& err) {
  std::vector<std::string> files;
  bool optionsEnded = false;
  // Starts from the struct's defaults on every call, so encoding is "auto" unless --encoding names
  // one.
  options = TViewerOptions{};
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!optionsEnded && arg == "--encoding") {
      // "--encoding" as the last argument has no name after it: for three arguments it sits at i
      // 2, and i + 1 equals 3.
      if (i + 1 == args.size()) return UsageError(err, "--encoding needs a name");
      // The ++i takes the name as this option's value, so the loop does not read it again as a
      // file name.
      options.encoding = args[++i];
      if (!EncodingCodePage(options.encoding))
        return UsageError(err, "unknown encoding " + options.encoding);
    } else if (!optionsEnded && (arg == "-f" || arg == "--follow") && WatchesDescriptors()) {
      // In a build without descriptor watching, "-f" skips this branch and falls to the last one,
      // reported as "unknown option -f".
      options.follow = true;
    } else if (!optionsEnded && (arg == "-N" || arg == "--line-numbers")) {
      options.lineNumbers = true;
    } else if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
      // An empty argument is kept as a file name. After "--", even "-N" or "-h" counts as one.
      files.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "-h" || arg == "--help") {
      // The build's own keys and options are put among the shared help; on Windows those parts are
      // empty strings.
      out << Usage() << "\n"
          << kKeysHelp << WatchingKeysHelp() << kLastKeysHelp << WatchingOptionsHelp()
          << kLastOptionsHelp;
      return 0;
    } else if (arg == "--version") {
      out << "ansiview " << ANKETA_VERSION << "\n";
      return 0;
    } else {
      return UsageError(err, "unknown option " + arg);
    }
  }
  // The file count is checked only after every argument is read, so "a b" gives "one file at a
  // time".
  if (files.empty()) return UsageError(err, "no file named");
  if (files.size() > 1) return UsageError(err, "one file at a time");
  options.file = files.front();
  // Standard input cannot be followed: both "-f -" and "-f -- -" are refused here.
  if (options.follow && options.file == "-")
    return UsageError(err, "-f follows a file, not standard input");
  // No exit code: the window is to show options.file.
  return std::nullopt;
}
