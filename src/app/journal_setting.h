// Where the results journal is: the settings file's [Results] Journal=, a path (relative to
// the questionnaire's folder) or a PostgreSQL server's setting. Empty or missing: no journal.
#pragma once

#include <string>

// The setting made absolute against the folder ("" stays "").
std::string JournalSetting(const std::string& settings_file, const std::string& folder);
// A path relative to the folder made absolute; an absolute path or a server's setting as is.
std::string AbsoluteJournal(const std::string& setting, const std::string& folder);
