// A thread's priority on Windows: a niceness of 10 or more is the lowest level of a normal process,
// a smaller positive one the level just below normal.
#include <windows.h>

#include "platform/host/system.h"

void system_lower_thread_priority(int niceness) {
    if (niceness <= 0) return;
    SetThreadPriority(GetCurrentThread(),
                      niceness >= 10 ? THREAD_PRIORITY_LOWEST : THREAD_PRIORITY_BELOW_NORMAL);
}
