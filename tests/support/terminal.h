// Test support: runs a program with standard input on a pseudo-terminal that already holds the given
// answers, for the programs that ask questions only of a terminal (the sound kit's set-up menu).
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <tuple>
#include <vector>

#include "tests/support/subprocess.h"

// A program started on a pseudo-terminal: its process, the terminal's other end (closed by the
// caller once the program has ended) and where its output goes.
struct TerminalProgram {
    pid_t pid = -1;
    int terminal = -1;
    std::string out_path, err_path;
};

// environment: extra entries NAME=VALUE; a bare NAME removes that variable.
inline TerminalProgram start_on_terminal(const std::string& program,
                                         const std::vector<std::string>& arguments,
                                         const std::string& answers,
                                         const std::vector<std::string>& environment = {}) {
    TerminalProgram started;
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    if (terminal < 0 || grantpt(terminal) != 0 || unlockpt(terminal) != 0) return started;
    if (write(terminal, answers.data(), answers.size()) != ssize_t(answers.size())) return started;
    std::tie(started.out_path, started.err_path) = subprocess_detail::temp_paths();
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int input = open(ptsname(terminal), O_RDWR | O_NOCTTY);
        dup2(input, 0);
        subprocess_detail::redirect(started.out_path, 1);
        subprocess_detail::redirect(started.err_path, 2);
        subprocess_detail::exec_program(program, arguments, environment);
    }
    started.pid = pid;
    started.terminal = terminal;
    return started;
}

inline ChildResult run_on_terminal(const std::string& program, const std::vector<std::string>& arguments,
                                   const std::string& answers,
                                   const std::vector<std::string>& environment = {}) {
    const TerminalProgram started = start_on_terminal(program, arguments, answers, environment);
    if (started.pid < 0) return {};
    ChildResult result = subprocess_detail::wait_child(started.pid, started.out_path, started.err_path);
    close(started.terminal);
    return result;
}
