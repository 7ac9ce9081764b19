// Test support on Windows (tests/support/subprocess.h): programs started with CreateProcess, their
// output in files read back with "\r\n" as "\n". A piece of code runs in a child that is this test
// program again, started for the running test alone (--gtest_filter) and told which of the test's
// run_in_child calls is its own: it runs the calls before that one as the parent did, then that call's
// body with its output in the parent's files, and exits.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>
#include <windows.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace subprocess_detail {

// An argument as CommandLineToArgvW and the C runtime read it back: quoted when it has a space, a
// tab or a quote, with the backslashes before a quote (and before the closing one) doubled.
inline std::string quote_argument(const std::string& argument) {
    if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) return argument;
    std::string quoted = "\"";
    size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, '\\');
    return quoted + "\"";
}

inline std::string command_line(const std::string& program, const std::vector<std::string>& arguments) {
    std::string line = quote_argument(program);
    for (const std::string& a : arguments) line += " " + quote_argument(a);
    return line;
}

// This process's environment with the changes made (NAME=VALUE sets, a bare NAME removes), as the
// block CreateProcess takes. Names are compared without case, as Windows does.
inline std::string environment_block(const std::vector<std::string>& changes) {
    std::map<std::string, std::string> entries; // upper-case name -> NAME=VALUE
    auto key = [](std::string name) {
        for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
        return name;
    };
    char* strings = GetEnvironmentStringsA();
    for (const char* entry = strings; *entry; entry += std::strlen(entry) + 1) {
        const std::string text(entry);
        const size_t equals = text.find('=', 1); // "=C:=C:\..." entries start with '='
        if (equals != std::string::npos) entries[key(text.substr(0, equals))] = text;
    }
    FreeEnvironmentStringsA(strings);
    for (const std::string& change : changes) {
        const size_t equals = change.find('=');
        if (equals == std::string::npos)
            entries.erase(key(change));
        else
            entries[key(change.substr(0, equals))] = change;
    }
    std::string block;
    for (const auto& [name, entry] : entries) block.append(entry).push_back('\0');
    block.push_back('\0');
    return block;
}

// A file the child inherits as a standard handle: written (created empty), or read (NUL).
inline HANDLE inherited_file(const std::string& path, bool write) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileA(path.c_str(), write ? GENERIC_WRITE : GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       &inherit, write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

inline std::string with_unix_line_ends(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
    return out;
}

inline std::pair<std::string, std::string> temp_paths() {
    static int counter = 0;
    const std::string base =
        (std::filesystem::temp_directory_path() /
         ("demo-test-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(counter++)))
            .generic_string();
    return {base + ".out", base + ".err"};
}

// Starts program (".exe" is added when its name has no extension) with its output going to the two
// paths and NUL as its input; the process's handle, or nullptr.
inline HANDLE start_program(const std::string& program, const std::vector<std::string>& arguments,
                            const std::vector<std::string>& environment, const std::string& dir,
                            const std::string& out_path, const std::string& err_path) {
    std::fflush(nullptr);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = inherited_file("NUL", false);
    startup.hStdOutput = inherited_file(out_path, true);
    startup.hStdError = inherited_file(err_path, true);
    std::string line = command_line(program, arguments);
    std::string block = environment_block(environment);
    PROCESS_INFORMATION started{};
    const BOOL ok = CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, block.data(),
                                   dir.empty() ? nullptr : dir.c_str(), &startup, &started);
    for (HANDLE h : {startup.hStdInput, startup.hStdOutput, startup.hStdError})
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    if (!ok) return nullptr;
    CloseHandle(started.hThread);
    return started.hProcess;
}

// An exit code of 0xC0000000 and above is an exception's (an access violation, an abort's fast fail):
// the program did not exit by itself.
inline ChildResult wait_child(HANDLE process, const std::string& out_path, const std::string& err_path) {
    ChildResult result;
    if (!process) {
        result.err = "the test could not start a process\n";
        return result;
    }
    WaitForSingleObject(process, INFINITE);
    DWORD code = 0;
    if (GetExitCodeProcess(process, &code) && code < 0xC0000000u) result.exit_status = int(code);
    CloseHandle(process);
    for (auto [path, text] : {std::pair{&out_path, &result.out}, std::pair{&err_path, &result.err}}) {
        *text = with_unix_line_ends(read_file(*path));
        std::remove(path->c_str());
    }
    return result;
}

// Which run_in_child call of which test this process is the child of ("Suite.Name#3"), from the
// environment, and the running test's own count of its calls.
struct ChildCalls {
    std::string test;
    int calls = 0;
    size_t first_temp_dir = 0; // the first of temp_dirs().made that the test made
};
inline ChildCalls& child_calls() {
    static ChildCalls state;
    return state;
}
constexpr const char* CHILD_CALL = "DEMO_TEST_CHILD_CALL";
constexpr const char* CHILD_OUT = "DEMO_TEST_CHILD_OUT";
constexpr const char* CHILD_ERR = "DEMO_TEST_CHILD_ERR";

inline std::string running_test() {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    return info ? std::string(info->test_suite_name()) + "." + info->name() : std::string();
}

// Each test starts its count of calls and of folders made, before the test's own code runs.
class TestStartMark : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo& info) override {
        child_calls() = {std::string(info.test_suite_name()) + "." + info.name(), 0, temp_dirs().made.size()};
    }
};
inline const bool test_start_marked = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new TestStartMark);
    return true;
}();

inline void redirect(const char* path, int fd) {
    const int file = _open(path, _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, 0600);
    _dup2(file, fd);
    _close(file);
}

} // namespace subprocess_detail

// Runs body in a child with standard output and error collected; a body that returns exits 0.
inline ChildResult run_in_child(const std::function<void()>& body) {
    using namespace subprocess_detail;
    const std::string test = running_test();
    ChildCalls& calls = child_calls();
    if (calls.test != test) calls = {test, 0, temp_dirs().made.size()};
    const std::string call = test + "#" + std::to_string(++calls.calls);
    const char* own = std::getenv(CHILD_CALL);
    if (own && call == own) {
        std::fflush(nullptr);
        redirect(std::getenv(CHILD_OUT), 1);
        redirect(std::getenv(CHILD_ERR), 2);
        body();
        std::fflush(nullptr);
        _exit(0);
    }
    const auto [out_path, err_path] = temp_paths();
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    // The child's own output before its call (GoogleTest's) goes to files that are not read.
    const auto [ignored_out, ignored_err] = temp_paths();
    std::string dirs;
    for (size_t i = calls.first_temp_dir; i < temp_dirs().made.size(); ++i)
        dirs += (dirs.empty() ? "" : "|") + temp_dirs().made[i];
    const HANDLE process =
        start_program(self, {"--gtest_filter=" + test},
                      {std::string(CHILD_CALL) + "=" + call, std::string(CHILD_OUT) + "=" + out_path,
                       std::string(CHILD_ERR) + "=" + err_path, std::string(TEMP_DIRS_GIVEN) + "=" + dirs},
                      "", ignored_out, ignored_err);
    ChildResult result = wait_child(process, ignored_out, ignored_err);
    result.out = with_unix_line_ends(read_file(out_path));
    result.err = with_unix_line_ends(read_file(err_path));
    std::remove(out_path.c_str());
    std::remove(err_path.c_str());
    return result;
}

// Runs a program with arguments (and extra environment entries NAME=VALUE; a bare NAME removes that
// variable), collecting its output.
inline ChildResult run_program(const std::string& program, const std::vector<std::string>& arguments,
                               const std::vector<std::string>& environment = {},
                               const std::string& dir = "") {
    const auto [out_path, err_path] = subprocess_detail::temp_paths();
    const HANDLE process =
        subprocess_detail::start_program(program, arguments, environment, dir, out_path, err_path);
    return subprocess_detail::wait_child(process, out_path, err_path);
}
