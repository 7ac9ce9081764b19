// The adapter's scan-out, run by the machine's service at every refresh (machine_service.h).
#pragma once

#include <cstdint>

#include "platform/internal/host.h"

// The screen as it stands now, as a picture (valid until the next call).
ScreenPicture current_screen_picture();
// The scan-out of refresh k: the picture to the capture and to the host.
void scan_out_refresh(int64_t k);
// The number of the refresh being scanned out, or of the last one (-1 before the first).
int64_t scan_out_current_refresh();
