#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/base/Text.hpp"

namespace xf::clitest {

// What one run of the program gave.
struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs xingfan-cli with the arguments, the bytes as standard input and the extra environment
// variables, and waits for it.
CliRun runCli(const std::vector<std::string>& arguments, const std::string& input = {},
              const std::map<std::string, std::string>& environment = {});

// The text the workbench's input box holds for this UTF-8 input: every LF not after a CR is CR LF.
Text boxText(const std::string& utf8);

// What the program writes for a result text: UTF-8, every CR LF as LF (kept with --crlf), an
// unpaired surrogate as U+FFFD.
std::string written(TextView result, bool crlf = false);

// A private folder for files of one test, removed with it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string path(const std::string& name) const { return folder_ + "/" + name; }
    std::vector<std::string> entries() const;

private:
    std::string folder_;
};

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

// A mixed Chinese and ASCII text of about `bytes` UTF-8 bytes, the same every time.
std::string mixedText(std::size_t bytes);

}  // namespace xf::clitest
