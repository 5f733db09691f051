/*
 * Checks the calculator window: TxtA holds the expression and TxtB the result, and the 24 pad
 * keys, named CmdNumber_0 to CmdNumber_23, insert text at the caret or act on it. Equals and
 * percent evaluate TxtA into TxtB, percent showing the value times 100 followed by %, and failures
 * are written into TxtB as a message naming the problem and, where it can, its character position.
 * The picture is checked through setLinkHook, which catches the URL it asks to open.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QtTest>

#include "support/UiTest.hpp"
#include "ui/calc/CalculatorWindow.hpp"
#include "ui/common/Links.hpp"

using namespace xf::ui;
using xf::uitest::clickButton;

namespace {

// CmdNumber indexes of the pad.
constexpr int kPlus = 10, kPercent = 16, kEquals = 18, kBack = 19, kPi = 20, kE = 21, kParentheses = 22,
              kClear = 23;

// Index i is the position in the caption list: 0 to 9 are digits, kPlus 10 is +, kPercent 16 is %,
// kEquals 18 is =, kBack 19 is ←, kPi 20, kE 21, kParentheses 22 is () and kClear 23 is CLS;
// key(18) gives CmdNumber_18.
QString key(int index) {
    return QStringLiteral("CmdNumber_%1").arg(index);
}

}  // namespace

class TestCalculatorWindow final : public QObject {
    Q_OBJECT
private slots:
    void padHasTwentyFourCaptionedKeys();
    void clickingOnePlusTwoEqualsShowsThree();
    void typedExpressionsAndEnter();
    void keysInsertAtTheCaretReplacingTheSelection();
    void parenthesesWrapTheSelection();
    void backArrowDeletesStepwise();
    void emptyExpressionAndConstants();
    void failuresAreShownNotThrown();
    void clearEmptiesBothBoxes();
    void pictureOpensTheCalculatorPage();
    void screenshot();
};

void TestCalculatorWindow::padHasTwentyFourCaptionedKeys() {
    CalculatorWindow w;
    QCOMPARE(w.windowTitle(), QStringLiteral("综合运算计算器"));
    const QStringList captions = {u"0"_qs, u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs,  u"5"_qs, u"6"_qs,  u"7"_qs,
                                  u"8"_qs, u"9"_qs, u"+"_qs, u"-"_qs, u"*"_qs,  u"/"_qs, u"("_qs,  u")"_qs,
                                  u"%"_qs, u"."_qs, u"="_qs, u"←"_qs, u"PI"_qs, u"E"_qs, u"()"_qs, u"CLS"_qs};
    for (int i = 0; i < 24; ++i) {
        auto* button = w.findChild<QPushButton*>(key(i));
        QVERIFY(button);
        QCOMPARE(button->text(), captions[i]);
        // NoFocus keeps a click on a key from taking the focus, so TxtA keeps its caret and
        // selection for the insertion tests.
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    }
}

void TestCalculatorWindow::clickingOnePlusTwoEqualsShowsThree() {
    CalculatorWindow w;
    for (int index : {1, kPlus, 2}) clickButton(w, key(index));
    QCOMPARE(w.findChild<QLineEdit*>("TxtA")->text(), QStringLiteral("1+2"));
    clickButton(w, key(kEquals));
    QCOMPARE(w.findChild<QLineEdit*>("TxtB")->text(), QStringLiteral("3"));
}

void TestCalculatorWindow::typedExpressionsAndEnter() {
    CalculatorWindow w;
    auto* txtA = w.findChild<QLineEdit*>("TxtA");
    auto* txtB = w.findChild<QLineEdit*>("TxtB");
    // 2(3-5) multiplies by the bracket without a sign, 2 · −2 = −4, and Return in the box
    // evaluates it.
    QTest::keyClicks(txtA, "2(3-5)");
    QTest::keyClick(txtA, Qt::Key_Return);
    QCOMPARE(txtB->text(), QStringLiteral("-4"));
    txtA->clear();
    QTest::keyClicks(txtA, "1/4");
    clickButton(w, key(kPercent));
    QCOMPARE(txtB->text(), QStringLiteral("25%"));
    txtA->clear();
    // 0.00002 is shown in exponent form as 2E-05.
    QTest::keyClicks(txtA, "2*(1/100000)");
    clickButton(w, key(kEquals));
    QCOMPARE(txtB->text(), QStringLiteral("2E-05"));
}

void TestCalculatorWindow::keysInsertAtTheCaretReplacingTheSelection() {
    CalculatorWindow w;
    auto* txtA = w.findChild<QLineEdit*>("TxtA");
    txtA->setFocus();
    QTest::keyClicks(txtA, "1+3");
    // With the caret between + and 3, key 2 goes there and the caret moves past it to 3; a
    // selection is replaced and cleared, leaving the caret after the new digit.
    txtA->setCursorPosition(2);
    clickButton(w, key(2));
    QCOMPARE(txtA->text(), QStringLiteral("1+23"));
    QCOMPARE(txtA->cursorPosition(), 3);
    txtA->setSelection(0, 1);
    clickButton(w, key(9));
    QCOMPARE(txtA->text(), QStringLiteral("9+23"));
    QCOMPARE(txtA->cursorPosition(), 1);
    QVERIFY(!txtA->hasSelectedText());
}

void TestCalculatorWindow::parenthesesWrapTheSelection() {
    CalculatorWindow w;
    auto* txtA = w.findChild<QLineEdit*>("TxtA");
    QTest::keyClicks(txtA, "12+3");
    // Selection (1, 2) covers 2+ of 12+3, which () wraps; with no selection, the caret at 6 gets
    // an empty pair and ends after it at 8.
    txtA->setSelection(1, 2);
    clickButton(w, key(kParentheses));
    QCOMPARE(txtA->text(), QStringLiteral("1(2+)3"));
    txtA->setCursorPosition(6);
    clickButton(w, key(kParentheses));
    QCOMPARE(txtA->text(), QStringLiteral("1(2+)3()"));
    QCOMPARE(txtA->cursorPosition(), 8);
}

void TestCalculatorWindow::backArrowDeletesStepwise() {
    CalculatorWindow w;
    auto* txtA = w.findChild<QLineEdit*>("TxtA");
    QTest::keyClicks(txtA, "123");
    clickButton(w, key(kBack));  // deletes nothing, selects "3"
    QCOMPARE(txtA->text(), QStringLiteral("123"));
    QCOMPARE(txtA->selectedText(), QStringLiteral("3"));
    clickButton(w, key(kBack));  // deletes "3", selects "2"
    QCOMPARE(txtA->text(), QStringLiteral("12"));
    QCOMPARE(txtA->selectedText(), QStringLiteral("2"));
    // The third press deletes 2 and selects 1; the fourth deletes 1.
    clickButton(w, key(kBack));
    clickButton(w, key(kBack));
    QCOMPARE(txtA->text(), QString());
    clickButton(w, key(kBack));  // at the start: nothing more to select
    QCOMPARE(txtA->text(), QString());
    QVERIFY(!txtA->hasSelectedText());
}

void TestCalculatorWindow::emptyExpressionAndConstants() {
    CalculatorWindow w;
    auto* txtA = w.findChild<QLineEdit*>("TxtA");
    auto* txtB = w.findChild<QLineEdit*>("TxtB");
    // An empty expression counts as 0.
    clickButton(w, key(kEquals));
    QCOMPARE(txtB->text(), QStringLiteral("0"));
    clickButton(w, key(kPercent));
    QCOMPARE(txtB->text(), QStringLiteral("0%"));
    clickButton(w, key(kPi));
    clickButton(w, key(kPi));
    // Each PI press inserts 17 characters; in the joined text the 18th is the second 3 and the
    // 19th the second point, where reading fails.
    QCOMPARE(txtA->text(), QStringLiteral("3.1415926535897933.141592653589793"));
    // Two constants side by side make one number with two points: refused at the second point.
    const QString twoPoints =
        QStringLiteral("错误：数字“3.1415926535897933.141592653589793”写法有误（第 19 个字符）");
    clickButton(w, key(kEquals));
    QCOMPARE(txtB->text(), twoPoints);
    clickButton(w, key(kPercent));
    QCOMPARE(txtB->text(), twoPoints);
    txtA->clear();
    clickButton(w, key(kE));
    QCOMPARE(txtA->text(), QStringLiteral("2.718281828459045"));
}

void TestCalculatorWindow::failuresAreShownNotThrown() {
    CalculatorWindow w;
    auto* txtA = w.findChild<QLineEdit*>("TxtA");
    auto* txtB = w.findChild<QLineEdit*>("TxtB");
    QTest::keyClicks(txtA, "1/(2-2)");
    clickButton(w, key(kEquals));
    QCOMPARE(txtB->text(), QStringLiteral("错误：除数不能为零"));
    clickButton(w, key(kPercent));
    QCOMPARE(txtB->text(), QStringLiteral("错误：除数不能为零"));
    // The product 1E600 cannot be computed, and the result box says so.
    txtA->setText(QStringLiteral("1E300*1E300"));
    clickButton(w, key(kEquals));
    QCOMPARE(txtB->text(), QStringLiteral("错误：无法计算"));
    // What the engine cannot read is named, not turned into a number.
    txtA->setText(QStringLiteral("2^10"));
    clickButton(w, key(kEquals));
    QCOMPARE(txtB->text(), QStringLiteral("错误：无法识别“^”（第 2 个字符）"));
    // A malformed number is named where the user typed it wrong, not read up to its mistake.
    txtA->clear();
    QTest::keyClicks(txtA, "1..2+1");
    QTest::keyClick(txtA, Qt::Key_Return);
    QCOMPARE(txtB->text(), QStringLiteral("错误：数字“1..2”写法有误（第 3 个字符）"));
    txtA->clear();
    // In 1e5e5 the second e, character 4, is where the number goes wrong.
    QTest::keyClicks(txtA, "1e5e5+1");
    clickButton(w, key(kEquals));
    QCOMPARE(txtB->text(), QStringLiteral("错误：数字“1e5e5”写法有误（第 4 个字符）"));
    txtA->clear();
    QTest::keyClicks(txtA, "1e400");
    clickButton(w, key(kEquals));
    QCOMPARE(txtB->text(), QStringLiteral("错误：无法计算"));
    // Full-width brackets, × and ＋ are read like their plain forms and 1,000 as a thousand: 2 ×
    // 1003 = 2006.
    txtA->setText(QStringLiteral("2×（3＋1,000）"));
    clickButton(w, key(kEquals));
    QCOMPARE(txtB->text(), QStringLiteral("2006"));
}

void TestCalculatorWindow::clearEmptiesBothBoxes() {
    CalculatorWindow w;
    QTest::keyClicks(w.findChild<QLineEdit*>("TxtA"), "6*7");
    clickButton(w, key(kEquals));
    QCOMPARE(w.findChild<QLineEdit*>("TxtB")->text(), QStringLiteral("42"));
    clickButton(w, key(kClear));
    QCOMPARE(w.findChild<QLineEdit*>("TxtA")->text(), QString());
    QCOMPARE(w.findChild<QLineEdit*>("TxtB")->text(), QString());
}

void TestCalculatorWindow::pictureOpensTheCalculatorPage() {
    QList<QUrl> opened;
    // The hook holds a reference to opened, so it is removed with setLinkHook({}) before the
    // checks and before opened goes out of scope.
    setLinkHook([&](const QUrl& url) { opened << url; });
    CalculatorWindow w;
    QTest::mouseClick(w.findChild<QWidget*>("Picture1"), Qt::LeftButton);
    setLinkHook({});
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.front(), linkUrl(xf::LinkId::Calculator));
}

void TestCalculatorWindow::screenshot() {
    CalculatorWindow w;
    QTest::keyClicks(w.findChild<QLineEdit*>("TxtA"), "2(3+4)/5+sum(1+2)");
    clickButton(w, key(kEquals));
    QVERIFY(xf::uitest::hasContent(xf::uitest::screenshot(w, QStringLiteral("FrmCal"))));
}

QTEST_MAIN(TestCalculatorWindow)
#include "TestCalculatorWindow.moc"
