/*
 * Checks the FrmMD5 window. As the user types in TxtA it shows the 32-digit and 16-digit MD5 of
 * the text's GBK bytes in TxtB and TxtC, and Opt_0 and Opt_1 choose upper or lower case. BtnMain
 * hands the text and digests to the main input, and BtnFile hashes a chosen file in the algorithm
 * picked in CboAlgorithm, with unreadable files reported through a message. Big texts are hashed
 * on a background job that can be cancelled. FakeMainInput, FileDialogRecorder and MessageRecorder
 * capture what the window sends to the main input, the file dialog and the message boxes, so each
 * test can read it back.
 */
#include <QCryptographicHash>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include "support/UiTest.hpp"
#include "ui/common/BackgroundJob.hpp"
#include "ui/common/FileDialog.hpp"
#include "ui/common/Messages.hpp"
#include "ui/common/WindowRegistry.hpp"
#include "ui/tools/EncodingWindows.hpp"
#include "ui/tools/FrmMD5.hpp"

using namespace xf;
using namespace xf::ui;
using namespace xf::uitest;

namespace {

// Reads a digest box by object name; the name is taken as Latin-1, which covers the plain ASCII
// names used here.
QString digest(QWidget& window, const char* name) {
    return window.findChild<QLineEdit*>(QString::fromLatin1(name))->text();
}

// The MD5 of zero bytes in upper case; kEmpty16 is its middle sixteen digits, characters 8 to 23,
// the same slice taken later with mid(8, 16).
const QString kEmpty32 = QStringLiteral("D41D8CD98F00B204E9800998ECF8427E");
const QString kEmpty16 = QStringLiteral("8F00B204E9800998");

}  // namespace

class TestFrmMD5 final : public QObject {
    Q_OBJECT
private slots:
    void opensWithTheDigestsOfTheEmptyText();
    void hashesWhileTheUserTypes();
    void switchesTheCaseOfTheDigits();
    void hashesChineseTextByItsGbkBytes();
    void clearEmptiesTheText();
    void replacesTheMainInputWithTextAndDigests();
    void hashesAChosenFileByItsOwnBytes();
    void tellsWhyAFileCannotBeRead();
    void bigTextIsHashedOnTheJobAndTheCaseFollows();
};

// The window is never shown or typed into, so the empty-text digests must be written when it is
// built.
void TestFrmMD5::opensWithTheDigestsOfTheEmptyText() {
    FrmMD5 window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Md5加密"));
    QCOMPARE(digest(window, "TxtB"), kEmpty32);
    QCOMPARE(digest(window, "TxtC"), kEmpty16);
    QVERIFY(window.findChild<QRadioButton*>("Opt_0")->isChecked());
    QCOMPARE(window.findChild<QPushButton*>("BtnClear")->text(), QStringLiteral("清空文本(&D)"));
    // The digests are results: selectable, not editable.
    QVERIFY(window.findChild<QLineEdit*>("TxtB")->isReadOnly());
}

void TestFrmMD5::hashesWhileTheUserTypes() {
    FrmMD5 window;
    window.show();
    typeText(box(window, "TxtA"), QStringLiteral("abc"));
    // The 16-digit form is characters 8 to 23 of the 32-digit one: 3CD24FB0D6963F7D sits inside
    // 900150983CD24FB0D6963F7D28E17F72.
    QCOMPARE(digest(window, "TxtB"), QStringLiteral("900150983CD24FB0D6963F7D28E17F72"));
    QCOMPARE(digest(window, "TxtC"), QStringLiteral("3CD24FB0D6963F7D"));
    QTest::keyClick(box(window, "TxtA"), Qt::Key_Backspace);
    QTest::keyClick(box(window, "TxtA"), Qt::Key_Backspace);
    QTest::keyClick(box(window, "TxtA"), Qt::Key_Backspace);
    // Deleting back to nothing hashes the empty text again rather than keeping the digests of "a".
    QCOMPARE(digest(window, "TxtB"), kEmpty32);
    QCOMPARE(digest(window, "TxtC"), kEmpty16);
}

void TestFrmMD5::switchesTheCaseOfTheDigits() {
    FrmMD5 window;
    window.show();
    typeText(box(window, "TxtA"), QStringLiteral("abc"));
    click(window, "Opt_1");
    // Opt_1 rewrites the digests already shown in lower case, without any new typing.
    QCOMPARE(digest(window, "TxtB"), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
    QCOMPARE(digest(window, "TxtC"), QStringLiteral("3cd24fb0d6963f7d"));
    click(window, "Opt_0");
    QCOMPARE(digest(window, "TxtB"), QStringLiteral("900150983CD24FB0D6963F7D28E17F72"));
    QCOMPARE(digest(window, "TxtC"), QStringLiteral("3CD24FB0D6963F7D"));

    // Typing writes upper-case digits again, whichever case is chosen.
    click(window, "Opt_1");
    typeText(box(window, "TxtA"), QStringLiteral("d"));
    // The digest of "abcd", in upper case although Opt_1 is still checked.
    QCOMPARE(digest(window, "TxtB"), QStringLiteral("E2FC714C4727EE9395F324CD2E7F331F"));
    QCOMPARE(digest(window, "TxtC"), QStringLiteral("4727EE9395F324CD"));
}

void TestFrmMD5::hashesChineseTextByItsGbkBytes() {
    FrmMD5 window;
    window.show();
    typeText(box(window, "TxtA"), QStringLiteral("abc"));
    typeText(box(window, "TxtA"), QStringLiteral("中"));
    // Never the stale digest of "abc": the digest of the bytes 61 62 63 D6 D0.
    QCOMPARE(digest(window, "TxtB"), QStringLiteral("F10F470524DED0CA1EB2A9F565EC9E4F"));
    QCOMPARE(digest(window, "TxtC"), QStringLiteral("24DED0CA1EB2A9F5"));
}

void TestFrmMD5::clearEmptiesTheText() {
    FrmMD5 window;
    window.show();
    typeText(box(window, "TxtA"), QStringLiteral("abc"));
    // Clearing goes through the same path as typing: the digests fall back to those of the empty
    // text.
    click(window, "BtnClear");
    QCOMPARE(box(window, "TxtA")->toPlainText(), QString());
    QCOMPARE(digest(window, "TxtB"), kEmpty32);
    QCOMPARE(digest(window, "TxtC"), kEmpty16);
}

// main is a local object, so the global main input is set to nullptr at the end; otherwise later
// tests would reach a destroyed object.
void TestFrmMD5::replacesTheMainInputWithTextAndDigests() {
    FakeMainInput main;
    main.input = u"前文";
    setMainInput(&main);
    registerEncodingWindows(WindowRegistry::instance());
    QPointer<QWidget> opened = WindowRegistry::instance().open(WindowId::Md5);
    QVERIFY(qobject_cast<FrmMD5*>(opened.data()));
    QVERIFY(opened->isVisible());
    typeText(box(*opened, "TxtA"), QStringLiteral("abc"));
    click(*opened, "Opt_1");
    click(*opened, "BtnMain");

    // Unlike the other tools, the main input is replaced ("前文" is gone), and the text and both
    // digests are joined with \r\n in the chosen lower case.
    QCOMPARE(main.input,
             Text(u"abc\r\n32位加密：900150983cd24fb0d6963f7d28e17f72\r\n16位加密：3cd24fb0d6963f7d"));
    // The window is deleted after BtnMain rather than inside the click, hence the retrying check.
    QTRY_VERIFY(opened.isNull());
    setMainInput(nullptr);
}

// The file holds the bytes of "abc", so its digests match the text test's, while 中 in TxtA would
// hash differently.
void TestFrmMD5::hashesAChosenFileByItsOwnBytes() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("摘要.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("abc");
    file.close();

    FrmMD5 window;
    window.show();
    auto* button = window.findChild<QPushButton*>("BtnFile");
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("文件(&F)…"));
    QVERIFY(!button->toolTip().isEmpty());
    typeText(box(window, "TxtA"), QStringLiteral("中"));  // the file's digest replaces the text's

    // answerNext queues the path the next file dialog returns; requests() records each dialog the
    // window opened, and save false marks an open dialog.
    FileDialogRecorder dialogs;
    dialogs.answerNext(path);
    clickButton(window, QStringLiteral("BtnFile"));
    QCOMPARE(dialogs.requests().size(), size_t(1));
    QVERIFY(!dialogs.requests()[0].save);
    // Retried because the file's digest may arrive after the click returns.
    QTRY_COMPARE(digest(window, "TxtB"), QStringLiteral("900150983CD24FB0D6963F7D28E17F72"));
    QCOMPARE(digest(window, "TxtC"), QStringLiteral("3CD24FB0D6963F7D"));
    auto* source = window.findChild<QLabel*>("LblSource");
    QVERIFY(source->isVisible());
    QVERIFY2(source->text().contains(path), qPrintable(source->text()));

    // In the chosen algorithm; the 16-digit form is MD5's only.
    QVERIFY(choose(window, "CboAlgorithm", QStringLiteral("SHA-256")));
    // Changing the algorithm hashes the text again and hides the file line.
    QVERIFY(!source->isVisible());  // the digests are the text's again
    dialogs.answerNext(path);
    clickButton(window, QStringLiteral("BtnFile"));
    QTRY_COMPARE(digest(window, "TxtB"),
                 QStringLiteral("BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"));
    QCOMPARE(digest(window, "TxtC"), QString());
    QVERIFY(source->text().contains(QStringLiteral("SHA-256")));

    // A cancelled dialog changes nothing.
    clickButton(window, QStringLiteral("BtnFile"));
    QCOMPARE(digest(window, "TxtB"),
             QStringLiteral("BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"));
}

// The path is inside a fresh temporary folder and never written, so the window must report that
// the file does not exist.
void TestFrmMD5::tellsWhyAFileCannotBeRead() {
    QTemporaryDir folder;
    const QString missing = folder.filePath(QStringLiteral("没有.bin"));
    FrmMD5 window;
    window.show();
    MessageRecorder messages;
    FileDialogRecorder dialogs;
    dialogs.answerNext(missing);
    clickButton(window, QStringLiteral("BtnFile"));
    QTRY_COMPARE(messages.messages().size(), size_t(1));
    const QString body = messages.messages()[0].body;
    QVERIFY2(body.contains(missing) && body.contains(QStringLiteral("不存在")), qPrintable(body));
    // A failed read leaves the empty-text digests and does not show LblSource.
    QCOMPARE(digest(window, "TxtB"), kEmpty32);  // the text's digests stay
    QVERIFY(!window.findChild<QLabel*>("LblSource")->isVisible());
}

void TestFrmMD5::bigTextIsHashedOnTheJobAndTheCaseFollows() {
    FrmMD5 window;
    window.show();
    // Three characters per line, so the text is about one and a half times kBigTextCharacters and
    // goes to the job.
    const int lines = static_cast<int>(kBigTextCharacters / 2);
    box(window, "TxtA")->insertPlainText(QStringLiteral("中A\n").repeated(lines));
    QVERIFY(window.isBusy());
    // Clicked while the job runs; the lower case must apply to the digests of the whole text when
    // they arrive.
    click(window, "Opt_1");  // 小写, done on the digests of the whole text
    QTRY_VERIFY_WITH_TIMEOUT(!window.isBusy(), 60000);
    // Each line is hashed as its GBK bytes D6 D0, then A, \r and \n; toHex writes lower-case
    // digits, which matches Opt_1.
    const QString expected = QString::fromLatin1(QCryptographicHash::hash(QByteArray("\xD6\xD0"
                                                                                     "A\r\n")
                                                                              .repeated(lines),
                                                                          QCryptographicHash::Md5)
                                                     .toHex());
    QCOMPARE(digest(window, "TxtB"), expected);
    QCOMPARE(digest(window, "TxtC"), expected.mid(8, 16));

    // 取消 keeps the digests shown; the next change hashes at once.
    typeText(box(window, "TxtA"), QStringLiteral("B"));
    // The text is still big after one more character, so the change starts a new job.
    QVERIFY(window.isBusy());
    cancelProgress(window);  // 取消
    QVERIFY(!window.isBusy());
    QTest::qWait(50);
    // After the wait, the digests of the text before "B" are still shown; the cancelled job wrote
    // nothing.
    QCOMPARE(digest(window, "TxtB"), expected);
    click(window, "BtnClear");
    // An empty text is small, so clearing hashes at once without a job.
    QCOMPARE(digest(window, "TxtB"), kEmpty32);
}

QTEST_MAIN(TestFrmMD5)
#include "TestFrmMD5.moc"
