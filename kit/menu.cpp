// The set-up menu on the terminal: output device, mixing rate, mono or stereo, interpolation.
// Lines are read from the terminal, or from the window's keys; with neither, the defaults stand.

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "kit/devices.h"
#include "kit/errors.h"
#include "kit/kit.h"
#include "kit/outputs.h"
#include "platform/console.h"

namespace {

constexpr int32_t MIXING_RATES[] = {11025, 22050, 32000, 44100, 48000};

// Whether standard input has ended; written by the program's thread while the menu reads.
struct MenuState {
    bool input_ended = false;
};
MenuState menu;

// One line of input: one answer, whatever its length.
struct Answer {
    std::string text;   // without its line end
    bool ended = false; // the input ended instead of a line end
    bool holds_nul = false;
};

void say(const std::string& text) {
    console_write_prompt(text.c_str());
}

std::string device_label(const KitDevice& device) {
    if (!device.output) return "None";
    return device.name[0] ? std::string(device.name) : std::string(device.output->default_label);
}

std::string interpolation_label(KitInterpolation interpolation) {
    return interpolation == KitInterpolation::amiga ? "Amiga resampler (for MOD files)" : "Library default";
}

std::string settings_line(const KitSettings& settings) {
    return device_label(kit_selected_device) + ", " + std::to_string(settings.mixing_rate) + " Hz, " +
           (settings.stereo ? "stereo" : "mono") + ", " + interpolation_label(settings.interpolation);
}

// One whole line from standard input. The end of input also ends the prompt's line, so that what
// the program writes next starts on a line of its own; after it, every answer is an ended empty one.
Answer read_answer() {
    std::fflush(stdout); // the prompt, before the wait
    Answer answer;
    answer.ended = menu.input_ended;
    while (!answer.ended) {
        const int c = console_read_input_byte();
        if (c == '\n') break;
        if (c < 0) {
            menu.input_ended = answer.ended = true;
            say("\n");
            break;
        }
        if (c == '\0') answer.holds_nul = true;
        answer.text.push_back(char(c));
    }
    if (!answer.text.empty() && answer.text.back() == '\r') answer.text.pop_back();
    return answer;
}

// A one-line hint after an answer that is no choice.
void hint(const Answer& answer, const std::string& choices) {
    say(std::string("  (") + (answer.holds_nul ? "that answer holds a NUL byte" : "no such choice") + "; " +
        choices + ")\n");
}

// The numbers listed, as the hint names them: "0 to 4", "0", "0, 2 or 3".
std::string numbers_text(const std::vector<bool>& listed) {
    std::vector<int> numbers;
    for (size_t i = 0; i < listed.size(); ++i)
        if (listed[i]) numbers.push_back(int(i));
    if (numbers.size() == listed.size() && numbers.size() > 2)
        return "0 to " + std::to_string(numbers.size() - 1);
    std::string text;
    for (size_t i = 0; i < numbers.size(); ++i)
        text += (i == 0 ? "" : i + 1 == numbers.size() ? " or " : ", ") + std::to_string(numbers[i]);
    return text;
}

// A number the menu listed (listed[n]) from the user, or -1 for an empty answer (keep) or one that is
// no choice (keep, after a hint).
int read_choice(const std::vector<bool>& listed) {
    const Answer answer = read_answer();
    if (answer.text.empty()) return -1;
    const bool digits = !answer.holds_nul && answer.text.size() <= 9 &&
                        answer.text.find_first_not_of("0123456789") == std::string::npos;
    const long value = digits ? std::strtol(answer.text.c_str(), nullptr, 10) : -1;
    if (value < 0 || value >= long(listed.size()) || !listed[size_t(value)]) {
        hint(answer, "answer " + numbers_text(listed) + ", or Enter to keep the setting");
        return -1;
    }
    return int(value);
}

// One numbered choice of the device list: an output's default device or one of its named devices.
struct DeviceChoice {
    const KitSoundOutput* output;
    std::string name; // empty: the output's default
    bool shown;       // a default that cannot be chosen in this run keeps its number, unlisted
};

// The outputs' devices, numbered from the last row of the table, the one that is always there: 0 is
// the silent device whatever the host offers.
std::vector<DeviceChoice> device_choices(const SoundRun& run) {
    std::vector<DeviceChoice> choices;
    for (auto row = std::rbegin(SOUND_OUTPUTS); row != std::rend(SOUND_OUTPUTS); ++row) {
        const KitSoundOutput* output = *row;
        choices.push_back({output, "", output->available(run)});
        if (output->device_names)
            for (const std::string& name : output->device_names(run)) choices.push_back({output, name, true});
    }
    return choices;
}

void choose_device() {
    const SoundRun run = platform_sound_run();
    const std::vector<DeviceChoice> choices = device_choices(run);
    for (size_t i = 0; i < choices.size(); ++i)
        if (choices[i].shown)
            say("  " + std::to_string(i) + ". " +
                (choices[i].name.empty() ? std::string(choices[i].output->default_label) : choices[i].name) +
                "\n");
    if (!run.device_allowed) say("  (this run has no host audio: headless or on the virtual clock)\n");
    say("Device: ");
    std::vector<bool> listed;
    for (const DeviceChoice& choice : choices) listed.push_back(choice.shown);
    const int choice = read_choice(listed);
    if (choice >= 0) kit_select_device(choices[size_t(choice)].output, choices[size_t(choice)].name.c_str());
}

void choose_rate(KitSettings& settings) {
    for (size_t i = 0; i < std::size(MIXING_RATES); ++i)
        say("  " + std::to_string(i) + ". " + std::to_string(MIXING_RATES[i]) + " Hz\n");
    say("  (the silent device always mixes at " + std::to_string(KIT_SILENT_DEVICE_RATE) + " Hz)\nRate: ");
    const int choice = read_choice(std::vector<bool>(std::size(MIXING_RATES), true));
    if (choice >= 0) settings.mixing_rate = MIXING_RATES[choice];
}

void show_menu(const KitSettings& settings) {
    say("\nSound set-up\n");
    say("  1. Output device   " + device_label(kit_selected_device) + "\n");
    say("  2. Mixing rate     " + std::to_string(settings.mixing_rate) + " Hz\n");
    say("  3. Output mode     " + std::string(settings.stereo ? "Stereo" : "Mono") + "\n");
    say("  4. Interpolation   " + interpolation_label(settings.interpolation) + "\n");
    say("Choose 1-4, or Enter to start: ");
}

// One round of the menu; false when the user starts (or the input ends).
bool menu_round(KitSettings& settings) {
    show_menu(settings);
    const Answer answer = read_answer();
    if (answer.text.empty()) return false;
    const std::string choice = answer.holds_nul ? std::string() : answer.text;
    if (choice == "1")
        choose_device();
    else if (choice == "2")
        choose_rate(settings);
    else if (choice == "3")
        settings.stereo = !settings.stereo;
    else if (choice == "4")
        settings.interpolation = settings.interpolation == KitInterpolation::amiga
                                     ? KitInterpolation::library_default
                                     : KitInterpolation::amiga;
    else
        hint(answer, "answer 1, 2, 3 or 4, or Enter to start");
    return true;
}

} // namespace

int kit_setup_menu() {
    if (kit_device_empty(kit_selected_device)) kit_select_device(&SILENT_SOUND_OUTPUT, "");
    KitSettings settings = kit_settings();
    if (!console_input_interactive()) {
        say("Sound set-up: no terminal on standard input; keeping " + settings_line(settings) + "\n");
        return KIT_OK;
    }
    while (menu_round(settings)) {
    }
    kit_change_settings(settings);
    say("Sound: " + settings_line(settings) + "\n");
    return KIT_OK;
}
