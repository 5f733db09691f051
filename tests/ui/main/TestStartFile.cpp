/*
 * Checks openStartFile with a null parent, a uitest::FakeMainInput and a path. It returns whether
 * the file was read. On success it fills input.input; on failure it leaves input.input unchanged
 * and raises one message, which MessageRecorder captures. The test files are written into a
 * QTemporaryDir.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "support/UiTest.hpp"
#include "ui/common/Messages.hpp"
#include "ui/main/StartFile.hpp"

using namespace xf;
using namespace xf::ui;

// `xingfan FILE` reads the file into the input box, or says in Chinese why it cannot.
class TestStartFile : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;

    // Aborts the run if the file cannot be created or written whole, so no test runs on a partial
    // file. Returns the full path.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = folder_.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private slots:
    void utf8FileFillsTheInputBox() {
        uitest::FakeMainInput input;
        MessageRecorder messages;
        // The file starts with a UTF-8 byte order mark. The text read back has no mark and keeps
        // the CR LF and the lone LF exactly as given.
        const QString path = write(QStringLiteral("网页.txt"), QByteArray("\xEF\xBB\xBF") + "中文 abc\r\n第二行\n");
        QVERIFY(openStartFile(nullptr, input, path));
        QVERIFY(input.input == Text(u"中文 abc\r\n第二行\n"));
        QVERIFY(messages.messages().empty());
    }

    void unreadableFileLeavesTheBoxAndSaysWhy_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");  // empty: the file is not made
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << QStringLiteral("没有.txt") << QByteArray() << QStringLiteral("文件不存在");
        // These bytes are GBK and are not valid UTF-8, so reading them as UTF-8 fails with "不是
        // UTF-8".
        QTest::newRow("GBK bytes") << QStringLiteral("gbk.txt") << QByteArray("\xD6\xD0\xCE\xC4") << QStringLiteral("不是 UTF-8");
    }

    void unreadableFileLeavesTheBoxAndSaysWhy() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        // For the "missing" row the path is built but no file is written.
        const QString path = bytes.isEmpty() ? folder_.filePath(name) : write(name, bytes);
        uitest::FakeMainInput input;
        input.input = u"原来的文字";
        MessageRecorder messages;
        QVERIFY(!openStartFile(nullptr, input, path));
        QVERIFY(input.input == Text(u"原来的文字"));
        QCOMPARE(messages.messages().size(), size_t{1});
        const QString body = messages.messages().front().body;
        QVERIFY2(body.contains(name) && body.contains(reason), qPrintable(body));
    }

    void folderIsNoFile() {
        uitest::FakeMainInput input;
        MessageRecorder messages;
        // A folder path fails, and the message names it as a folder.
        QVERIFY(!openStartFile(nullptr, input, folder_.path()));
        QVERIFY2(messages.messages().front().body.contains(QStringLiteral("文件夹")),
                 qPrintable(messages.messages().front().body));
    }
};

QTEST_MAIN(TestStartFile)
#include "TestStartFile.moc"
