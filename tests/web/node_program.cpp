/*
 * Builds one shell command, collects its standard output through a pipe and sends its error output
 * to a file beside the input, so the two never mix. The exit status then decides: success deletes
 * both files, failure keeps them and throws.
 */
#include "node_program.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace web_test {

std::string runUnderNode(const std::filesystem::path& program, const std::filesystem::path& input,
                         const std::string& extraArgs) {
    if (!std::filesystem::exists(program))
        throw std::runtime_error(program.string() +
                                 " is missing: build the web preset first (./test does)");
    const std::filesystem::path errors = input.string() + ".err";
    const std::string command = "node '" + program.string() + "' '" + input.string() + "' " +
                                extraArgs + " 2>'" + errors.string() + "'";
    // The pointer closes the pipe if collecting the text throws.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe) throw std::runtime_error("cannot run " + command);
    std::string text;
    std::array<char, 65536> buf;
    for (std::size_t n; (n = std::fread(buf.data(), 1, buf.size(), pipe.get())) > 0;)
        text.append(buf.data(), n);
    // release gives up ownership so the pipe is closed once, here, where its status can be read.
    // That is a wait status: an exit code of 1 shows as 256 on Linux.
    const int status = ::pclose(pipe.release());
    if (status != 0) {
        // The end of what it said (a thrown error comes with a line of the whole script).
        std::ifstream in(errors);
        std::string said((std::istreambuf_iterator<char>(in)), {});
        if (said.size() > 1500) said = "..." + said.substr(said.size() - 1500);
        throw std::runtime_error(command + " failed (status " + std::to_string(status) +
                                 "; the input is kept): " + said);
    }
    std::filesystem::remove(input);
    std::filesystem::remove(errors);
    return text;
}

}  // namespace web_test
