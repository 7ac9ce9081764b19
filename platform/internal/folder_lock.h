// A folder that one run writes into at a time: a lock file in it, made only where none exists.
#pragma once

#include <string>

// Takes the lock of dir (its file LOCK_FILE_NAME, holding this process's number); false, with the
// reason, when another run holds it. A lock left by a run that no longer exists (killed) is taken
// over.
bool folder_lock_take(const std::string& dir, std::string& reason);
// Gives the lock of dir back (removes its file); nothing when this process does not hold it.
void folder_lock_release(const std::string& dir);

constexpr const char* LOCK_FILE_NAME = ".capture-lock";
