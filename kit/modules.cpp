// The players and the loading of modules: the player's header rules first, then the decoder
// (libopenmpt), which must recognise the very format the player stands for, then the format's
// layout, whose header and pattern data the file must hold whole.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "kit/errors.h"
#include "kit/header_rules.h"
#include "kit/kit.h"
#include "kit/module.h"
#include "kit/module_extent.h"
#include "kit/module_file.h"
#include "platform/console.h"
#include "platform/files.h"

// ProTracker modules pan their channels hard left and right, as the Amiga did; heard on headphones
// that is tiring, so the MOD player narrows the stereo image. S3M modules carry their own panning.
constexpr int32_t MOD_STEREO_SEPARATION_PERCENT = 40;

namespace {

void prepare_mod_for_decoder(uint8_t* file, size_t size) {
    normalise_mod_tag(file, size);
    clear_stale_mod_orders(file, size);
}

} // namespace

const KitPlayer MOD_PLAYER = {"MOD player", "mod", mod_header_valid, prepare_mod_for_decoder,
                              MOD_STEREO_SEPARATION_PERCENT};
const KitPlayer S3M_PLAYER = {"S3M player", "s3m", s3m_header_valid, nullptr, 100};

namespace {

// The modules loaded and not yet freed; written by kit_load_module and kit_free_module (the
// program's thread).
struct ModuleRegistry {
    std::vector<KitModule*> loaded;
};
ModuleRegistry registry;

// Decodes the file; returns KIT_OK and the decoder, or the error code.
int decode(const std::vector<uint8_t>& bytes, KitModule& module) {
    try {
        module.music = std::make_unique<openmpt::module>(bytes, module.decoder_log);
    } catch (const std::bad_alloc&) {
        return KIT_ERROR_OUT_OF_MEMORY;
    } catch (...) {
        return KIT_ERROR_INVALID_MODULE; // the decoder refused the file
    }
    if (module.music->get_metadata("type") != module.player->format) return KIT_ERROR_INVALID_MODULE;
    module.duration_seconds = module.music->get_duration_seconds();
    module.order_count = module.music->get_num_orders();
    return KIT_OK;
}

// The layout of the player's format; false for a format whose layout the kit does not know.
bool measure(const KitPlayer& player, const std::vector<uint8_t>& bytes, ModuleExtent& extent) {
    if (std::strcmp(player.format, "mod") == 0)
        extent = mod_extent(bytes.data(), bytes.size());
    else if (std::strcmp(player.format, "s3m") == 0)
        extent = s3m_extent(bytes.data(), bytes.size());
    else
        return false;
    return true;
}

// How much of the sample data the file lacks; an error for a file cut inside its header or pattern
// data, or before the first byte of its samples (nothing of it could sound). Files in the wild often
// lack the end of their sample data, often samples that no note plays, and players play them: the
// decoder keeps each sample's length and leaves the missing part silent.
int measure_missing(const KitPlayer& player, const std::vector<uint8_t>& bytes, uint64_t& missing) {
    missing = 0;
    ModuleExtent extent{};
    if (!measure(player, bytes, extent)) return KIT_OK;
    if (bytes.size() < extent.required) return KIT_ERROR_UNEXPECTED_END_OF_FILE;
    if (extent.first_sample != NO_SAMPLE_DATA && bytes.size() <= extent.first_sample)
        return KIT_ERROR_UNEXPECTED_END_OF_FILE;
    if (bytes.size() < extent.whole) missing = extent.whole - bytes.size();
    return KIT_OK;
}

void report_missing(const char* file, uint64_t missing) {
    const std::string line = std::string("Sound Kit: ") + file + " ends " + std::to_string(missing) +
                             (missing == 1 ? " byte" : " bytes") +
                             " short of its sample data; the missing part plays as silence\n";
    console_write_error_text(line.c_str());
}

// A new module in the kit's list, or nullptr when there is no memory for it.
KitModule* register_module() {
    KitModule* module = nullptr;
    try {
        module = new KitModule();
        registry.loaded.push_back(module);
    } catch (const std::bad_alloc&) {
        delete module;
        return nullptr;
    }
    return module;
}

} // namespace

int kit_load_module_bytes(std::vector<uint8_t>& bytes, const KitPlayer* player, void (*loading)(),
                          KitModuleLoad& load) {
    load = {nullptr, 0};
    if (!player || !player->header_valid) return KIT_ERROR_INVALID_ARGUMENTS;
    if (!player->header_valid(bytes.data(), bytes.size())) return KIT_ERROR_INVALID_MODULE;
    if (player->prepare_for_decoder) player->prepare_for_decoder(bytes.data(), bytes.size());
    if (loading) loading();
    KitModule* module = register_module();
    if (!module) return KIT_ERROR_OUT_OF_MEMORY;
    module->player = player;
    int status = decode(bytes, *module);
    // The layout is checked once the decoder has taken the file for the player's format.
    if (status == KIT_OK) status = measure_missing(*player, bytes, load.missing_bytes);
    if (status != KIT_OK) {
        module_release(module);
        return status;
    }
    load.module = module;
    return KIT_OK;
}

namespace {

// The line after the kit's message, which names no file: the file, the folder and the reason, asked
// of the system again (the error code alone folds several reasons together).
std::string read_failure_detail(const char* file, int status) {
    if (status == KIT_ERROR_INVALID_MODULE)
        return file_failure_detail("read", file, "larger than any module (64 MiB)");
    std::error_code error;
    const std::filesystem::file_status file_status = std::filesystem::status(file, error);
    if (error) return file_failure_detail("open", file, error.message().c_str());
    if (std::filesystem::is_directory(file_status))
        return file_failure_detail("read", file, std::strerror(EISDIR));
    if (!std::filesystem::is_regular_file(file_status))
        return file_failure_detail("open", file, file_failure_reason(0));
    errno = 0;
    if (std::FILE* f = std::fopen(file, "rb"))
        std::fclose(f);
    else
        return file_failure_detail("open", file, std::strerror(errno));
    return file_failure_detail("read", file, kit_error_message(status));
}

std::string load_failure_reason(int status, const KitPlayer& player) {
    if (status == KIT_ERROR_INVALID_MODULE) return std::string("not a module for the ") + player.name;
    return kit_error_message(status);
}

} // namespace

int module_load_file(const char* file, const KitPlayer* player, void (*loading)(), KitModule*& module,
                     std::string& detail) {
    module = nullptr;
    if (!file || !player || !player->header_valid) return KIT_ERROR_INVALID_ARGUMENTS;
    std::vector<uint8_t> bytes;
    const int read_status = read_module_file(file, player->format, bytes);
    if (read_status != KIT_OK) {
        detail = read_failure_detail(file, read_status);
        return read_status;
    }
    KitModuleLoad load{};
    const int load_status = kit_load_module_bytes(bytes, player, loading, load);
    if (load_status != KIT_OK) {
        detail = file_failure_detail("load", file, load_failure_reason(load_status, *player).c_str());
        return load_status;
    }
    if (load.missing_bytes > 0) report_missing(file, load.missing_bytes);
    module = load.module;
    return KIT_OK;
}

bool module_is_loaded(const KitModule* module) {
    return module &&
           std::find(registry.loaded.begin(), registry.loaded.end(), module) != registry.loaded.end();
}

void module_release(KitModule* module) {
    std::erase(registry.loaded, module);
    delete module;
}

void release_all_modules() {
    for (KitModule* module : registry.loaded) delete module;
    registry.loaded.clear();
}
