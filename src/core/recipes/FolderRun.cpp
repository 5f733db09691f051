/*
 * Runs one recipe over every matching regular file under a folder and writes each result to the
 * same relative path in an output folder, which may be the input folder itself. The walk collects
 * and sorts the candidates first, then each file is read, decoded, run through the recipe as one
 * whole text, encoded again and compared with what already stands at its destination, so only
 * differing files are written. Files passed over and files that fail become notes in the summary,
 * and the progress callback can stop the run between files.
 */
#include "core/recipes/FolderRun.hpp"

#include <fnmatch.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/base/FileReader.hpp"
#include "core/base/FileWriter.hpp"
#include "core/base/Files.hpp"
#include "core/base/Gbk.hpp"
#include "core/base/InputText.hpp"
#include "core/recipes/Chain.hpp"

namespace fs = std::filesystem;

namespace xf {

namespace {

// A file found by the walk: its path relative to the input folder, and its size at walk time,
// summed for the progress totals.
struct Candidate {
    fs::path relative;
    std::uint64_t size = 0;
};

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

Failure folderFailure(const std::string& zh, const std::string& en) {
    return Failure(Failure::kInvalidArgument, zh, en);
}

// Whether `inner` is `outer` or lies somewhere under it.
bool within(const fs::path& inner, const fs::path& outer) {
    // Compares whole path components, not characters: outer /a/b holds /a/b/c (the mismatch
    // reaches outer's end) but not /a/bc ("bc" differs from "b") and not /a (inner ends first).
    const auto [end, _] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    return end == outer.end();
}

fs::path canonicalFolder(const std::string& folder, bool mustExist) {
    std::error_code error;
    // The input must already exist and is fully resolved; the output may not exist yet, so only
    // its existing prefix is resolved. Both being canonical is what lets the == and within() tests
    // compare them.
    const fs::path path = mustExist ? fs::canonical(folder, error) : fs::weakly_canonical(folder, error);
    if (error) {
        throw folderFailure("无法使用文件夹 " + folder + "：" + toUtf8(fileErrorReason(error.value())),
                            "cannot use the folder " + folder + ": " + error.message());
    }
    if (mustExist && !fs::is_directory(path)) {
        throw folderFailure(folder + " 不是文件夹", folder + " is not a folder");
    }
    return path;
}

bool matches(const std::string& pattern, const fs::path& name) {
    // An empty pattern takes every file; only the file name is tested, never the folders above it.
    return pattern.empty() || fnmatch(pattern.c_str(), name.c_str(), 0) == 0;
}

std::string readWhole(const std::string& path) {
    FileReader reader(path);
    // Starts from the size seen at opening; the resize covers a file that shrank meanwhile.
    std::string bytes(reader.size(), '\0');
    std::size_t got = reader.read(bytes.data(), bytes.size());
    bytes.resize(got);
    // A file that grew since it was opened is read to its end.
    char more[65536];
    while ((got = reader.read(more, sizeof more)) > 0) bytes.append(more, got);
    return bytes;
}

// What stands at `path` now, or nothing when no regular file does.
std::optional<std::string> existingBytes(const fs::path& path) {
    std::error_code error;
    // No file, a non-regular entry or an unreadable one all give nothing, which never equals the
    // new bytes, so the file then counts as changed.
    if (!fs::is_regular_file(path, error)) return std::nullopt;
    try {
        return readWhole(path.string());
    } catch (const Failure&) {
        return std::nullopt;
    }
}

// The files of the walk, in a stable order, with the notes of what it passed over.
std::vector<Candidate> filesOf(const fs::path& input, const fs::path& output, const FolderJob& job,
                               FolderSummary& summary) {
    std::vector<Candidate> files;
    std::error_code error;
    fs::recursive_directory_iterator walk(input, fs::directory_options::none, error);
    if (error) {
        throw folderFailure("无法读取文件夹 " + input.string() + "：" + toUtf8(fileErrorReason(error.value())),
                            "cannot read the folder " + input.string() + ": " + error.message());
    }
    const bool separateOutput = output != input;
    for (; walk != fs::recursive_directory_iterator(); walk.increment(error)) {
        if (error) break;
        const fs::directory_entry& entry = *walk;
        // With the output folder inside the input, say input /d and output /d/out, earlier results
        // are not taken as inputs; the walk also stops descending into that folder.
        if (separateOutput && within(entry.path(), output)) {
            if (entry.is_directory()) walk.disable_recursion_pending();
            continue;
        }
        // Symbolic links are never followed; one is noted as skipped only when its name matches
        // the pattern, others are passed over without a note.
        if (entry.is_symlink()) {
            if (matches(job.include, entry.path().filename())) {
                summary.notes.push_back({fs::relative(entry.path(), input).string(), FileOutcome::Skipped,
                                         "符号链接，不跟随"});
            }
            continue;
        }
        if (!entry.is_regular_file() || !matches(job.include, entry.path().filename())) continue;
        files.push_back({fs::relative(entry.path(), input), entry.file_size()});
    }
    // Sorting by relative path makes the order of runs, notes and progress the same whatever order
    // the directory listing gives.
    std::sort(files.begin(), files.end(), [](const Candidate& a, const Candidate& b) { return a.relative < b.relative; });
    return files;
}

// Runs one file: its outcome, with the reason when it is not changed as asked.
FileOutcome runFile(const Recipe& recipe, const FolderJob& job, const fs::path& from, const fs::path& to,
                    FileWriter::Durability durability, std::string& reason) {
    try {
        const std::string bytes = readWhole(from.string());
        // A single NUL byte marks the file as binary; it is skipped rather than failed, with the
        // reason kept for its note.
        if (bytes.find('\0') != std::string::npos) {
            reason = "二进制文件（含有 NUL 字节），未处理";
            return FileOutcome::Skipped;
        }
        // GBK wins when both gbk and lossy are set.
        const InputCoding coding = job.gbk ? InputCoding::Gbk : job.lossy ? InputCoding::Utf8Lossy : InputCoding::Utf8;
        const Text result = runRecipe(recipe, readInputText(bytes, coding));
        const std::string written = programOutputBytes(result, job.gbk, job.crlf);
        // Comparing with the destination's bytes leaves identical files untouched, and lets a dry
        // run tell changed from unchanged too.
        if (existingBytes(to) == written) return FileOutcome::Unchanged;
        if (job.dryRun) return FileOutcome::Changed;
        std::error_code error;
        fs::create_directories(to.parent_path(), error);
        if (error) throw fileWriteFailure(to.parent_path().string(), error.value());
        FileWriter writer(to.string(), FileWriter::kNewFileMode, durability);
        writer.write(written.data(), written.size());
        writer.commit();
        return FileOutcome::Changed;
    } catch (const Failure& failure) {
        reason = failure.description;
    } catch (const std::bad_alloc&) {
        reason = FailureWatch::kOutOfMemory;
    }
    return FileOutcome::Failed;
}

void count(FolderSummary& summary, FileOutcome outcome) {
    switch (outcome) {
        case FileOutcome::Changed: ++summary.changed; break;
        case FileOutcome::Unchanged: ++summary.unchanged; break;
        case FileOutcome::Skipped: ++summary.skipped; break;
        case FileOutcome::Failed: ++summary.failed; break;
    }
}

}  // namespace

FolderSummary runRecipeOnFolder(const Recipe& recipe, const FolderJob& job,
                                const std::function<bool(const FolderProgress&)>& progress) {
    const fs::path input = canonicalFolder(job.input, true);
    const fs::path output = canonicalFolder(job.output, false);
    if (output != input && within(input, output)) {
        throw folderFailure("输出文件夹不能包含输入文件夹", "the output folder must not hold the input folder");
    }
    FolderSummary summary;
    const std::vector<Candidate> files = filesOf(input, output, job, summary);
    // Skipped starts at the count of symbolic-link notes; runFile's skipped files add to it
    // through count().
    summary.skipped = summary.notes.size();
    FolderProgress where;
    where.files = files.size();
    for (const Candidate& file : files) where.bytes += file.size;
    // Beside the input folder, the results become durable together at the end of the run; in
    // place, each file the user had is replaced only by bytes already on the disk.
    const auto durability = output == input ? FileWriter::Durability::BeforeRename : FileWriter::Durability::Later;
    for (const Candidate& file : files) {
        std::string reason;
        const FileOutcome outcome =
            runFile(recipe, job, input / file.relative, output / file.relative, durability, reason);
        count(summary, outcome);
        // Only skipped and failed files set a reason, so only they get a note.
        if (!reason.empty()) summary.notes.push_back({file.relative.string(), outcome, reason});
        ++where.filesDone;
        where.bytesDone += file.size;
        // A false from progress stops after the current file; files already written are still
        // synced below.
        if (progress && !progress(where)) break;
    }
    // Only a separate output folder waits for this one sync; its failure counts as one more failed
    // entry, noted under the output folder's path.
    if (summary.changed > 0 && !job.dryRun && output != input) {
        try {
            syncFileSystem(output.string());
        } catch (const Failure& failure) {
            summary.notes.push_back({output.string(), FileOutcome::Failed, failure.description});
            ++summary.failed;
        }
    }
    return summary;
}

std::string folderSummaryText(const FolderSummary& summary, bool dryRun) {
    std::string text = (dryRun ? "试运行：将改变 " : "已改变 ") + std::to_string(summary.changed) + " 个文件，未变 " +
                       std::to_string(summary.unchanged) + " 个，跳过 " + std::to_string(summary.skipped) +
                       " 个，失败 " + std::to_string(summary.failed) + " 个\n";
    for (const FileNote& note : summary.notes) {
        text += note.outcome == FileOutcome::Failed ? "失败 " : "跳过 ";
        text += note.path + "：" + note.reason + "\n";
    }
    return text;
}

// Encodes text as the program writes a file: "a\r\nb" with crlf false gives "a\nb", while a CR
// without an LF after it is kept. A valid surrogate pair passes through unchanged; an unpaired
// surrogate becomes U+FFFD for UTF-8 but is handed to the GBK encoder as it is.
std::string programOutputBytes(TextView text, bool gbk, bool crlf) {
    Text written;
    written.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // Dropping the CR here lets the LF be written by the next turn of the loop.
        if (c == u'\r' && !crlf && i + 1 < text.size() && text[i + 1] == u'\n') continue;
        if (isHighSurrogate(c) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            written.push_back(c);
            written.push_back(text[++i]);
        } else if (!gbk && (isHighSurrogate(c) || isLowSurrogate(c))) {
            written.push_back(char16_t(kReplacementCharacter));
        } else {
            written.push_back(c);
        }
    }
    return gbk ? gbk::toBytes(written) : toUtf8(written);
}

}  // namespace xf
