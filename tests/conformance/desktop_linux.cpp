// The suite on our own layer: the headless desktop, started afresh for every test.
#include <winreg.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "conformance/conformance.h"
#include "win32/headless/headless.h"
#include "win32/kernel/registry_hive.h"

namespace conformance {

void PrepareDesktop() {
  headless::Install();
}

bool OnWine() {
  return false;
}

std::string ScratchFolder() {
  // Built once per process; mkdtemp fills in the XXXXXX of a writable array, and if it fails the
  // folder falls back to /tmp.
  static const std::string folder = [] {
    char pattern[] = "/tmp/anketa-conformance-XXXXXX";
    const char* made = mkdtemp(pattern);
    return std::string(made ? made : "/tmp") + "/";
  }();
  return folder;
}

// Writes, as REGEDIT4 text, the same keys and values that the Windows variant creates through the
// registry API, and then gives that file to HKEY_CURRENT_USER.
void PrepareRegistry() {
  std::string path = ScratchFolder() + "user.reg";
  FILE* f = std::fopen(path.c_str(), "wb");
  // On failure ASSERT_NE returns from this function, so no hive is set.
  ASSERT_NE(f, nullptr);
  std::fputs("REGEDIT4\n\n"
             "[HKEY_CURRENT_USER\\Software\\AnketaConformance]\n"
             "@=\"root\"\n"
             "\"Text\"=\"hello\"\n"
             "\"Number\"=dword:12345678\n"
             "\"Path\"=hex(2):25,54,45,4d,50,25,5c,78,00\n"
             "\"Blob\"=hex:01,02,03\n\n"
             "[HKEY_CURRENT_USER\\Software\\AnketaConformance\\Inner]\n",
             f);
  // Closed first so the whole text is flushed to disk before the hive is read.
  std::fclose(f);
  win32::SetRegistryHive(HKEY_CURRENT_USER, path);
}

} // namespace conformance
