/*
 * Converts paths between the UTF-16 text of file dialogs and the UTF-8 bytes the file system uses,
 * tells whether a path names a regular file, and turns an errno value into a Chinese reason and a
 * Failure. fileReadFailure and fileWriteFailure both build their message from displayPath and
 * fileErrorReason, and their number from classicNumber.
 */
#include "core/base/Files.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace xf {

std::string nativePath(TextView path) {
    return toUtf8(path);
}

Text displayPath(const std::string& path) {
    return fromUtf8(path);
}

bool FileExists(TextView path) {
    if (path.empty()) return false;
    std::error_code error;
    // The error_code overload makes a path that cannot be examined answer false instead of
    // throwing.
    return std::filesystem::is_regular_file(std::filesystem::path(nativePath(path)), error);
}

Text fileErrorReason(int error) {
    switch (error) {
        case ENOENT: return u"文件或文件夹不存在";
        case EACCES:
        case EPERM: return u"没有访问权限";
        case ENOSPC:
        case EDQUOT: return u"磁盘空间不足";
        case EFBIG: return u"文件太大";
        case EISDIR: return u"这是一个文件夹，不是文件";
        case ENOTDIR: return u"路径中的某一段不是文件夹";
        case EROFS: return u"文件系统是只读的";
        case ENAMETOOLONG: return u"文件名太长";
        case ELOOP: return u"符号链接层数太多";
        case ETXTBSY: return u"文件正在被执行";
        case EIO: return u"读写设备出错";
        default:
            // An errno without its own wording shows its number and the C library's text for it.
            return u"系统错误 " + asciiText(std::to_string(error)) + u"（" + fromUtf8(std::strerror(error)) + u"）";
    }
}

namespace {

// EROFS counts as permission denied (70); EISDIR, EIO and every other unlisted errno give 75.
int classicNumber(int error) {
    switch (error) {
        case ENOENT: return 53;
        case ENOSPC:
        case EDQUOT: return 61;
        case EACCES:
        case EPERM:
        case EROFS: return 70;
        default: return 75;
    }
}

}  // namespace

Failure fileReadFailure(const std::string& path, int error) {
    const Text text = u"无法读取文件“" + displayPath(path) + u"”：" + fileErrorReason(error) + u"。";
    return {classicNumber(error), toUtf8(text)};
}

Failure fileWriteFailure(const std::string& path, int error, bool destinationKept) {
    Text text = u"无法写入文件“" + displayPath(path) + u"”：" + fileErrorReason(error) + u"。";
    // This sentence is added only when the caller says the old destination survived.
    if (destinationKept) text += u"目标文件保持原样。";
    return {classicNumber(error), toUtf8(text)};
}

}  // namespace xf
