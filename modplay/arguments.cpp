// modplay's command line.
#include "modplay/arguments.h"

#include <cctype>
#include <cstring>
#include <string>

#include "platform/console.h"

namespace {

constexpr const char* USAGE = "usage: modplay [-c] FILE\n"
                              "  FILE  a module: NAME.mod (ProTracker) or NAME.s3m (Scream Tracker 3)\n"
                              "  -c    open the sound set-up menu first\n";

// The extension, lower-cased, as DOS names often came in capitals.
std::string extension_of(const char* file) {
    // Only a dot after the last slash counts: "songs.d/tune" has its last dot in the directory
    // name and gives an empty extension. The dot itself is kept in the result.
    const char* dot = std::strrchr(file, '.');
    const char* slash = std::strrchr(file, '/');
    if (!dot || (slash && dot < slash)) return "";
    std::string extension(dot);
    for (char& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

const KitPlayer* player_for(const char* file) {
    const std::string extension = extension_of(file);
    if (extension == ".mod") return &MOD_PLAYER;
    if (extension == ".s3m") return &S3M_PLAYER;
    return nullptr;
}

// The result is false in every case, so the parser can report and return in one statement.
bool fail_with_usage(const std::string& reason) {
    console_write_error_text(("modplay: " + reason + "\n").c_str());
    console_write_error_text(USAGE);
    return false;
}

} // namespace

// "-c" is recognised only as the first argument. With "-c" alone, argc is 2 and next becomes 2, so
// no file is left; "tune.mod -c" leaves two arguments and is refused as too many. After a failure
// the structure may be partly filled.
bool parse_modplay_arguments(int argc, char** argv, ModplayArguments& arguments) {
    int next = 1;
    arguments.setup_menu = argc > next && std::strcmp(argv[next], "-c") == 0;
    if (arguments.setup_menu) ++next;
    if (argc - next != 1)
        return fail_with_usage(argc - next < 1 ? "no module file given" : "too many arguments");
    // The pointer refers to argv's own text, not to a copy.
    arguments.file = argv[next];
    arguments.player = player_for(arguments.file);
    if (!arguments.player)
        return fail_with_usage(std::string("cannot tell the module format of ") + arguments.file +
                               " (its name must end in .mod or .s3m)");
    return true;
}
