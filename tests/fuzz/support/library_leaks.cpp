// Leaks of other libraries that the fuzzers' leak check must not report. Checks in the middle
// of a run see fontconfig's parsed configuration as unreachable; FcFini frees it at exit.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
