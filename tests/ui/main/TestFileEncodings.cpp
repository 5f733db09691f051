// The main window's files in their encodings: detection on opening (Big5 and GBK told apart by the
// characters they give), reading again in another encoding, and saving in the encoding the file
// came in, asking before another.

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "core/codec/Encodings.hpp"
#include "support/UiTest.hpp"
#include "ui/common/FileDialog.hpp"
#include "ui/common/Messages.hpp"
#include "ui/main/FrmMain.hpp"

using namespace xf;
using namespace xf::ui;
using namespace xf::uitest;

namespace {

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

void writeBytes(const QString& path, const std::string& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

QByteArray encoded(TextView text, Encoding encoding) {
    const std::string bytes = encodeText(text, encoding);
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

class TestFileEncodings final : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;
    QString path(const char* name) const { return folder_.filePath(QString::fromLatin1(name)); }

    // Opens the file through 打开文件, as the user does, the file dialog answered by the test's
    // one recorder (recorders do not nest).
    static void openByButton(FrmMain& w, FileDialogRecorder& dialogs, const QString& file) {
        dialogs.answerNext(file);
        click(w, "BtnOpenFile");
    }

private slots:
    void initTestCase() {
        QVERIFY(folder_.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("xingfan-test"));
        QCoreApplication::setApplicationName(QStringLiteral("TestFileEncodings"));
        keepSettingsIn(folder_.path());
    }

    void opensEachEncodingAndShowsWhatItFound() {
        FrmMain w;
        w.show();
        MessageRecorder messages;
        FileDialogRecorder dialogs;
        QVERIFY(!control<QPushButton>(w, "BtnReread")->isEnabled());
        const struct {
            const char* name;
            Text text;
            Encoding encoding;
            QString shown;
            QString script;
        } files[] = {
            {"big5.txt", u"請輸入密碼", Encoding::Big5, QStringLiteral("Big5"), QStringLiteral("繁体")},
            {"gbk.txt", u"设计", Encoding::Gbk, QStringLiteral("GBK"), QStringLiteral("简体")},
            {"utf8.txt", u"中", Encoding::Utf8, QStringLiteral("UTF-8"), QStringLiteral("简繁通用")},
            {"utf16.txt", u"这是一段中文", Encoding::Utf16Le, QStringLiteral("UTF-16LE"),
             QStringLiteral("简体")},
        };
        for (const auto& file : files) {
            writeBytes(path(file.name), encodeText(file.text, file.encoding));
            openByButton(w, dialogs, path(file.name));
            QCOMPARE(exact(box(w, "TxtA")), file.text);
            auto* status = control<QLabel>(w, "LabFileStatus");
            QVERIFY2(status->text().startsWith(file.shown + QStringLiteral("（")),
                     qPrintable(status->text()));
            QVERIFY2(status->toolTip().contains(file.script), qPrintable(status->toolTip()));
        }
        QVERIFY(messages.messages().empty());
        QVERIFY(control<QPushButton>(w, "BtnReread")->isEnabled());
    }

    // A wrong guess is mended by choosing the encoding and reading the file again.
    void rereadsTheFileInTheChosenEncoding() {
        FrmMain w;
        w.show();
        FileDialogRecorder dialogs;
        const std::string bytes = encodeText(u"设计", Encoding::Gbk);
        writeBytes(path("again.txt"), bytes);
        openByButton(w, dialogs, path("again.txt"));
        QCOMPARE(exact(box(w, "TxtA")), Text(u"设计"));

        QVERIFY(choose(w, "CboFileEncoding", QStringLiteral("Big5")));
        click(w, "BtnReread");
        QCOMPARE(exact(box(w, "TxtA")), decodeBytes(bytes, Encoding::Big5));
        QCOMPARE(labelText(w, "LabFileStatus"), QStringLiteral("Big5"));
    }

    void savesInTheEncodingTheFileCameIn() {
        FrmMain w;
        w.show();
        MessageRecorder messages;
        FileDialogRecorder dialogs;
        writeBytes(path("in.txt"), encodeText(u"請輸入密碼", Encoding::Big5));
        openByButton(w, dialogs, path("in.txt"));
        w.setText(Box::TxtB, u"密碼錯誤");

        // 自动检测: written back in Big5, without a question.
        dialogs.answerNext(path("out-big5.txt"));
        click(w, "BtnSaveResult");
        QCOMPARE(bytesOf(path("out-big5.txt")), encoded(u"密碼錯誤", Encoding::Big5));
        QVERIFY(messages.messages().empty());

        // Another encoding is asked about first; "no" writes nothing and asks for no file.
        QVERIFY(choose(w, "CboFileEncoding", QStringLiteral("UTF-8")));
        messages.answerNext(QMessageBox::No);
        dialogs.clear();
        click(w, "BtnSaveResult");
        QCOMPARE(messages.messages().size(), size_t(1));
        const QString question = messages.messages()[0].body;
        QVERIFY2(question.contains(QStringLiteral("Big5")) && question.contains(QStringLiteral("UTF-8")) &&
                     question.contains(QStringLiteral("in.txt")),
                 qPrintable(question));
        QCOMPARE(messages.messages()[0].defaultButton, QMessageBox::No);
        QVERIFY(dialogs.requests().empty());

        // "Yes" writes UTF-8.
        messages.answerNext(QMessageBox::Yes);
        dialogs.answerNext(path("out-utf8.txt"));
        click(w, "BtnSaveResult");
        QCOMPARE(bytesOf(path("out-utf8.txt")), encoded(u"密碼錯誤", Encoding::Utf8));
    }

    // A file with a byte-order mark is written back with it; an ASCII file reads the same in any
    // encoding, so saving it in another asks nothing.
    void keepsTheMarkAndAsksNothingForAscii() {
        FrmMain w;
        w.show();
        MessageRecorder messages;
        FileDialogRecorder dialogs;
        writeBytes(path("bom.txt"), "\xEF\xBB\xBF" + encodeText(u"中文", Encoding::Utf8));
        openByButton(w, dialogs, path("bom.txt"));
        QCOMPARE(exact(box(w, "TxtA")), Text(u"中文"));
        w.setText(Box::TxtB, u"结果");
        dialogs.answerNext(path("bom-out.txt"));
        click(w, "BtnSaveResult");
        QCOMPARE(bytesOf(path("bom-out.txt")), QByteArray("\xEF\xBB\xBF") + encoded(u"结果", Encoding::Utf8));

        writeBytes(path("ascii.txt"), "plain text");
        openByButton(w, dialogs, path("ascii.txt"));
        QVERIFY(choose(w, "CboFileEncoding", QStringLiteral("GBK")));
        dialogs.answerNext(path("ascii-out.txt"));
        click(w, "BtnSaveResult");
        QCOMPARE(bytesOf(path("ascii-out.txt")), encoded(u"结果", Encoding::Gbk));
        QVERIFY(messages.messages().empty());
    }
};

QTEST_MAIN(TestFileEncodings)
#include "TestFileEncodings.moc"
