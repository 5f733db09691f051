#pragma once

#include "core/base/Text.hpp"

namespace xf {

// Small questions about files by path, as the file dialogs return them (UTF-16).

// Whether the path (UTF-16, as the file dialog returns it) names an existing regular file;
// false for empty text, a directory or a path that cannot be examined. Never fails.
bool FileExists(TextView path);

// Deletes the file when FileExists(path) is true and does nothing otherwise. Throws
// Failure{75, "路径/文件访问错误"} when the file exists but cannot be deleted, so a caller never
// mistakes a kept file for a deleted one.
void KillFile(TextView path);

}  // namespace xf
