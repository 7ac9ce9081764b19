// Starting the program's own threads, with a refusal as a result.
#include "platform/threads.h"

#include <system_error>

bool thread_start(std::thread& thread, void (*main)(), std::string& reason) {
    try {
        thread = std::thread(main);
        return true;
    } catch (const std::system_error& error) {
        reason = error.code().message();
        return false;
    }
}

bool thread_start(std::thread& thread, void (*main)()) {
    std::string reason;
    return thread_start(thread, main, reason);
}
