// A plain main for a fuzz target, without libFuzzer: calls LLVMFuzzerTestOneInput once
// for every file named on the command line and for every file in every directory named
// (in name order, so a failure names the same input on every run). A failed check
// aborts (fail), which fails the run; reading no input at all is a failure too,
// so a missing corpus cannot pass unnoticed. ctest runs one of these per target over
// its corpus in fuzz/corpus/<target>/.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

bool replay(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", file.c_str());
    return false;
  }
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A copy of exactly the input's size, so that reading past it is as visible to a
  // sanitizer as under libFuzzer; an empty input still gets a valid pointer.
  std::vector<uint8_t> data(bytes.begin(), bytes.end());
  LLVMFuzzerTestOneInput(data.empty() ? nullptr : data.data(), data.size());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::filesystem::path> files;
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path arg(argv[i]);
    if (std::filesystem::is_directory(arg)) {
      for (const auto& entry : std::filesystem::directory_iterator(arg))
        if (entry.is_regular_file()) files.push_back(entry.path());
    } else {
      files.push_back(arg);
    }
  }
  std::sort(files.begin(), files.end());
  if (files.empty()) {
    std::fprintf(stderr, "usage: %s corpus-directory-or-file...: no inputs found\n", argv[0]);
    return 2;
  }
  size_t done = 0;
  for (const auto& file : files) {
    if (!replay(file)) return 1;
    ++done;
  }
  std::printf("%zu inputs replayed\n", done);
  return 0;
}
