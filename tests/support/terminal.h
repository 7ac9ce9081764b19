// Test support: runs a program with standard input on a pseudo-terminal that already holds the given
// answers, for the programs that ask questions only of a terminal (the sound kit's set-up menu).
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/subprocess.h"

// environment: extra entries NAME=VALUE; a bare NAME removes that variable.
inline ChildResult run_on_terminal(const std::string& program, const std::vector<std::string>& arguments,
                                   const std::string& answers,
                                   const std::vector<std::string>& environment = {}) {
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    if (terminal < 0 || grantpt(terminal) != 0 || unlockpt(terminal) != 0) return {};
    if (write(terminal, answers.data(), answers.size()) != ssize_t(answers.size())) return {};
    const auto [out_path, err_path] = subprocess_detail::temp_paths();
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int input = open(ptsname(terminal), O_RDWR | O_NOCTTY);
        dup2(input, 0);
        subprocess_detail::redirect(out_path, 1);
        subprocess_detail::redirect(err_path, 2);
        for (const std::string& entry : environment) {
            if (entry.find('=') == std::string::npos)
                unsetenv(entry.c_str());
            else
                putenv(const_cast<char*>(entry.c_str()));
        }
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    ChildResult result = subprocess_detail::wait_child(pid, out_path, err_path);
    close(terminal);
    return result;
}
