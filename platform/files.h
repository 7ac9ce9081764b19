// DOS's file open for reading, binary mode, as the programs' readers of pictures and palettes use it.
#pragma once

#include <cstdio>
#include <string>

// Opens the file for reading in binary mode, or returns nullptr. A named pipe, a device or a socket
// is refused like a missing file: no DOS file was one, and a pipe's open would wait forever for a
// writer, where no key can end the program. A folder opens (and its read fails).
std::FILE* open_file_for_reading(const char* path);

// Why a file could not be opened or read, from the errno that the failing call left: the system's
// text, or "not a regular file" for what open_file_for_reading refuses by its type (errno 0).
const char* file_failure_reason(int error_number);
// The line that follows a fixed failure message that names no file, naming the program, the file, the
// folder and the reason: "intro: cannot open vek5.raw in /home/x/data: No such file or directory".
std::string file_failure_detail(const char* action, const char* file, const char* reason);
