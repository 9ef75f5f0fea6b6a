#include "app/questionnaire_folder.h"

#include <filesystem>

namespace fs = std::filesystem;

bool EnterQuestionnaireFolder(const std::string& path, std::string& questionnaire,
                              std::string& why) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (error) {
    why = error.message();
    return false;
  }
  const bool isFolder = fs::is_directory(status);
  // A pipe or a device could not be read again from the top, as every rewind does.
  if (!isFolder && !fs::is_regular_file(status)) {
    why = "not a file or a folder";
    return false;
  }
  const fs::path folder = isFolder ? fs::path(path) : fs::path(path).parent_path();
  if (!folder.empty()) fs::current_path(folder, error);
  if (error) {
    why = error.message();
    return false;
  }
  if (!isFolder) questionnaire = fs::path(path).filename().string();
  return true;
}
