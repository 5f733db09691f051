/*
 * Reads a file named on the command line into the input box as strict UTF-8 only. Three checks run
 * in turn (file state, open and read, decode); each later one runs only while no reason has been
 * found, so the one message shows the first failure.
 */
#include "ui/main/StartFile.hpp"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "ui/common/MainInput.hpp"
#include "ui/common/Messages.hpp"
#include "ui/common/QtText.hpp"

namespace xf::ui {

namespace {

// Why a file cannot be read, in words a user understands; empty when it can.
QString unreadableReason(const QFileInfo& file) {
    if (!file.exists()) return QStringLiteral("文件不存在。");
    if (file.isDir()) return QStringLiteral("这是一个文件夹，不是文件。");
    if (!file.isReadable()) return QStringLiteral("没有读取这个文件的权限。");
    return {};
}

}  // namespace

bool openStartFile(QWidget* parent, MainInput& input, const QString& path) {
    const QFileInfo info(path);
    QString reason = unreadableReason(info);
    QByteArray bytes;
    if (reason.isEmpty()) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            bytes = file.readAll();
            // readAll returns what it got; the device's error tells whether the read stopped
            // short.
            if (file.error() != QFileDevice::NoError) reason = QStringLiteral("读取时出错。");
        } else {
            reason = QStringLiteral("无法打开这个文件。");
        }
    }
    QString text;
    if (reason.isEmpty()) {
        // Decodes the whole buffer in one call; any invalid byte sequence sets hasError, so a GBK
        // file is refused rather than shown garbled.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = utf8(bytes);
        if (utf8.hasError()) reason = QStringLiteral("它不是 UTF-8 编码的文本。");
    }
    if (!reason.isEmpty()) {
        showMessage(parent, QStringLiteral("无法读入文件“%1”：%2").arg(info.absoluteFilePath(), reason),
                    applicationTitle(), QMessageBox::Ok, QMessageBox::Warning);
        return false;
    }
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);  // a byte-order mark is no part of the text
    input.setInputText(tx(text));
    return true;
}

}  // namespace xf::ui
