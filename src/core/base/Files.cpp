#include "core/base/Files.hpp"

#include <filesystem>
#include <system_error>

#include "core/base/Failure.hpp"

namespace xf {

namespace {

std::filesystem::path nativePath(TextView path) {
    return std::filesystem::path(toUtf8(path));
}

}  // namespace

bool FileExists(TextView path) {
    if (path.empty()) return false;
    std::error_code error;
    return std::filesystem::is_regular_file(nativePath(path), error);
}

void KillFile(TextView path) {
    if (!FileExists(path)) return;
    std::error_code error;
    if (!std::filesystem::remove(nativePath(path), error) || error) {
        throw Failure(75, "路径/文件访问错误");
    }
}

}  // namespace xf
