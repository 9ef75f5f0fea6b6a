// Starting anketa on a folder or on a questionnaire file: the program runs in that folder (or
// the file's), just as if it had been started there, and reads the file in place of cosm.opr.
#pragma once

#include <string>

// Makes the folder that `path` names, or the folder of the file it names, the current one,
// and sets `questionnaire` to the file's name there; a folder leaves `questionnaire` alone.
// Any file is taken, whatever its name ends in. False, with the reason in `why` and nothing
// changed, when `path` does not exist, is neither a file nor a folder, or cannot be entered.
bool EnterQuestionnaireFolder(const std::string& path, std::string& questionnaire,
                              std::string& why);
