/*
 * Checks WidthWindow, which converts TxtA between full-width (Opt_0) and half-width (Opt_1) forms
 * into TxtB, with BtnChange exchanging the boxes, BtnClear emptying both and BtnMain handing the
 * result to the main input and the clipboard. Small texts convert at each keystroke; text past
 * kBigTextCharacters converts on a background job, reported by isBusy. The job tests check that
 * typing, BtnMain and BtnChange during a job wait for it and act on its result, that 取消 leaves
 * both boxes unchanged, and that BtnClear stops the job so nothing lands afterwards.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "support/UiTest.hpp"
#include "ui/chinese/WidthWindow.hpp"
#include "ui/common/BackgroundJob.hpp"
#include "ui/common/MainInput.hpp"
#include "ui/common/Messages.hpp"
#include "ui/common/QtText.hpp"

using namespace xf;
using namespace xf::ui;
using namespace xf::uitest;

namespace {

// Lines of "中A": above the size the window converts on its job.
constexpr int kBigLines = static_cast<int>(kBigTextCharacters / 2);

}  // namespace

class TestWidthWindow final : public QObject {
    Q_OBJECT
private slots:
    void firstKeystrokeReplacesExplanation();
    void halfWidthDirection();
    void optionClickWithEmptyInputEmptiesResult();
    void swapTwiceRestores();
    void clearEmptiesBoth();
    void backToMainAddsBlankLineAndCopies();
    void bigTextConvertsOnTheJobAndBackToMainWaits();
    void aSwapChangesBothBoxesOrNeither();
    void clearStopsTheJob();
};

void TestWidthWindow::firstKeystrokeReplacesExplanation() {
    WidthWindow w;
    auto* txtB = w.findChild<QPlainTextEdit*>("TxtB");
    // Before any typing TxtB holds an explanation; the first keystroke replaces it.
    QVERIFY(txtB->toPlainText().startsWith(QStringLiteral("1）全角---指一个字符占用两个标准字符位置。")));
    QVERIFY(w.findChild<QRadioButton*>("Opt_0")->isChecked());
    auto* txtA = w.findChild<QPlainTextEdit*>("TxtA");
    QTest::keyClick(txtA, 'A');
    QCOMPARE(txtB->toPlainText(), QStringLiteral("Ａ"));
    // Digit, space, letter and punctuation are widened; 中 has no other form and is unchanged.
    typeKeyTexts(txtA, QStringLiteral("1 b!中"));
    QCOMPARE(txtB->toPlainText(), QStringLiteral("Ａ１　ｂ！中"));
}

void TestWidthWindow::halfWidthDirection() {
    WidthWindow w;
    w.findChild<QRadioButton*>("Opt_1")->click();
    typeKeyTexts(w.findChild<QPlainTextEdit*>("TxtA"), QStringLiteral("Ａ１　ｂ！中"));
    // Half width turns the ideographic space into a plain space; 中 stays.
    QCOMPARE(w.findChild<QPlainTextEdit*>("TxtB")->toPlainText(), QStringLiteral("A1 b!中"));
}

void TestWidthWindow::optionClickWithEmptyInputEmptiesResult() {
    WidthWindow w;
    // Choosing a direction converts even the empty input, removing the explanation.
    w.findChild<QRadioButton*>("Opt_1")->click();
    QCOMPARE(w.findChild<QPlainTextEdit*>("TxtB")->toPlainText(), QString());
}

void TestWidthWindow::swapTwiceRestores() {
    WidthWindow w;
    auto* txtA = w.findChild<QPlainTextEdit*>("TxtA");
    auto* txtB = w.findChild<QPlainTextEdit*>("TxtB");
    typeKeyTexts(txtA, QStringLiteral("ab"));
    auto* change = w.findChild<QPushButton*>("BtnChange");
    // The swap exchanges the two texts as they stand, with no new conversion: TxtA gets ａｂ, TxtB
    // gets ab.
    change->click();
    QCOMPARE(txtA->toPlainText(), QStringLiteral("ａｂ"));
    QCOMPARE(txtB->toPlainText(), QStringLiteral("ab"));
    change->click();
    QCOMPARE(txtA->toPlainText(), QStringLiteral("ab"));
    QCOMPARE(txtB->toPlainText(), QStringLiteral("ａｂ"));
}

void TestWidthWindow::clearEmptiesBoth() {
    WidthWindow w;
    typeKeyTexts(w.findChild<QPlainTextEdit*>("TxtA"), QStringLiteral("ab"));
    w.findChild<QPushButton*>("BtnClear")->click();
    QCOMPARE(w.findChild<QPlainTextEdit*>("TxtA")->toPlainText(), QString());
    QCOMPARE(w.findChild<QPlainTextEdit*>("TxtB")->toPlainText(), QString());
}

void TestWidthWindow::backToMainAddsBlankLineAndCopies() {
    FakeMainInput main;
    setMainInput(&main);
    WidthWindow w;
    w.show();
    typeKeyTexts(w.findChild<QPlainTextEdit*>("TxtA"), QStringLiteral("a b"));
    w.findChild<QPushButton*>("BtnMain")->click();
    // Two \r\n line breaks come first in the main input; the clipboard gets the result alone.
    QCOMPARE(qs(main.input), QStringLiteral("\r\n\r\nａ　ｂ"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("ａ　ｂ"));
    QVERIFY(!w.isVisible());
    setMainInput(nullptr);
}

void TestWidthWindow::bigTextConvertsOnTheJobAndBackToMainWaits() {
    FakeMainInput main;
    setMainInput(&main);
    WidthWindow w;
    w.show();
    auto* txtA = box(w, "TxtA");
    // kBigLines lines of three characters each, so the text is past kBigTextCharacters and
    // conversion goes to the job.
    txtA->insertPlainText(QStringLiteral("中A\n").repeated(kBigLines));
    QVERIFY(w.isBusy());
    // What is typed and clicked meanwhile is done when the conversion ends.
    typeKeyTexts(txtA, QStringLiteral("b"));
    w.findChild<QPushButton*>("BtnMain")->click();
    // Still visible: BtnMain is held until the conversion ends.
    QVERIFY(w.isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!w.isBusy(), 60000);
    // The inserted \n comes back as \r\n, A as Ａ, and the b typed during the job as ｂ after every
    // line.
    QCOMPARE(main.input, u"\r\n\r\n" + repeated(u"中Ａ\r\n", kBigLines) + u"ｂ");
    // The held BtnMain ran after the job and hid the window.
    QVERIFY(!w.isVisible());
    setMainInput(nullptr);
}

// The width conversion cannot fail; what changes both boxes is the swap, and it waits for a big
// conversion: with 取消 neither box changes, else both change together once the conversion is in.
void TestWidthWindow::aSwapChangesBothBoxesOrNeither() {
    // Any message box shown during the test is recorded, so the empty checks below catch one.
    MessageRecorder messages;
    WidthWindow w;
    w.show();
    auto* txtA = box(w, "TxtA");
    // The explanation is kept to show that TxtB never changes before the swap is done.
    const Text explanation = exact(box(w, "TxtB"));
    txtA->insertPlainText(QStringLiteral("中A\n").repeated(kBigLines));
    QVERIFY(w.isBusy());
    w.findChild<QPushButton*>("BtnChange")->click();  // waits for the conversion
    // The swap is waiting, so TxtA still holds the unconverted lines.
    QVERIFY(exact(txtA) == repeated(u"中A\r\n", kBigLines));
    QCOMPARE(exact(box(w, "TxtB")), explanation);
    // 取消 drops the conversion and the waiting swap together.
    cancelProgress(w);
    QVERIFY(!w.isBusy());
    // The short wait lets any late result of the cancelled job arrive, so the checks after it
    // would see one.
    QTest::qWait(50);
    QVERIFY(exact(txtA) == repeated(u"中A\r\n", kBigLines));
    QCOMPARE(exact(box(w, "TxtB")), explanation);
    QVERIFY(messages.messages().empty());

    // Typing into the still big text starts a new conversion.
    typeKeyTexts(txtA, QStringLiteral("b"));
    QVERIFY(w.isBusy());
    w.findChild<QPushButton*>("BtnChange")->click();
    // While the conversion runs, the swap has not changed TxtB.
    QCOMPARE(exact(box(w, "TxtB")), explanation);
    QTRY_VERIFY_WITH_TIMEOUT(!w.isBusy(), 60000);
    // After the job both boxes change at once: TxtA holds the converted text and TxtB the text
    // that was typed.
    QVERIFY(exact(txtA) == repeated(u"中Ａ\r\n", kBigLines) + u"ｂ");
    QVERIFY(exact(box(w, "TxtB")) == repeated(u"中A\r\n", kBigLines) + u"b");
    QVERIFY(messages.messages().empty());
}

void TestWidthWindow::clearStopsTheJob() {
    WidthWindow w;
    w.show();
    auto* txtA = box(w, "TxtA");
    // 清空文本 during a conversion stops it: nothing lands in the emptied boxes.
    txtA->insertPlainText(QStringLiteral("中A\n").repeated(kBigLines));
    QVERIFY(w.isBusy());
    // Clicking BtnClear ends the job at once, with no waiting.
    w.findChild<QPushButton*>("BtnClear")->click();
    QVERIFY(!w.isBusy());
    // Any late result of the stopped job would land during this wait.
    QTest::qWait(50);
    QCOMPARE(exact(txtA), Text());
    QCOMPARE(exact(box(w, "TxtB")), Text());
    QTest::keyClick(txtA, 'A');
    // With the explanation gone, one keystroke gives only Ａ.
    QCOMPARE(exact(box(w, "TxtB")), Text(u"Ａ"));
}

QTEST_MAIN(TestWidthWindow)
#include "TestWidthWindow.moc"
