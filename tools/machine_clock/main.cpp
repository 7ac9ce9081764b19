// write_machine_clock FILE: writes the machine clock's rates as JSON for the scripts beside the build
// (the benchmarks, the browser test), so that they read the clock's one definition instead of copying
// its numbers.
#include <cstdio>

#include "platform/clock.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_machine_clock FILE\n");
        return 1;
    }
    std::FILE* file = std::fopen(argv[1], "w");
    if (!file) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(file, "{\"dot_clock_hz\": %lld, \"refresh_period\": %lld}\n",
                 static_cast<long long>(DOT_CLOCK_HZ), static_cast<long long>(REFRESH_PERIOD));
    if (std::fclose(file) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
