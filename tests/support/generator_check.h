// Test support: the checks every generator of a committed source file gets: that it writes the file in
// the tree byte for byte, and that it fails with status 1 when its fonts are not there.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/subprocess.h"

// tool: the generator's name in DEMO_BIN_DIR; committed: the generated file's path below the source tree.
inline void expect_generator_writes_committed_file(const std::string& tool, const std::string& committed) {
    const std::string output = make_temp_dir(tool.c_str()) + "/regenerated.cpp";
    const ChildResult run = run_program(std::string(DEMO_BIN_DIR) + "/" + tool, {output});
    ASSERT_EQ(run.exit_status, 0) << run.err;
    const std::string expected = read_file(std::string(DEMO_SOURCE_DIR) + "/" + committed);
    ASSERT_FALSE(expected.empty());
    EXPECT_TRUE(read_file(output) == expected) << "rerun " << tool << ": " << committed << " differs";
    std::system(("rm -rf " + output.substr(0, output.rfind('/'))).c_str());
}

inline void expect_generator_fails_without_fonts(const std::string& tool) {
    const std::string dir = make_temp_dir(tool.c_str());
    const ChildResult run = run_program(std::string(DEMO_BIN_DIR) + "/" + tool,
                                        {dir + "/unwritten.cpp", "/nonexistent-font-dir"});
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_FALSE(run.err.empty());
    std::system(("rm -rf " + dir).c_str());
}
