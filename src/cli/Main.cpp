#include <string>
#include <vector>

#include "cli/Cli.hpp"

// xingfan-cli: the workbench's operations for the shell.
int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return xf::cli::runProgram(arguments);
}
