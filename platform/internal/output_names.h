// The run's output files, told apart before the run: two outputs that name one file would write over
// each other's bytes.
#pragma once

#include <string>

#include "platform/options.h"

// The first two outputs of the options (--trace, --wav, --video, the capture's audio.wav) that are one file,
// by path or, for files that exist, by the file they reach; a message that names them, or empty. Devices and
// pipes are left alone: several outputs may well go to /dev/null.
std::string outputs_sharing_a_file(const PlatformOptions& options);
