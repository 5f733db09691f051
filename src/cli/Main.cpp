#include <csignal>
#include <string>
#include <vector>

#include "cli/Cli.hpp"
#include "cli/Io.hpp"

// xingfan-cli: the workbench's operations for the shell.
int main(int argc, char** argv) {
    // A write to a pipe whose reader has gone fails with EPIPE instead of stopping the program by
    // the signal, whatever action the parent left it: the output sink turns EPIPE into
    // OutputClosed, so every command ends the same way, with nothing on standard error and
    // exit status 0: the reader took what it wanted, and `set -o pipefail` sees no failure.
    std::signal(SIGPIPE, SIG_IGN);
    std::vector<std::string> arguments(argv + 1, argv + argc);
    try {
        return xf::cli::runProgram(arguments);
    } catch (const xf::cli::OutputClosed&) {
        return xf::cli::kExitOk;
    }
}
