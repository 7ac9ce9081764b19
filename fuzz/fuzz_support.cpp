// The fuzz targets' shared helpers.
#include "fuzz/fuzz_support.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

void fuzz_finding(const char* what) {
    std::fprintf(stderr, "fuzz finding: %s\n", what);
    std::abort();
}

const char* fuzz_memory_file(const uint8_t* data, size_t size) {
    static int fd = -1;
    static std::string path;
    // The descriptor and path are made by the first call and kept, so the returned pointer stays
    // valid across calls.
    if (fd < 0) {
        fd = memfd_create("fuzz-input", MFD_CLOEXEC);
        fuzz_check(fd >= 0, "memfd_create failed");
        path = "/proc/self/fd/" + std::to_string(fd);
    }
    // Emptied first, or a shorter input would keep the tail of a longer one before it.
    fuzz_check(ftruncate(fd, 0) == 0, "ftruncate failed");
    size_t written = 0;
    // pwrite may take fewer bytes than asked, hence the loop.
    while (written < size) {
        const ssize_t n = pwrite(fd, data + written, size - written, off_t(written));
        fuzz_check(n > 0, "pwrite failed");
        written += size_t(n);
    }
    return path.c_str();
}

FuzzArguments::FuzzArguments(const char* program, const uint8_t* data, size_t size) {
    arguments.emplace_back(program);
    std::string piece;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] != 0) {
            piece += char(data[i]);
            continue;
        }
        arguments.push_back(piece);
        piece.clear();
    }
    // A zero byte at the end yields a last empty argument; an empty input adds none.
    if (size > 0) arguments.push_back(piece);
    // Taken only once the list is complete, since growing the vector can move the strings.
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
}
