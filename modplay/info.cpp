// modplay --info: the module's fields as the decoder reads them (the sample names carry the
// greetings of the data set's modules, so they are all listed).
#include "modplay/info.h"

#include <cmath>
#include <cstdio>

#include "kit/kit.h"
#include "kit/player_controls.h"
#include "platform/console.h"

namespace {

std::string duration_text(double seconds) {
    const long milliseconds = std::lround(std::max(0.0, seconds) * 1000.0);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld.%03ld", milliseconds / 60000, milliseconds / 1000 % 60,
                  milliseconds % 1000);
    return text;
}

// "Name.......: value", the names in one column as openmpt123 prints them.
void field(const char* name, const std::string& value) {
    std::string line(name);
    line.resize(11, '.');
    std::printf("%s: %s\n", line.c_str(), value.c_str());
}

void numbered_names(const char* name, const std::vector<std::string>& names) {
    field(name, std::to_string(names.size()));
    for (size_t i = 0; i < names.size(); ++i) std::printf("  %2zu %s\n", i + 1, names[i].c_str());
}

void print_fields(const std::string& file, const KitModuleInfo& info) {
    field("Filename", file);
    field("Title", info.title);
    field("Type", info.format + " (" + info.format_name + ")");
    field("Tracker", info.tracker);
    field("Channels", std::to_string(info.channels));
    field("Orders", std::to_string(info.orders));
    field("Patterns", std::to_string(info.patterns));
    field("Subsongs", std::to_string(info.subsong_seconds.size()));
    for (size_t i = 0; i < info.subsong_seconds.size(); ++i)
        field(("Subsong " + std::to_string(i + 1)).c_str(), duration_text(info.subsong_seconds[i]));
    numbered_names("Samples", info.sample_names);
    numbered_names("Instruments", info.instrument_names);
    // A MOD file has no message of its own: the decoder's is its sample names, listed above.
    std::string names;
    for (const std::string& name : info.sample_names) names += (names.empty() ? "" : "\n") + name;
    const bool own_message = !info.message.empty() && info.message != names;
    field("Message", own_message ? "" : "(none but the sample names)");
    if (own_message) std::printf("%s\n", info.message.c_str());
}

// One file's description; false after the kit's report when it cannot be read.
bool print_one(const std::string& file) {
    std::string report;
    if (KitModule* module = kit_load_module_by_content(file.c_str(), report)) {
        print_fields(file, kit_module_info(module));
        kit_free_module(module);
        return true;
    }
    std::fflush(stdout);
    console_write_error_text(report.c_str());
    return false;
}

} // namespace

int print_module_info(const std::vector<std::string>& files) {
    bool all_read = true;
    for (size_t i = 0; i < files.size(); ++i) {
        if (i > 0) std::printf("\n");
        all_read = print_one(files[i]) && all_read;
    }
    std::fflush(stdout);
    return all_read ? 0 : 1;
}
