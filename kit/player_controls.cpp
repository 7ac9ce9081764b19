// The player's operations over the module record and the mixer.
#include "kit/player_controls.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "kit/errors.h"
#include "kit/header_rules.h"
#include "kit/mixer.h"
#include "kit/module.h"
#include "platform/files.h"
#include "platform/trace.h"

namespace {

// How long each subsong plays, asked of the decoder subsong by subsong; it is left at its first.
std::vector<double> subsong_durations(openmpt::module& music) {
    std::vector<double> seconds;
    try {
        for (int32_t subsong = 0; subsong < music.get_num_subsongs(); ++subsong) {
            // The decoder gives the duration of the subsong that is selected, so each one has to
            // be selected before it is asked.
            music.select_subsong(subsong);
            seconds.push_back(music.get_duration_seconds());
        }
        // Selecting moves the decoder itself: without this a module of three subsongs would be
        // left at subsong 2 and start there.
        music.select_subsong(0);
    } catch (...) {
        // A subsong the decoder cannot reach ends the list.
    }
    return seconds;
}

} // namespace

KitModuleInfo kit_module_info(const KitModule* module) {
    KitModuleInfo info{};
    // The survey of subsongs below moves the decoder, which for a playing module is the one the
    // mixer reads, so such a module gets the empty description.
    if (!module_is_loaded(module) || mixer_plays(module)) return info;
    openmpt::module& music = *module->music;
    info.title = music.get_metadata("title");
    // toupper is undefined for negative values, which a plain char can hold, hence the cast; "mod"
    // becomes "MOD".
    for (const char c : music.get_metadata("type")) info.format += char(std::toupper((unsigned char)c));
    info.channels = music.get_num_channels();
    info.duration_seconds = module->duration_seconds;
    info.subsong_seconds = subsong_durations(music);
    // The list is empty when the decoder gave no subsong or threw at the first one; the module's
    // own duration then stands in, so a loaded module's list has at least one entry.
    if (info.subsong_seconds.empty()) info.subsong_seconds.push_back(module->duration_seconds);
    info.format_name = music.get_metadata("type_long");
    info.tracker = music.get_metadata("tracker");
    info.orders = music.get_num_orders();
    info.patterns = music.get_num_patterns();
    info.sample_names = music.get_sample_names();
    info.instrument_names = music.get_instrument_names();
    info.message = music.get_metadata("message");
    return info;
}

void kit_pause_module(const KitModule* module, bool paused) {
    if (!module_is_loaded(module)) return;
    mixer_set_paused(module, paused);
    trace_event("player", "action=%s", paused ? "pause" : "resume");
}

void kit_skip_orders(const KitModule* module, int delta) {
    if (!module_is_loaded(module)) return;
    mixer_skip_orders(module, delta);
    // The order is asked after the skip, so the trace shows where the mixer says it is then, not
    // where it was.
    trace_event("player", "action=skip delta=%d order=%d", delta, int(mixer_position(module).order));
}

int kit_try_load_module(const char* file, const KitPlayer* player, KitModule*& module, std::string& report) {
    std::string detail;
    const int status = module_load_file(file, player, nullptr, module, detail);
    // Cleared before the status is looked at, so a string used again for several files holds no
    // old failure after a success.
    report.clear();
    if (status == KIT_OK) return status;
    report = std::string("Sound Kit Error: ") + kit_error_message(status) + "\n";
    if (!detail.empty()) report += detail + "\n";
    return status;
}

void kit_seek_seconds(const KitModule* module, double seconds) {
    if (!module_is_loaded(module)) return;
    mixer_seek_seconds(module, seconds);
    trace_event("player", "action=seek seconds=%.0f", seconds);
}

void kit_set_gain(const KitModule* module, double decibel) {
    if (!module_is_loaded(module)) return;
    // The decoder takes hundredths of a decibel: -1.5 becomes -150. The trace below rounds to
    // whole decibels, so 0.25 sets 25 but is logged as 0.
    const int32_t millibel = int32_t(std::lround(decibel * 100.0));
    // A module that does not play is the program's alone: its decoder takes the gain for its start.
    if (mixer_plays(module))
        mixer_set_gain(module, millibel);
    else
        module->music->set_render_param(openmpt::module::RENDER_MASTERGAIN_MILLIBEL, millibel);
    trace_event("player", "action=gain decibel=%.0f", decibel);
}

void kit_set_repeats(const KitModule* module, int32_t repeats) {
    if (!module_is_loaded(module)) return;
    mixer_set_repeats(module, repeats);
    trace_event("player", "action=repeats count=%d", int(repeats));
}

void kit_channel_levels(const KitModule* module, float* levels, int count) {
    // Unlike the controls above, this does not return early for a module that is not loaded: the
    // mixer is still called, with null, because the caller's array is waiting for its levels.
    mixer_channel_levels(module_is_loaded(module) ? module : nullptr, levels, count);
}

namespace {

// What a file that neither player takes is, by its own tag.
std::string kind_of(const std::vector<uint8_t>& head) {
    // The length is checked before the bytes are compared, so a file shorter than the tag is no
    // match and nothing past its end is read: three bytes "IMP" fail "IMPM", as 3 < 0 + 4.
    const auto at = [&head](size_t offset, const char* tag) {
        const size_t length = std::strlen(tag);
        return head.size() >= offset + length && std::memcmp(head.data() + offset, tag, length) == 0;
    };
    if (at(0, "Extended Module: ")) return "an XM module (FastTracker 2), not a MOD or S3M module";
    if (at(0, "IMPM")) return "an IT module (Impulse Tracker), not a MOD or S3M module";
    if (at(0, "MTM")) return "an MTM module (MultiTracker), not a MOD or S3M module";
    return "not a MOD or S3M module";
}

} // namespace

const KitPlayer* kit_player_for_file(const char* file, std::string& kind) {
    static_assert(S3M_TAG_OFFSET + 4 <= MOD_TAG_OFFSET + 4, "one read holds both tags");
    kind.clear();
    std::vector<uint8_t> head(MOD_TAG_OFFSET + 4);
    std::FILE* f = std::fopen(file, "rb");
    if (!f) return &MOD_PLAYER;
    // Cut to what was read, so that the size tells the checks below how far they may look: a file
    // of 600 bytes can still show the S3M tag at 44 but not a MOD tag at 1080.
    head.resize(std::fread(head.data(), 1, head.size(), f));
    // A short count alone may just mean a short file; ferror tells a failed read from that, and
    // must be asked while the file is open.
    const bool unreadable = std::ferror(f) != 0;
    std::fclose(f);
    if (unreadable) return &MOD_PLAYER;
    // A Scream Tracker 3 tag is the S3M player's file, which its own rules may still refuse.
    if (head.size() >= S3M_TAG_OFFSET + 4 && std::memcmp(head.data() + S3M_TAG_OFFSET, "SCRM", 4) == 0)
        return &S3M_PLAYER;
    if (mod_header_valid(head.data(), head.size())) return &MOD_PLAYER;
    kind = kind_of(head);
    return nullptr;
}

KitModule* kit_load_module_by_content(const char* file, std::string& report) {
    std::string kind;
    KitModule* module = nullptr;
    const KitPlayer* player = kit_player_for_file(file, kind);
    if (player) {
        // The status is not needed here: the module stays null when nothing was loaded, and the
        // report holds the reason.
        kit_try_load_module(file, player, module, report);
        return module;
    }
    // No player means that kind_of has filled `kind`, so the second line has a reason to give; the
    // report has the same form as that of kit_try_load_module.
    report = std::string("Sound Kit Error: ") + kit_error_message(KIT_ERROR_INVALID_MODULE) + "\n" +
             file_failure_detail("load", file, kind.c_str()) + "\n";
    return nullptr;
}

void kit_set_pacing(KitPacing pacing) {
    mixer_set_pacing(pacing);
}
