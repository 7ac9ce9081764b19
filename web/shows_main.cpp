// main() of the browser build's one binary for the three shows. Linked together they share one copy
// of the engine, the kit and the sound library, which is most of a show's size. The page names the
// show to run as the program's name (argv[0]); its row of the program table starts it.
#include <cstdio>
#include <cstring>

#include "platform/programs.h"

namespace {

constexpr const ProgramEntry* SHOWS[] = {&INTRO_PROGRAM, &MODDEMO_PROGRAM, &S3MDEMO_PROGRAM};

const char* base_name(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

} // namespace

int main(int argc, char** argv) {
    const char* name = argc > 0 && argv[0] ? base_name(argv[0]) : "";
    for (const ProgramEntry* show : SHOWS)
        if (std::strcmp(show->info.name, name) == 0) return platform_main(*show, argc, argv);
    std::fprintf(stderr, "shows: no show called \"%s\" (intro, moddemo or s3mdemo)\n", name);
    return 1;
}
