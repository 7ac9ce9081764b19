// The kit's sound outputs as a table, as the platform has its host backends: each row opens, feeds and
// closes one kind of output; detection takes the first row that is present, the set-up menu lists the
// rows' devices, and the rest of the kit calls the row of the open output. The host's audio device is
// fed from its own audio thread; the silent device is rendered in step with the machine clock by a
// clock timer (into the recording when the run records its sound, else nowhere).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/devices.h"
#include "platform/sound_run.h"

struct KitSoundOutput {
    const char* kind;          // the name in the trace's sound_device line
    const char* default_label; // the set-up menu's name for its default device
    // Whether the output can be chosen in this run (the menu shows its default only then).
    bool (*available)(const SoundRun& run);
    // Whether it opens with the run's settings; detection takes the first output that does.
    bool (*present)(const SoundRun& run, const KitSettings& settings);
    // Its devices by name, for the set-up menu (nullptr: only its default).
    std::vector<std::string> (*device_names)(const SoundRun& run);
    // Opens device `name` (empty: the default) and starts it; returns the rate the mixer renders at,
    // or 0 when it does not open.
    int32_t (*open)(const SoundRun& run, const char* name, const KitSettings& settings);
    // What plays the sound, for the line "sound: ..." of a run that may have a device; whether
    // detection chose it because the outputs before it were not there.
    // `subject` names what plays ("the show", "the song").
    std::string (*describe)(const char* name, int32_t rate, bool stereo, bool detection_fell_back,
                            const char* subject);
    // Called before a module starts and before its position is read (nullptr: nothing to do), so
    // that the mixer is where machine time is.
    void (*before_start)();
    void (*before_position)();
    // Fades the playing module out on the output and takes it out of the mixer.
    void (*stop_module)();
    void (*close)();
    // Ends what the output started beside an open device (the host's audio layer, which the menu may
    // start to list the devices); called at every close of the kit (nullptr: nothing).
    void (*shut_down)();
};

extern const KitSoundOutput HOST_SOUND_OUTPUT;
extern const KitSoundOutput SILENT_SOUND_OUTPUT;
// "48000 Hz stereo": an output's format in the kit's lines.
std::string output_format_line(int32_t rate, bool stereo);

// In the order detection tries them; the last is always present.
inline constexpr const KitSoundOutput* SOUND_OUTPUTS[] = {&HOST_SOUND_OUTPUT, &SILENT_SOUND_OUTPUT};

// The host's output (output_host.cpp natively, output_web.cpp in the browser): opens and starts it
// (name empty: the default output); false when it does not open.
bool host_output_open(const SoundRun& run, const char* name, int32_t rate, bool stereo);
int32_t host_output_rate();
// The device's buffer in frames (0: the host does not say).
int32_t host_output_buffer_frames();
void host_output_stop_module();
void host_output_close();

// The silent device (output_silent.cpp), pulled at every refresh; returns the rate it mixes at.
int32_t silent_output_open(const SoundRun& run, bool stereo);
// Before a question for the music's position: a recorded song's mixing of every refresh so far is
// done (its position is that of the last refresh, and its reads stay one per refresh); an unheard one
// is rendered up to now. A song decoded ahead (whose position nobody is shown) is not waited for
// while it surely goes on: only whether it has ended is right then.
void silent_output_before_position();
// Renders up to now, fades the last frames out so that the stop falls exactly at now, and takes the
// module out of the mixer.
void silent_output_stop_module();
// Before a start: returns once the mixing of every refresh so far is done (a start sets the mixer).
void silent_output_before_start();
// Renders up to now and ends the output.
void silent_output_close();
