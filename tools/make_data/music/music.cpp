// Composes both pieces, writes them in their formats and stores the files.
#include "tools/make_data/music.h"

#include <cstdio>
#include <stdexcept>
#include <string>

#include "tools/make_data/music/compositions.h"
#include "tools/make_data/music/mod_writer.h"
#include "tools/make_data/music/s3m_writer.h"

namespace {

// Reports a failure on stderr and returns false. The directory must already exist, since fopen
// creates only the file.
bool store(const std::string& path, const Bytes& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::fprintf(stderr, "make_data: cannot write %s\n", path.c_str());
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closing flushes buffered bytes, so a full disk may show up only here. The file is closed
    // even after a short write.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) std::fprintf(stderr, "make_data: cannot write %s\n", path.c_str());
    return written && closed;
}

using Writer = bool (*)(const Song&, Bytes&, std::string&);

// Composing and writing both run inside the try block, and the file is opened only after they
// succeed, so a rejected song leaves an existing file untouched.
bool make_file(const std::string& dir, const char* name, Song (*compose)(), Writer write) {
    Bytes bytes;
    std::string error;
    try {
        if (!write(compose(), bytes, error)) {
            std::fprintf(stderr, "make_data: %s: %s\n", name, error.c_str());
            return false;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_data: %s: %s\n", name, e.what());
        return false;
    }
    return store(dir + "/" + name, bytes);
}

} // namespace

bool write_music_files(const char* dir) {
    // The second piece is skipped when the first fails.
    return make_file(dir, "live.mod", compose_live, write_mod) &&
           make_file(dir, "gripnel.s3m", compose_gripnel, write_s3m);
}
