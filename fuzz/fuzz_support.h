// What the fuzz targets share: the fuzzer's bytes as a file the readers can open, and as a command line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Ends the run with a finding: libFuzzer keeps the input that made it.
[[noreturn]] void fuzz_finding(const char* what);
inline void fuzz_check(bool holds, const char* what) {
    if (!holds) fuzz_finding(what);
}

// A file in memory holding the bytes of the current input, under a path that any open call takes. The
// same file is rewritten for every input, so that no input leaves anything on the disk.
const char* fuzz_memory_file(const uint8_t* data, size_t size);

// A command line from the input: the arguments are the input's pieces between zero bytes, after the
// program name. argv() stays valid while the object lives; argv()[argc()] is null.
class FuzzArguments {
  public:
    FuzzArguments(const char* program, const uint8_t* data, size_t size);
    int argc() const { return int(pointers.size()) - 1; }
    char** argv() { return pointers.data(); }
    const std::vector<std::string>& texts() const { return arguments; }

  private:
    std::vector<std::string> arguments;
    std::vector<char*> pointers;
};
