// A second copy's walk over the top-level windows, on a desktop crowded with other programs'
// windows: its cost should grow in step with their number, not with its square.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "components/DisableSecondCopy.h"
#include "vcl/forms.h"
#include "win32/headless/headless.h"

namespace {

namespace fs = std::filesystem;

// A lock folder of its own, so the name is free whatever else runs on the machine.
class PrivateRuntimeDir {
public:
  PrivateRuntimeDir() {
    std::string pattern = (fs::temp_directory_path() / "anketa-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
    setenv("XDG_RUNTIME_DIR", path_.c_str(), 1);
  }
  ~PrivateRuntimeDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }

private:
  fs::path path_;
};

// Windows of other programs, one in a hundred a copy of ours (the rest have our class but
// another title, so each one is looked at in full); the walk runs once per iteration.
void BM_SecondCopyWalk(benchmark::State& state) {
  PrivateRuntimeDir runtime;
  headless::Install();
  Application->SetTitle("Test");
  char ownClass[256] = {};
  GetClassNameA(Application->Handle(), ownClass, sizeof ownClass);
  for (int64_t i = 0; i < state.range(0); ++i)
    headless::AddForeignWindow(ownClass, i % 100 == 50 ? "Test" : "Other");
  vcl::SetExitProc([](int) {});
  TDisableSecondCopy guard(nullptr);
  guard.SetEnabled(true); // the first copy: it takes the name
  for (auto _ : state)
    guard.SetEnabled(true); // from now on a second copy, which walks and ends
  state.SetComplexityN(state.range(0));
  vcl::SetExitProc(nullptr);
  Application->DestroyComponents();
}
BENCHMARK(BM_SecondCopyWalk)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Complexity();

} // namespace

BENCHMARK_MAIN();
