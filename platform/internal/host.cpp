// The choice of host backend, made once at start-up.
#include "platform/internal/host.h"

namespace {
// Written once by the platform's start-up.
const HostBackend* selected_backend = &HEADLESS_BACKEND;
} // namespace

const HostBackend& host() {
    return *selected_backend;
}
void host_select(const HostBackend& backend) {
    selected_backend = &backend;
}
