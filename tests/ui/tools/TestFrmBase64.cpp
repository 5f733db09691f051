/*
 * Tests the Base64 window: its built-in sample, encoding TxtA into TxtB with Command1, and
 * decoding TxtB into TxtC with Command2. Bad input is read back from a MessageRecorder. One test
 * closes the window opened through WindowRegistry, and another runs big texts on the background
 * job. The expected strings show the text encoded as GBK bytes, for example "1tA=" decoding to 中.
 */
#include <QDir>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include "support/UiTest.hpp"
#include "ui/common/BackgroundJob.hpp"
#include "ui/common/Links.hpp"
#include "ui/common/Messages.hpp"
#include "ui/common/QtText.hpp"
#include "ui/common/WindowRegistry.hpp"
#include "ui/tools/EncodingWindows.hpp"
#include "ui/tools/FrmBase64.hpp"

using namespace xf;
using namespace xf::ui;
using namespace xf::uitest;

class TestFrmBase64 final : public QObject {
    Q_OBJECT
private slots:
    void opensWithThePlainSample();
    void encodesAndDecodesGbkText();
    void decodesWhatTheUserEdited();
    void reportsTextThatIsNoBase64AndStaysUsable();
    void exitCloses();
    void convertsBigTextsAwayFromTheWindowThread();
};

void TestFrmBase64::opensWithThePlainSample() {
    FrmBase64 window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Base64编码、解码器"));
    const QString sample = box(window, "TxtA")->toPlainText();
    // The sample must equal FrmBase64::sample() and fit on one line.
    QCOMPARE(sample, qs(FrmBase64::sample()));
    QVERIFY(sample.startsWith(QStringLiteral("欢迎使用中国星帆在线")));
    QVERIFY(!sample.contains(QLatin1Char('\n')));
    // Nothing of this machine: no path, no address of the help page unpacked in its folders.
    for (const QString& local :
         {QStringLiteral("/root"), QStringLiteral("/home"), QStringLiteral(".cache"), QStringLiteral("file:"),
          QDir::homePath(), linkUrl(LinkId::Help).toString(), linkUrl(LinkId::Help).toLocalFile()}) {
        // Empty entries are skipped, since every string contains the empty string and the check
        // would always fail.
        if (local.isEmpty()) continue;
        QVERIFY2(!sample.contains(local), qPrintable(local));
    }
    // No slash at all, so no path or address of any form slips through.
    QVERIFY2(!sample.contains(QLatin1Char('/')), qPrintable(sample));
    QCOMPARE(window.findChild<QPushButton*>("Command1")->text(), QStringLiteral("编码(&E)"));
    QCOMPARE(window.findChild<QPushButton*>("Command2")->text(), QStringLiteral("解码(&D)"));
    QCOMPARE(window.findChild<QPushButton*>("Command3")->text(), QStringLiteral("退出(&Q)"));
}

void TestFrmBase64::encodesAndDecodesGbkText() {
    FrmBase64 window;
    window.show();
    replaceByKeyboard(box(window, "TxtA"), QStringLiteral("abc"));
    click(window, "Command1");
    QCOMPARE(box(window, "TxtB")->toPlainText(), QStringLiteral("YWJj"));

    // Any GBK text, line breaks included, comes back unchanged.
    replaceByKeyboard(box(window, "TxtA"), QStringLiteral("中文abc"));
    // Return puts a line break into TxtA, which the round trip below must keep.
    QTest::keyClick(box(window, "TxtA"), Qt::Key_Return);
    typeText(box(window, "TxtA"), QStringLiteral("第二行 €"));
    click(window, "Command1");
    // € is encoded too, and decoding must give back TxtA exactly.
    QCOMPARE(box(window, "TxtB")->toPlainText(), QStringLiteral("1tDOxGFiYw0Ktdq2/tDQIIA="));
    click(window, "Command2");
    QCOMPARE(box(window, "TxtC")->toPlainText(), box(window, "TxtA")->toPlainText());

    // The sample survives the round trip too.
    FrmBase64 fresh;
    // An unshown window still holding its sample.
    click(fresh, "Command1");
    click(fresh, "Command2");
    QCOMPARE(box(fresh, "TxtC")->toPlainText(), box(fresh, "TxtA")->toPlainText());
}

void TestFrmBase64::decodesWhatTheUserEdited() {
    FrmBase64 window;
    window.show();
    replaceByKeyboard(box(window, "TxtB"), QStringLiteral("1tA="));
    click(window, "Command2");
    QCOMPARE(box(window, "TxtC")->toPlainText(), QStringLiteral("中"));
    // Base64 wrapped over lines decodes as one text.
    replaceByKeyboard(box(window, "TxtB"), QStringLiteral("YWJj"));
    // A line break inside the Base64 is ignored, so "YWJj" and "1tA=" decode as "abc中".
    QTest::keyClick(box(window, "TxtB"), Qt::Key_Return);
    typeText(box(window, "TxtB"), QStringLiteral("1tA="));
    click(window, "Command2");
    QCOMPARE(box(window, "TxtC")->toPlainText(), QStringLiteral("abc中"));
}

void TestFrmBase64::reportsTextThatIsNoBase64AndStaysUsable() {
    FrmBase64 window;
    window.show();
    MessageRecorder recorder;
    replaceByKeyboard(box(window, "TxtB"), QStringLiteral("YWJj"));
    click(window, "Command2");
    QCOMPARE(box(window, "TxtC")->toPlainText(), QStringLiteral("abc"));

    // "#" is the third character, and the warning names that position. TxtC keeps "abc".
    replaceByKeyboard(box(window, "TxtB"), QStringLiteral("YW#j"));
    click(window, "Command2");
    QCOMPARE(recorder.messages().size(), size_t(1));
    const MessageRecord& message = recorder.messages()[0];
    QVERIFY2(message.body.contains(QStringLiteral("第 3 个字符")), qPrintable(message.body));
    QCOMPARE(message.title, applicationTitle());
    QCOMPARE(message.icon, QMessageBox::Warning);
    QCOMPARE(box(window, "TxtC")->toPlainText(), QStringLiteral("abc"));

    // The window goes on working.
    replaceByKeyboard(box(window, "TxtB"), QStringLiteral("YQ=="));
    // Valid input decodes again, and the message count stays at one.
    click(window, "Command2");
    QCOMPARE(box(window, "TxtC")->toPlainText(), QStringLiteral("a"));
    QCOMPARE(recorder.messages().size(), size_t(1));
}

void TestFrmBase64::exitCloses() {
    registerEncodingWindows(WindowRegistry::instance());
    QPointer<QWidget> opened = WindowRegistry::instance().open(WindowId::Base64);
    QVERIFY(qobject_cast<FrmBase64*>(opened.data()));
    QVERIFY(opened->isVisible());
    // The registry opens it application-modal.
    QCOMPARE(opened->windowModality(), Qt::ApplicationModal);
    click(*opened, "Command3");
    // Polls until the window object is gone, since its deletion may come after the click returns.
    QTRY_VERIFY(opened.isNull());
}

void TestFrmBase64::convertsBigTextsAwayFromTheWindowThread() {
    FrmBase64 window;
    window.show();
    QString big;
    while (static_cast<size_t>(big.size()) <= 4 * kBigTextCharacters) big += QStringLiteral("中文abc\n");
    // The loop appends six-character lines until the text exceeds four times kBigTextCharacters,
    // which sends the encoding to the background job.
    box(window, "TxtA")->setPlainText(big);
    click(window, "Command1");
    QVERIFY(window.isBusy());
    // 解码 clicked meanwhile waits, and decodes what the encoding wrote.
    click(window, "Command2");
    // The decode queued during the encoding has also finished once the window is no longer busy.
    QTRY_VERIFY_WITH_TIMEOUT(!window.isBusy(), 30000);
    const QString encoded = box(window, "TxtB")->toPlainText();
    // Each line encodes to "1tDOxGFiYw0K": 12 Base64 characters are 9 bytes, 中文 in GBK is 4 and
    // abc is 3, which leaves 2 bytes for the line break, a CR LF.
    QVERIFY(encoded.startsWith(QStringLiteral("1tDOxGFiYw0K1tDOxGFiYw0K")));
    // The decode gives back the whole text, line breaks as TxtA shows them.
    QCOMPARE(box(window, "TxtC")->toPlainText(), big);
}

QTEST_MAIN(TestFrmBase64)
#include "TestFrmBase64.moc"
