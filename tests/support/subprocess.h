// Test support: runs a piece of code or a program in a child process and collects what it wrote and
// how it ended, for the paths that end the process. One form per system: fork and exec on POSIX
// (subprocess_posix.h), CreateProcess on Windows (subprocess_windows.h), where a piece of code runs in
// the test program started again for that test alone.
//
//   ChildResult run_in_child(body)                       body in a child; a body that returns exits 0
//   ChildResult run_program(program, arguments, environment = {}, dir = "")
//                                     environment: extra entries NAME=VALUE; a bare NAME removes one
#pragma once

#include <string>

#include "tests/support/temp_files.h"

struct ChildResult {
    int exit_status = -1; // -1: did not exit normally (a signal on POSIX, an exception on Windows)
    std::string out;      // on Windows with its line ends as "\n", as the tests compare them
    std::string err;
};

#ifdef _WIN32
#include "tests/support/subprocess_windows.h"
#else
#include "tests/support/subprocess_posix.h"
#endif
