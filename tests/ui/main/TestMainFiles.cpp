// The main window's files: open, save, drop, and the byte commands' encoding list.

#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include "support/UiTest.hpp"
#include "ui/common/FileDialog.hpp"
#include "ui/common/LongTextView.hpp"
#include "ui/common/TextBinding.hpp"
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

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace

class TestMainFiles final : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;
    QString path(const char* name) const { return folder_.filePath(QString::fromLatin1(name)); }

private slots:
    void initTestCase() {
        QVERIFY(folder_.isValid());
        // The remembered choices go to a settings file of the test's own, in the temporary folder.
        QCoreApplication::setOrganizationName(QStringLiteral("xingfan-test"));
        QCoreApplication::setApplicationName(QStringLiteral("TestMainFiles"));
        keepSettingsIn(folder_.path());
    }

    void opensFilesInTheirDetectedEncoding() {
        FrmMain w;
        w.show();
        const struct {
            const char* name;
            QByteArray bytes;
            Text text;
        } files[] = {
            {"utf8.txt", QByteArray("\xE4\xB8\xAD\xE6\x96\x87\na"), u"中文\r\na"},  // LF held as CR LF
            {"gbk.txt", QByteArray("\xD6\xD0\xCE\xC4\r\n"), u"中文\r\n"},          // not UTF-8: GB18030
            {"utf16.txt", QByteArray("\xFF\xFE\x2D\x4E\x0A\x00", 6), u"中\r\n"},     // by its mark
        };
        FileDialogRecorder dialogs;
        for (const auto& file : files) {
            writeBytes(path(file.name), file.bytes);
            dialogs.answerNext(path(file.name));
            click(w, "BtnOpenFile");
            QCOMPARE(exact(box(w, "TxtA")), file.text);
        }
        QCOMPARE(dialogs.requests().size(), size_t(3));
        QVERIFY(!dialogs.requests()[0].save);

        // Ctrl+O asks for a file the same way.
        writeBytes(path("keys.txt"), QByteArray("Ctrl+O"));
        dialogs.answerNext(path("keys.txt"));
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(exact(box(w, "TxtA")), Text(u"Ctrl+O"));
    }

    void theUserCanOverrideTheGuess() {
        FrmMain w;
        w.show();
        MessageRecorder messages;
        writeBytes(path("big5.txt"), QByteArray("\xA4\xA4\xA4\xE5"));
        QVERIFY(choose(w, "CboFileEncoding", QStringLiteral("Big5")));
        QVERIFY(w.openFile(path("big5.txt")));
        QCOMPARE(exact(box(w, "TxtA")), Text(u"中文"));

        // Bytes the chosen encoding cannot read: told, and the input box keeps its text.
        QVERIFY(choose(w, "CboFileEncoding", QStringLiteral("UTF-8")));
        QVERIFY(!w.openFile(path("big5.txt")));
        QCOMPARE(exact(box(w, "TxtA")), Text(u"中文"));
        QCOMPARE(messages.messages().size(), size_t(1));
        QVERIFY2(messages.messages()[0].body.contains(QStringLiteral("第 1 个字节起的 A4")),
                 qPrintable(messages.messages()[0].body));
    }

    // What cannot be opened at all is named with the reason, and the input box keeps its text.
    void unreadableFilesAreNamedWithTheirReason() {
        FrmMain w;
        MessageRecorder messages;
        box(w, "TxtA")->setPlainText(QStringLiteral("原来的文字"));
        const struct {
            QString path;
            QString reason;
        } cases[] = {
            {path("none.txt"), QStringLiteral("文件不存在")},
            {folder_.path(), QStringLiteral("文件夹")},
        };
        for (const auto& unreadable : cases) {
            messages.clear();
            QVERIFY(!w.openFile(unreadable.path));
            QCOMPARE(exact(box(w, "TxtA")), Text(u"原来的文字"));
            QCOMPARE(messages.messages().size(), size_t(1));
            const QString body = messages.messages()[0].body;
            QVERIFY2(body.contains(unreadable.path) && body.contains(unreadable.reason), qPrintable(body));
        }
    }

    void savesTheResultInTheChosenEncodingMarkAndLineBreak() {
        FrmMain w;
        w.show();
        MessageRecorder messages;
        FileDialogRecorder dialogs;
        w.setText(Box::TxtB, u"中文\r\nab");

        dialogs.answerNext(path("default.txt"));
        click(w, "BtnSaveResult");
        QCOMPARE(bytesOf(path("default.txt")), QByteArray("\xE4\xB8\xAD\xE6\x96\x87\nab"));  // UTF-8, LF
        QVERIFY(dialogs.requests()[0].save);

        QVERIFY(choose(w, "CboFileEncoding", QStringLiteral("UTF-16LE")));
        click(w, "ChkBom");
        QVERIFY(choose(w, "CboLineBreak", QStringLiteral("CR LF 换行")));
        dialogs.answerNext(path("utf16.txt"));
        click(w, "BtnSaveResult");
        QCOMPARE(bytesOf(path("utf16.txt")), QByteArray("\xFF\xFE\x2D\x4E\x87\x65\r\0\n\0a\0b\0", 14));

        // Opened again, the file gives the same text.
        QVERIFY(choose(w, "CboFileEncoding", QStringLiteral("自动检测")));
        QVERIFY(w.openFile(path("utf16.txt")));
        QCOMPARE(exact(box(w, "TxtA")), Text(u"中文\r\nab"));

        // A character the encoding cannot hold: told before any file is chosen; nothing written.
        w.setText(Box::TxtB, u"a한");
        QVERIFY(choose(w, "CboFileEncoding", QStringLiteral("GBK")));
        click(w, "BtnSaveResult");
        QCOMPARE(dialogs.requests().size(), size_t(2));
        QCOMPARE(messages.messages().size(), size_t(1));
        QVERIFY2(messages.messages()[0].body.contains(QStringLiteral("第 2 个字符“한”")),
                 qPrintable(messages.messages()[0].body));
    }

    // A file over 4 MiB is read off the window's thread and lands whole; a decoding problem is
    // told when the reading ends, and the box keeps its text.
    void bigFilesAreReadInTheBackground() {
        FrmMain w;
        MessageRecorder messages;
        const QByteArray line("中文 big file line\n");
        const int lines = (5 << 20) / int(line.size()) + 1;  // just over 5 MiB
        writeBytes(path("big.txt"), line.repeated(lines));
        QVERIFY(w.openFile(path("big.txt")));
        QVERIFY(w.findChild<QProgressDialog*>(QStringLiteral("ProgressBusy")));
        QTRY_VERIFY_WITH_TIMEOUT(exact(box(w, "TxtA")).starts_with(u"中文 big file line\r\n中文"), 20000);
        QCOMPARE(exact(box(w, "TxtA")).size(), size_t(lines) * Text(u"中文 big file line\r\n").size());
        QVERIFY(messages.messages().empty());

        QVERIFY(choose(w, "CboFileEncoding", QStringLiteral("UTF-8")));
        writeBytes(path("bigbad.txt"), line.repeated(lines) + QByteArray("\xFF"));
        QVERIFY(w.openFile(path("bigbad.txt")));
        QTRY_COMPARE_WITH_TIMEOUT(messages.messages().size(), size_t(1), 20000);
        QVERIFY2(messages.messages()[0].body.contains(path("bigbad.txt")), qPrintable(messages.messages()[0].body));
        QVERIFY(exact(box(w, "TxtA")).starts_with(u"中文 big file line\r\n中文"));
    }

    void aDroppedFileLandsInTheInputBox() {
        FrmMain w;
        w.show();
        writeBytes(path("dropped.txt"), QByteArray("dropped \xE6\x96\x87\xE4\xBB\xB6"));
        // Dropped on the result box, also while a view shows a very long result over it (the view
        // takes no drops: they reach the box's viewport beneath it).
        for (const bool longResult : {false, true}) {
            w.setText(Box::TxtA, u"");
            w.setText(Box::TxtB, longResult ? Text(TextBinding::kShownAtOnce + 1, u'x') : Text(u"short"));
            QWidget* target = box(w, "TxtB")->viewport();
            QCOMPARE(target->findChild<LongTextView*>() && target->findChild<LongTextView*>()->isVisible(), longResult);
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(path("dropped.txt"))});
            QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &drop);
            QCOMPARE(exact(box(w, "TxtA")), Text(u"dropped 文件"));
        }
    }

    // A dropped file is read by the rules of every input, the command line's included: an encoded
    // surrogate is no UTF-8, so it is refused and named, and the box keeps its text.
    void aDroppedFileIsReadByTheRulesOfEveryInput() {
        FrmMain w;
        w.show();
        MessageRecorder messages;
        w.setText(Box::TxtA, u"原来的文字");
        QVERIFY(choose(w, "CboFileEncoding", QStringLiteral("UTF-8")));
        writeBytes(path("surrogate.txt"), QByteArray("a\nb\xED\xA0\x80"));
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path("surrogate.txt"))});
        QWidget* target = box(w, "TxtA")->viewport();
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        QCOMPARE(exact(box(w, "TxtA")), Text(u"原来的文字"));
        QCOMPARE(messages.messages().size(), size_t(1));
        QVERIFY2(messages.messages()[0].body.contains(QStringLiteral("第 4 个字节起的 ED 不是有效的 UTF-8 编码")),
                 qPrintable(messages.messages()[0].body));
    }

    void byteCommandsUseTheRememberedEncoding() {
        {
            FrmMain w;
            w.show();
            QCOMPARE(control<QComboBox>(w, "CboByteEncoding")->currentText(), QStringLiteral("GBK"));
            QVERIFY(choose(w, "CboByteEncoding", QStringLiteral("UTF-8")));
        }
        FrmMain w;
        w.show();
        QCOMPARE(control<QComboBox>(w, "CboByteEncoding")->currentText(), QStringLiteral("UTF-8"));
        w.setText(Box::TxtA, u"中");
        click(w, "Cmd_32");
        QCOMPARE(exact(box(w, "TxtB")), Text(u"E4B8AD"));
        QVERIFY(choose(w, "CboByteEncoding", QStringLiteral("GBK")));
        click(w, "Cmd_32");
        QCOMPARE(exact(box(w, "TxtB")), Text(u"D6D0"));
        // GBK chosen is GBK by default (the list cannot tell them apart): "?" for what it cannot hold.
        w.setText(Box::TxtA, u"中한");
        click(w, "Cmd_32");
        QCOMPARE(exact(box(w, "TxtB")), Text(u"D6D03F"));
    }
};

QTEST_MAIN(TestMainFiles)
#include "TestMainFiles.moc"
