/*
 * Keeps a process-wide map from names to views of bytes that stay with the caller. NoCase orders
 * and finds names through strcasecmp, so ResourceNames lists them in that order.
 */
#include "vcl/resources.h"

#include <map>
#include <strings.h>

namespace vcl {

namespace {

struct NoCase {
  bool operator()(const std::string& a, const std::string& b) const {
    return strcasecmp(a.c_str(), b.c_str()) < 0;
  }
};

std::map<std::string, std::string_view, NoCase>& Table() {
  static std::map<std::string, std::string_view, NoCase> table;
  return table;
}

} // namespace

void RegisterResource(const std::string& Name, const void* Data, size_t Size) {
  // A name registered again, in any case, gets the new view but keeps its first spelling as the
  // key.
  Table()[Name] = std::string_view(static_cast<const char*>(Data), Size);
}

const std::string_view* FindResource(const std::string& Name) {
  auto it = Table().find(Name);
  return it == Table().end() ? nullptr : &it->second;
}

std::vector<std::string> ResourceNames() {
  std::vector<std::string> names;
  for (const auto& entry : Table())
    names.push_back(entry.first);
  return names;
}

} // namespace vcl
