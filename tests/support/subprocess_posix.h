// Test support on a POSIX system (tests/support/subprocess.h): fork, exec and waitpid, with the
// child's output in files.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace subprocess_detail {
inline std::string read_all(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
    return text;
}
// A pid of -1 (a fork that failed) waits for nothing: waitpid(-1) would take any child of the test.
inline ChildResult wait_child(pid_t pid, const std::string& out_path, const std::string& err_path) {
    ChildResult result;
    if (pid <= 0) {
        result.err = "the test could not start a process\n";
        return result;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
    for (auto [path, text] : {std::pair{&out_path, &result.out}, std::pair{&err_path, &result.err}}) {
        const int fd = open(path->c_str(), O_RDONLY);
        if (fd >= 0) {
            *text = read_all(fd);
            close(fd);
        }
        unlink(path->c_str());
    }
    return result;
}
inline std::pair<std::string, std::string> temp_paths() {
    static int counter = 0;
    const std::string base = "/tmp/demo-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
    return {base + ".out", base + ".err"};
}
inline void redirect(const std::string& path, int fd) {
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(file, fd);
    close(file);
}
} // namespace subprocess_detail

// Runs body in a forked child with standard output and error collected; a body that returns exits 0.
inline ChildResult run_in_child(const std::function<void()>& body) {
    const auto [out_path, err_path] = subprocess_detail::temp_paths();
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        subprocess_detail::redirect(out_path, 1);
        subprocess_detail::redirect(err_path, 2);
        body();
        std::fflush(nullptr);
        _exit(0);
    }
    return subprocess_detail::wait_child(pid, out_path, err_path);
}

namespace subprocess_detail {
// In a forked child: changes the environment (NAME=VALUE sets, a bare NAME removes) and becomes
// program; exits with 127 where it cannot.
[[noreturn]] inline void exec_program(const std::string& program, const std::vector<std::string>& arguments,
                                      const std::vector<std::string>& environment) {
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

// Starts program in a child with its output going to the two paths and /dev/null as its input.
inline pid_t start_program(const std::string& program, const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment, const std::string& dir,
                           const std::string& out_path, const std::string& err_path) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        redirect(out_path, 1);
        redirect(err_path, 2);
        const int null_input = open("/dev/null", O_RDONLY);
        dup2(null_input, 0);
        if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(127);
        exec_program(program, arguments, environment);
    }
    return pid;
}
} // namespace subprocess_detail

// Runs a program with arguments (and extra environment entries NAME=VALUE; a bare NAME removes that
// variable), collecting its output.
inline ChildResult run_program(const std::string& program, const std::vector<std::string>& arguments,
                               const std::vector<std::string>& environment = {},
                               const std::string& dir = "") {
    const auto [out_path, err_path] = subprocess_detail::temp_paths();
    const pid_t pid =
        subprocess_detail::start_program(program, arguments, environment, dir, out_path, err_path);
    return subprocess_detail::wait_child(pid, out_path, err_path);
}

// Runs a program and sends it signal_number once `milliseconds` have passed, collecting how it ended.
inline ChildResult run_program_then_signal(const std::string& program,
                                           const std::vector<std::string>& arguments, int signal_number,
                                           int milliseconds) {
    const auto [out_path, err_path] = subprocess_detail::temp_paths();
    const pid_t pid = subprocess_detail::start_program(program, arguments, {}, "", out_path, err_path);
    usleep(useconds_t(milliseconds) * 1000u);
    if (pid > 0) kill(pid, signal_number); // kill(-1) would signal every process the test may signal
    return subprocess_detail::wait_child(pid, out_path, err_path);
}
