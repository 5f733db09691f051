#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/recipes/Recipe.hpp"

namespace xf {

// A recipe run over a folder of files: each file read as the command line reads its input, run
// through the chain, and written under the output folder at the same place in the tree. A file
// is written only when its whole result is ready, and taken into place in one step (core/base/
// FileWriter), so a failing file leaves what stood there as it was; a file whose result equals
// what is there already is left alone. The input tree is never written unless the output folder
// is the input folder.
struct FolderJob {
    std::string input;      // the folder the files come from
    std::string output;     // the folder the results go to (may be `input`)
    std::string include;    // a shell pattern the file names must match ("*.html"); empty: all
    bool dryRun = false;    // say what would change, write nothing
    bool gbk = false;       // read and write GBK bytes instead of UTF-8
    bool lossy = false;     // read ill-formed UTF-8 as U+FFFD instead of failing the file
    bool crlf = false;      // write CR LF line breaks as they are instead of LF
};

enum class FileOutcome { Changed, Unchanged, Skipped, Failed };

// A file the run did not change as asked: skipped or failed, and why (UTF-8, Chinese).
struct FileNote {
    std::string path;  // relative to the input folder
    FileOutcome outcome;
    std::string reason;
};

struct FolderSummary {
    std::size_t changed = 0;
    std::size_t unchanged = 0;
    std::size_t skipped = 0;
    std::size_t failed = 0;
    std::vector<FileNote> notes;  // every skipped and failed file, in the order of the walk
};

// Where a run stands, for a progress bar.
struct FolderProgress {
    std::size_t filesDone = 0;
    std::size_t files = 0;
    std::uint64_t bytesDone = 0;
    std::uint64_t bytes = 0;
};

// Runs the recipe over the folder. `progress` is told after each file; returning false stops the
// run after that file. Throws Failure only when the folders themselves cannot be used (a missing
// input folder, an output folder inside it that is not it); a file's failure is in the summary.
FolderSummary runRecipeOnFolder(const Recipe& recipe, const FolderJob& job,
                                const std::function<bool(const FolderProgress&)>& progress = {});

// The summary as the command line and the window tell it: the counts on the first line, then
// one line for each skipped or failed file with its reason (UTF-8).
std::string folderSummaryText(const FolderSummary& summary, bool dryRun);

// The bytes the command line writes for a text: CR LF as LF unless `crlf`, an unpaired surrogate
// as U+FFFD, then UTF-8 or GBK (a character GBK lacks as "?").
std::string programOutputBytes(TextView text, bool gbk, bool crlf);

}  // namespace xf
