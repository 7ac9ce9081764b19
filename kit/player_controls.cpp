// The player's operations over the module record and the mixer.
#include "kit/player_controls.h"

#include <cctype>

#include "kit/errors.h"
#include "kit/mixer.h"
#include "kit/module.h"
#include "platform/trace.h"

KitModuleInfo kit_module_info(const KitModule* module) {
    KitModuleInfo info{"", "", 0, 0.0};
    if (!module_is_loaded(module)) return info;
    info.title = module->music->get_metadata("title");
    for (const char c : module->music->get_metadata("type"))
        info.format += char(std::toupper((unsigned char)c));
    info.channels = module->music->get_num_channels();
    info.duration_seconds = module->duration_seconds;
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
    trace_event("player", "action=skip delta=%d order=%d", delta, int(mixer_position(module).order));
}

int kit_try_load_module(const char* file, const KitPlayer* player, KitModule*& module, std::string& report) {
    std::string detail;
    const int status = module_load_file(file, player, nullptr, module, detail);
    report.clear();
    if (status == KIT_OK) return status;
    report = std::string("Sound Kit Error: ") + kit_error_message(status) + "\n";
    if (!detail.empty()) report += detail + "\n";
    return status;
}

void kit_set_pacing(KitPacing pacing) {
    mixer_set_pacing(pacing);
}
