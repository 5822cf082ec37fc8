// Runs a program of the browser build (built by the web preset) under Node from a desktop test.
#pragma once

#include <filesystem>
#include <string>

namespace web_test {

// Runs `node program input extraArgs` and returns what it wrote on standard output; input (a
// file the test wrote for it) is removed when it succeeds. Throws std::runtime_error when the
// program is missing (the web preset not built: ./test builds it) or fails, with the end of
// what it said, the input kept.
std::string runUnderNode(const std::filesystem::path& program, const std::filesystem::path& input,
                         const std::string& extraArgs = "");

}  // namespace web_test
