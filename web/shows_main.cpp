// main() of the browser build's one binary for the three shows. Linked together they share one copy
// of the engine, the kit and the sound library, which is most of a show's size. The page names the
// show to run as the program's name (argv[0]); each show's entry was compiled with its two names
// prefixed with the show's own (see add_demo_program).
#include <cstdio>
#include <cstring>

#include "platform/platform.h"

extern const ProgramInfo intro_program_info;
extern const ProgramInfo moddemo_program_info;
extern const ProgramInfo s3mdemo_program_info;
int intro_program_main(int argc, char** argv);
int moddemo_program_main(int argc, char** argv);
int s3mdemo_program_main(int argc, char** argv);

namespace {

struct Show {
    const ProgramInfo* info;
    int (*run)(int, char**);
};

constexpr Show SHOWS[] = {
    {&intro_program_info, intro_program_main},
    {&moddemo_program_info, moddemo_program_main},
    {&s3mdemo_program_info, s3mdemo_program_main},
};

const char* base_name(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

} // namespace

int main(int argc, char** argv) {
    const char* name = argc > 0 && argv[0] ? base_name(argv[0]) : "";
    for (const Show& show : SHOWS)
        if (std::strcmp(show.info->name, name) == 0) return platform_main(*show.info, show.run, argc, argv);
    std::fprintf(stderr, "shows: no show called \"%s\" (intro, moddemo or s3mdemo)\n", name);
    return 1;
}
