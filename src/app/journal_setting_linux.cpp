/*
 * Turns a journal setting into an absolute path: an empty, absolute or server setting passes
 * through, and anything else is joined to the folder. JournalSetting reads the setting from the
 * settings file first.
 */
#include "app/journal_setting.h"

#include "journal/journal.h"
#include "vcl/inifiles.h"

namespace {

constexpr const char* kResultsSection = "Results";
constexpr const char* kJournalKey = "Journal";

} // namespace

std::string AbsoluteJournal(const std::string& setting, const std::string& folder) {
  if (setting.empty() || setting.front() == '/' || journal::IsServerSetting(setting))
    return setting;
  return folder + "/" + setting;
}

std::string JournalSetting(const std::string& settings_file, const std::string& folder) {
  TIniFile settings(settings_file);
  return AbsoluteJournal(settings.ReadString(kResultsSection, kJournalKey, ""), folder);
}
