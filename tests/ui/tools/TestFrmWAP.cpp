/*
 * Tests FrmWAP, which converts the page in TxtA into TxtB in one of two directions. Opt_0 turns
 * GB2312 text into hexadecimal character references and Opt_1 turns references back into text, and
 * both rewrite the XML encoding declaration to match. Other tests cover the sample page shown on
 * opening, exchanging the boxes, clearing, and appending the result to the main input. They also
 * cover big sources converted on a background job: clicks and typing made meanwhile wait for the
 * job, and are dropped when it is cancelled or the boxes are cleared.
 */
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "support/UiTest.hpp"
#include "ui/common/BackgroundJob.hpp"
#include "ui/common/WindowRegistry.hpp"
#include "ui/tools/EncodingWindows.hpp"
#include "ui/tools/FrmWAP.hpp"

using namespace xf;
using namespace xf::ui;
using namespace xf::uitest;

namespace {

// Pastes a text where the caret is, as Ctrl+V does.
void paste(QPlainTextEdit* edit, const QString& text) {
    // Unlike typeText, inserts the whole text in one call, as a paste does.
    edit->insertPlainText(text);
}

// Lines of "中A": above the size the window converts on its job.
constexpr int kBigLines = static_cast<int>(kBigTextCharacters / 2);

// Three characters per line, about one and a half times kBigTextCharacters, enough to send the
// conversion to the job.
QString bigSource() {
    return QStringLiteral("中A\n").repeated(kBigLines);
}

}  // namespace

class TestFrmWAP final : public QObject {
    Q_OBJECT
private slots:
    void opensWithTheSamplePages();
    void encodesGb2312TextAsItIsTyped();
    void rewritesTheDeclarationBothWays();
    void optionsConvertTheSameSourceAgain();
    void exchangeThenGoOnTyping();
    void clearEmptiesBothBoxes();
    void appendsTheResultToTheMainInputAndCloses();
    void bigSourceConvertsOnTheJobAndClicksWait();
    void cancelDropsWhatWaitsAndClearStopsTheJob();
};

// The window is never shown or typed into: TxtA starts empty and TxtB holds a sample WML page
// written with character references.
void TestFrmWAP::opensWithTheSamplePages() {
    FrmWAP window;
    QCOMPARE(window.windowTitle(), QStringLiteral("WAP编码转换器"));
    QVERIFY(window.findChild<QRadioButton*>("Opt_0")->isChecked());
    QCOMPARE(window.findChild<QRadioButton*>("Opt_0")->text(), QStringLiteral("GB2312转UTF-8"));
    QCOMPARE(window.findChild<QRadioButton*>("Opt_1")->text(), QStringLiteral("UTF-8转GB2312"));
    QCOMPARE(window.findChild<QPushButton*>("BtnChange")->text(), QStringLiteral("文本互换(&C)"));
    QVERIFY(box(window, "TxtA")->toPlainText().isEmpty());
    const QString sample = box(window, "TxtB")->toPlainText();
    QVERIFY(sample.contains(QStringLiteral("<wml>")));
    QVERIFY(sample.contains(QStringLiteral("&#x4E2D;&#x56FD;&#x661F;&#x5E06;&#x5728;&#x7EBF;")));
}

void TestFrmWAP::encodesGb2312TextAsItIsTyped() {
    FrmWAP window;
    window.show();
    typeText(box(window, "TxtA"), QStringLiteral("中"));
    QCOMPARE(exact(box(window, "TxtB")), Text(u"&#x4E2D;"));
    // A tab becomes a space, line breaks stay line breaks, a stray "&" is made safe.
    QTest::keyClick(box(window, "TxtA"), Qt::Key_Tab);
    typeText(box(window, "TxtA"), QStringLiteral("A&B"));
    QTest::keyClick(box(window, "TxtA"), Qt::Key_Return);
    typeText(box(window, "TxtA"), QStringLiteral("<p>文</p>"));
    // exact() shows the line break as \r\n, and toPlainText() shows the same break as \n.
    QCOMPARE(exact(box(window, "TxtB")), Text(u"&#x4E2D; A&amp;B\r\n<p>&#x6587;</p>"));
    QCOMPARE(box(window, "TxtB")->toPlainText(), QStringLiteral("&#x4E2D; A&amp;B\n<p>&#x6587;</p>"));
}

void TestFrmWAP::rewritesTheDeclarationBothWays() {
    FrmWAP window;
    window.show();
    // Under Opt_0 a gb2312 declaration becomes utf-8; the reverse test below needs Opt_1 and a
    // cleared TxtA first, so only the new source is converted.
    paste(box(window, "TxtA"), QStringLiteral("<?xml version=\"1.0\" encoding=\"gb2312\"?>\n<p>中</p>"));
    QCOMPARE(exact(box(window, "TxtB")),
             Text(u"<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<p>&#x4E2D;</p>"));

    click(window, "BtnClear");
    click(window, "Opt_1");
    paste(box(window, "TxtA"), QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<p>&#x4E2D;</p>"));
    QCOMPARE(exact(box(window, "TxtB")), Text(u"<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n<p>中</p>"));
}

void TestFrmWAP::optionsConvertTheSameSourceAgain() {
    FrmWAP window;
    window.show();
    typeText(box(window, "TxtA"), QStringLiteral("a&#x4E2D;b"));
    // Under Opt_0 references already in the source pass through unchanged; Opt_1 decodes them, and
    // each switch converts the same TxtA again.
    QCOMPARE(exact(box(window, "TxtB")), Text(u"a&#x4E2D;b"));
    click(window, "Opt_1");
    QCOMPARE(exact(box(window, "TxtB")), Text(u"a中b"));
    click(window, "Opt_0");
    QCOMPARE(exact(box(window, "TxtB")), Text(u"a&#x4E2D;b"));
}

void TestFrmWAP::exchangeThenGoOnTyping() {
    FrmWAP window;
    window.show();
    typeText(box(window, "TxtA"), QStringLiteral("中"));
    click(window, "BtnChange");
    QCOMPARE(exact(box(window, "TxtA")), Text(u"&#x4E2D;"));
    // The exchange does not convert again: under Opt_0, &#x4E2D; would convert to itself, yet TxtB
    // holds the old source 中.
    QCOMPARE(exact(box(window, "TxtB")), Text(u"中"));

    // Switching the option and typing continue from the exchanged text.
    click(window, "Opt_1");
    QCOMPARE(exact(box(window, "TxtB")), Text(u"中"));
    // Puts the caret at the end of TxtA so the typed reference is appended after the exchanged
    // text.
    QTextCursor caret = box(window, "TxtA")->textCursor();
    caret.movePosition(QTextCursor::End);
    box(window, "TxtA")->setTextCursor(caret);
    typeText(box(window, "TxtA"), QStringLiteral("&#x6587;"));
    QCOMPARE(exact(box(window, "TxtB")), Text(u"中文"));

    // The sample of a fresh window moves up and its source down.
    FrmWAP fresh;
    const Text sample = exact(box(fresh, "TxtB"));
    click(fresh, "BtnChange");
    QCOMPARE(exact(box(fresh, "TxtA")), sample);
    // The fresh window's empty TxtA moves down as it is, again with no conversion of the sample.
    QCOMPARE(exact(box(fresh, "TxtB")), Text());
}

void TestFrmWAP::clearEmptiesBothBoxes() {
    FrmWAP window;
    window.show();
    typeText(box(window, "TxtA"), QStringLiteral("abc"));
    click(window, "BtnClear");
    QCOMPARE(box(window, "TxtA")->toPlainText(), QString());
    QCOMPARE(box(window, "TxtB")->toPlainText(), QString());
}

void TestFrmWAP::appendsTheResultToTheMainInputAndCloses() {
    FakeMainInput main;
    main.input = u"前文";
    setMainInput(&main);
    registerEncodingWindows(WindowRegistry::instance());
    QPointer<QWidget> opened = WindowRegistry::instance().open(WindowId::Wap);
    QVERIFY(qobject_cast<FrmWAP*>(opened.data()));
    QVERIFY(opened->isVisible());
    QCOMPARE(opened->windowModality(), Qt::ApplicationModal);
    typeText(box(*opened, "TxtA"), QStringLiteral("中"));
    QTest::keyClick(box(*opened, "TxtA"), Qt::Key_Return);
    typeText(box(*opened, "TxtA"), QStringLiteral("A"));
    click(*opened, "BtnMain");

    // The main input keeps 前文 and gains the result, with the typed line break written as \r\n.
    QCOMPARE(main.input, Text(u"前文&#x4E2D;\r\nA"));
    QTRY_VERIFY(opened.isNull());
    setMainInput(nullptr);
}

void TestFrmWAP::bigSourceConvertsOnTheJobAndClicksWait() {
    FrmWAP window;
    window.show();
    paste(box(window, "TxtA"), bigSource());
    QVERIFY(window.isBusy());
    // Typing and 文本互换 during the conversion are done, in that order, when it ends: the whole
    // source is converted, then the boxes change places.
    typeText(box(window, "TxtA"), QStringLiteral("B"));
    click(window, "BtnChange");
    QTRY_VERIFY_WITH_TIMEOUT(!window.isBusy(), 60000);
    // TxtA holds the conversion of the whole source plus "B", so the typing was applied before the
    // exchange.
    QCOMPARE(exact(box(window, "TxtA")), repeated(u"&#x4E2D;A\r\n", kBigLines) + u"B");
    QCOMPARE(exact(box(window, "TxtB")), repeated(u"中A\r\n", kBigLines) + u"B");
}

void TestFrmWAP::cancelDropsWhatWaitsAndClearStopsTheJob() {
    FrmWAP window;
    window.show();
    const Text sample = exact(box(window, "TxtB"));
    paste(box(window, "TxtA"), bigSource());
    click(window, "BtnMain");  // waits for the conversion
    cancelProgress(window);
    QVERIFY(!window.isBusy());
    QTest::qWait(50);
    QVERIFY(window.isVisible());  // 回主操作框 went with the cancelled conversion
    // After the wait TxtB still shows the sample: the cancelled job and the BtnMain click that
    // waited on it left nothing.
    QCOMPARE(exact(box(window, "TxtB")), sample);

    // 清空文本 during a conversion stops it: nothing lands in the emptied boxes.
    typeText(box(window, "TxtA"), QStringLiteral("B"));
    // The source is still big after one more character, so the change starts a new job.
    QVERIFY(window.isBusy());
    click(window, "BtnClear");
    QVERIFY(!window.isBusy());
    // Gives a stopped job time to deliver; both boxes must stay empty.
    QTest::qWait(50);
    QCOMPARE(exact(box(window, "TxtA")), Text());
    QCOMPARE(exact(box(window, "TxtB")), Text());

    // A small source converts at once again.
    typeText(box(window, "TxtA"), QStringLiteral("中"));
    // A one-character source converts inside typeText, with no job.
    QCOMPARE(exact(box(window, "TxtB")), Text(u"&#x4E2D;"));
}

QTEST_MAIN(TestFrmWAP)
#include "TestFrmWAP.moc"
