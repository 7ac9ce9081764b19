// make_data: writes the complete default data set into one folder, from code and fixed seeds.
// Usage: make_data DIR
#include <cstdio>
#include <filesystem>

#include "tools/make_data/music.h"
#include "tools/make_data/pictures.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_data DIR\n");
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(argv[1], error);
    if (error) {
        std::fprintf(stderr, "make_data: cannot create %s: %s\n", argv[1], error.message().c_str());
        return 1;
    }
    if (!write_picture_files(argv[1])) return 1;
    if (!write_music_files(argv[1])) return 1;
    return 0;
}
