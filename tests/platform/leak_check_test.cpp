// The sanitizer build's leak checker: it forgives the leaks of the libraries its suppressions name,
// and still reports memory of our own that is lost.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/support/subprocess.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DEMO_LEAK_CHECKS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define DEMO_LEAK_CHECKS 1
#endif

#ifdef DEMO_LEAK_CHECKS
#include <sanitizer/lsan_interface.h>
extern "C" const char* __lsan_default_suppressions();
#endif

namespace {

#ifdef DEMO_LEAK_CHECKS
// Memory whose only pointer is gone when the function returns.
__attribute__((noinline)) void lose_memory() {
    char* lost = static_cast<char*>(std::malloc(4096));
    std::memset(lost, 1, 4096);
}
#endif

TEST(LeakChecks, OwnLostMemoryIsStillReported) {
#ifndef DEMO_LEAK_CHECKS
    GTEST_SKIP() << "a build without the leak checker";
#else
    EXPECT_NE(std::string(__lsan_default_suppressions()).find("\nleak:libdbus-1.so\n"), std::string::npos);
    const ChildResult result = run_in_child([] {
        lose_memory();
        _exit(__lsan_do_recoverable_leak_check() != 0 ? 3 : 0);
    });
    EXPECT_EQ(result.exit_status, 3);
    EXPECT_NE(result.err.find("Direct leak of 4096 byte(s)"), std::string::npos) << result.err;
#endif
}

} // namespace
