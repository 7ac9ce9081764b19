// A thread's priority on Linux, where each thread has a niceness of its own.
#include <sys/resource.h>
#include <unistd.h>

#include "platform/host/system.h"

void system_lower_thread_priority(int niceness) {
    setpriority(PRIO_PROCESS, id_t(gettid()), niceness);
}
