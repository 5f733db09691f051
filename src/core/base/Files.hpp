#pragma once

#include <string>

#include "core/base/Failure.hpp"
#include "core/base/Text.hpp"

namespace xf {

// Small questions about files by path, as the file dialogs return them (UTF-16).

// Whether the path (UTF-16, as the file dialog returns it) names an existing regular file;
// false for empty text, a directory or a path that cannot be examined. Never fails.
bool FileExists(TextView path);

// A path of a file dialog as the file system spells it, and back (for messages).
std::string nativePath(TextView path);
Text displayPath(const std::string& path);

// Why a file operation failed, in Chinese, for an errno value ("磁盘空间不足", …).
Text fileErrorReason(int error);

// The failure of reading or writing a file, naming it, with the classic error number of the
// cause (53 not found, 61 disk full, 70 permission denied, 75 any other access error).
// A failed write adds that the destination was kept.
Failure fileReadFailure(const std::string& path, int error);
Failure fileWriteFailure(const std::string& path, int error, bool destinationKept = true);

}  // namespace xf
