// The cost check of a fuzz target: no input may cost more than ten times what an ordinary
// file of the same size costs. Fuzzing finds hangs by its time limit; this finds the inputs
// that are merely far too slow, such as a reader that turns quadratic.
//
//   fuzz_cost_TARGET CORPUS [MORE_FOLDERS_OR_FILES...]
//
// The ordinary files are the named inputs of CORPUS (real files and small hand-made cases),
// less the ones named "regression-*". Two ordinary files of an input's size N are made from
// each seed, and the input is compared with the dearest of them:
// - the seed repeated and cut to N bytes, which keeps what every file costs however short;
// - the whole seed at its own cost per byte, times N. Cutting breaks a seed whose reader
//   checks the whole file before acting on it (form data, pictures, sounds): the cut copy
//   is refused cheaply, and only the whole seed shows what such a file really costs.
// Each time is the fastest of several calls, which the machine's other work disturbs least.
// A target whose inputs do a counted amount of work (the presses of a test run, each of which
// reads the whole file again) reports it through WorkUnits(), and times are per unit.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kAllowed = 10.0;
constexpr double kMeasureSeconds = 0.02;
constexpr int kMinCalls = 3;
constexpr int kMaxCalls = 1000;

struct Input {
  std::string name;
  std::string bytes;
  double seconds_per_unit = 0;
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The fastest call, per unit of work.
double Measure(const std::string& bytes) {
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  double best = 1e300, spent = 0;
  for (int calls = 0; calls < kMaxCalls && (calls < kMinCalls || spent < kMeasureSeconds);
       ++calls) {
    WorkUnits() = 0;
    const auto start = Clock::now();
    LLVMFuzzerTestOneInput(data, bytes.size());
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    spent += seconds;
    best = std::min(best, seconds / static_cast<double>(std::max<size_t>(1, WorkUnits())));
  }
  return best;
}

bool IsSeed(const std::string& name) {
  static const std::regex hash("[0-9a-f]{40}");
  return !std::regex_match(name, hash) && name.rfind("regression-", 0) != 0;
}

void Collect(const fs::path& path, std::vector<Input>& into) {
  if (fs::is_directory(path)) {
    for (const auto& entry : fs::directory_iterator(path))
      if (entry.is_regular_file()) Collect(entry.path(), into);
    return;
  }
  into.push_back({path.filename().string(), ReadFile(path)});
}

// The seed repeated and cut to `size` bytes.
std::string OrdinaryOfSize(const std::string& seed, size_t size) {
  std::string bytes;
  bytes.reserve(size);
  while (bytes.size() < size)
    bytes.append(seed, 0, std::min(seed.size(), size - bytes.size()));
  return bytes;
}

// What the dearest ordinary file of each size costs, measured once per size.
class Reference {
public:
  explicit Reference(std::vector<Input> seeds) : seeds_(std::move(seeds)) {}

  double At(size_t size) {
    auto [at, added] = by_size_.try_emplace(size, 0.0);
    if (added)
      for (const Input& seed : seeds_) {
        const double per_byte = seed.seconds_per_unit / static_cast<double>(seed.bytes.size());
        at->second = std::max({at->second, Measure(OrdinaryOfSize(seed.bytes, size)),
                               per_byte * static_cast<double>(size)});
      }
    return at->second;
  }

private:
  std::vector<Input> seeds_;
  std::map<size_t, double> by_size_;
};

} // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s CORPUS [FOLDER_OR_FILE...]\n", argv[0]);
    return 2;
  }
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);

  std::vector<Input> inputs;
  Collect(argv[1], inputs);
  const size_t in_corpus = inputs.size();
  for (int k = 2; k < argc; ++k)
    Collect(argv[k], inputs);
  std::vector<Input> seeds;
  for (size_t k = 0; k < inputs.size(); ++k) {
    Input& input = inputs[k];
    input.seconds_per_unit = Measure(input.bytes);
    if (k < in_corpus && IsSeed(input.name) && !input.bytes.empty()) seeds.push_back(input);
  }
  if (seeds.empty()) {
    std::fprintf(stderr, "no ordinary files (named seeds) in %s\n", argv[1]);
    return 2;
  }

  for (const Input& seed : seeds)
    std::printf("ordinary: %s (%zu bytes) %.1f us\n", seed.name.c_str(), seed.bytes.size(),
                seed.seconds_per_unit * 1e6);

  Reference reference(seeds);
  int findings = 0;
  double worst = 0;
  const Input* worst_input = nullptr;
  for (const Input& input : inputs) {
    const double ratio = input.seconds_per_unit / reference.At(input.bytes.size());
    if (ratio > worst) worst = ratio, worst_input = &input;
    if (ratio > kAllowed) {
      ++findings;
      std::printf("too slow: %s (%zu bytes) costs %.1f x an ordinary file of its size\n",
                  input.name.c_str(), input.bytes.size(), ratio);
    }
  }
  std::printf("cost: %zu inputs against %zu ordinary files; the dearest, %s (%zu bytes), "
              "costs %.2f x an ordinary file\n",
              inputs.size(), seeds.size(), worst_input->name.c_str(), worst_input->bytes.size(),
              worst);
  return findings ? 1 : 0;
}
