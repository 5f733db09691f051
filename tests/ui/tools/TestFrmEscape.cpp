/*
 * Drives an FrmEscape window through its buttons with texts above kBigTextCharacters, which it
 * converts on a background job while isBusy() is true. It checks three things: clicks made during
 * a job wait and only the last one runs when the job ends, a malformed escape in a big text is
 * reported in LblProblem and leaves an empty result, and cancelling keeps the previous result
 * while a small text still converts at once.
 */
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QtTest>

#include "support/UiTest.hpp"
#include "ui/common/BackgroundJob.hpp"
#include "ui/tools/FrmEscape.hpp"

using namespace xf;
using namespace xf::ui;
using namespace xf::uitest;

namespace {

// Lines of "中A": above the size the window converts on its job.
constexpr int kBigLines = static_cast<int>(kBigTextCharacters / 2);

// Reads LblProblem by object name; findChild gives null when no such label exists, so every window
// under test must have one.
QString problem(QWidget& window) {
    return window.findChild<QLabel*>(QStringLiteral("LblProblem"))->text();
}

}  // namespace

class TestFrmEscape final : public QObject {
    Q_OBJECT
private slots:
    void bigTextConvertsOnTheJobAndTheLastClickWins();
    void aMalformedEscapeInABigTextIsTold();
    void cancelKeepsTheResultAndASmallTextConvertsAtOnce();
};

void TestFrmEscape::bigTextConvertsOnTheJobAndTheLastClickWins() {
    FrmEscape window;
    window.show();
    // Each line is three characters (中, A, line break), so the text is about one and a half times
    // kBigTextCharacters; the result shows each break as \r\n.
    box(window, "TxtA")->insertPlainText(QStringLiteral("中A\n").repeated(kBigLines));
    click(window, "BtnJsEscape");
    // Checked straight after the click: a big text must not have been converted inside click().
    QVERIFY(window.isBusy());
    QTRY_VERIFY_WITH_TIMEOUT(!window.isBusy(), 60000);
    QCOMPARE(exact(box(window, "TxtB")), repeated(u"\\u4e2dA\\r\\n", kBigLines));

    // Clicks during a conversion: the last one is done when it ends.
    click(window, "BtnJsUnescape");
    QVERIFY(window.isBusy());
    click(window, "BtnJsEscape");
    click(window, "BtnHtmlDecode");
    QTRY_VERIFY_WITH_TIMEOUT(!window.isBusy(), 60000);
    // The expected text is the HTML decode of TxtA, not of the escaped TxtB, which shows the last
    // click acted on the source box.
    QCOMPARE(exact(box(window, "TxtB")), repeated(u"中A\r\n", kBigLines));
}

void TestFrmEscape::aMalformedEscapeInABigTextIsTold() {
    FrmEscape window;
    window.show();
    box(window, "TxtA")->insertPlainText(QStringLiteral("a\n").repeated(kBigLines) + QStringLiteral("\\x4"));
    click(window, "BtnJsUnescape");
    QVERIFY(window.isBusy());
    QTRY_VERIFY_WITH_TIMEOUT(!window.isBusy(), 60000);
    // Positions count each line break as \r\n and start at 1: with kBigLines = 1 the text is a,
    // \r, \n, then the escape at character 4 = 3 × 1 + 1.
    QCOMPARE(problem(window),
             QStringLiteral("无法转换：第 %1 个字符起的转义“\\x4”不完整或无效").arg(3 * kBigLines + 1));
    QCOMPARE(exact(box(window, "TxtB")), Text());
}

void TestFrmEscape::cancelKeepsTheResultAndASmallTextConvertsAtOnce() {
    FrmEscape window;
    window.show();
    typeText(box(window, "TxtA"), QStringLiteral("中"));
    click(window, "BtnJsEscape");
    QCOMPARE(exact(box(window, "TxtB")), Text(u"\\u4e2d"));

    box(window, "TxtA")->insertPlainText(QStringLiteral("中A\n").repeated(kBigLines));
    click(window, "BtnJsEscape");
    click(window, "BtnHtmlDecode");  // waits, and goes with the cancelled conversion
    cancelProgress(window);  // 取消
    QVERIFY(!window.isBusy());
    // Gives any late result of the cancelled job time to arrive; TxtB must still hold the earlier
    // result.
    QTest::qWait(50);
    QCOMPARE(exact(box(window, "TxtB")), Text(u"\\u4e2d"));

    replaceByKeyboard(box(window, "TxtA"), QStringLiteral("&lt;"));
    click(window, "BtnHtmlDecode");
    // No wait is needed here: a small text is converted inside the click.
    QVERIFY(!window.isBusy());
    QCOMPARE(exact(box(window, "TxtB")), Text(u"<"));
}

QTEST_MAIN(TestFrmEscape)
#include "TestFrmEscape.moc"
