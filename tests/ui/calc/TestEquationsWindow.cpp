/*
 * Checks the equations window, which solves two linear equations in two unknowns with Command1
 * into Label4 and Label5, and three in three with Command2 into Label7, Label6 and Label8 for x, y
 * and z. Coefficients go in numbered boxes, filled by number through fillNumberedBoxes. Systems
 * with no or infinitely many solutions, and a box that is not a number, are reported in messages
 * that MessageRecorder collects, leaving the labels as they were.
 */
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "support/UiTest.hpp"
#include "ui/calc/EquationsWindow.hpp"
#include "ui/common/Messages.hpp"

using namespace xf::ui;
using namespace xf::uitest;

namespace {

// x + y = 3, x − y = 1: x = 2, y = 1.
void fillTwoUnknownsSample(EquationsWindow& w) {
    // Boxes 1, 3 and 5 are the first row's x, y and constant; boxes 2, 4 and 6 the second row's.
    fillNumberedBoxes(w, {{1, "1"}, {3, "1"}, {5, "3"}, {2, "1"}, {4, "-1"}, {6, "1"}});
}

// x + y + z = 6, x − y + z = 2, 2x + y − z = 1: x = 1, y = 2, z = 3.
void fillThreeUnknownsSample(EquationsWindow& w) {
    // Row one is boxes 8, 9, 11, 13; row two 7, 10, 12, 14; row three 15, 16, 17, 18, each as x,
    // y, z and constant.
    fillNumberedBoxes(w, {{8, "1"},
                          {9, "1"},
                          {11, "1"},
                          {13, "6"},
                          {7, "1"},
                          {10, "-1"},
                          {12, "1"},
                          {14, "2"},
                          {15, "2"},
                          {16, "1"},
                          {17, "-1"},
                          {18, "1"}});
}

}  // namespace

class TestEquationsWindow final : public QObject {
    Q_OBJECT
private slots:
    void solvesTwoUnknowns();
    void reportsTheSpecialCasesOfTwoUnknowns();
    void solvesThreeUnknowns();
    void reportsTheSpecialCasesOfThreeUnknowns();
    void judgesByRankAndNamesABoxThatIsNotANumber();
    void screenshot();
};

void TestEquationsWindow::solvesTwoUnknowns() {
    EquationsWindow w;
    QCOMPARE(w.windowTitle(), QStringLiteral("解方程组"));
    fillTwoUnknownsSample(w);
    clickButton(w, "Command1");
    QCOMPARE(labelText(w, "Label4"), QStringLiteral("2"));
    QCOMPARE(labelText(w, "Label5"), QStringLiteral("1"));
    // 3x = 1, y = 1, computed with Enter in a box
    fillNumberedBoxes(w, {{1, "3"}, {3, "0"}, {5, "1"}, {2, "0"}, {4, "1"}, {6, "1"}});
    // 3x + 0y = 1 and 0x + y = 1; Return in box 6 solves as Command1 does, and x = 1/3 is shown to
    // seven decimals.
    QTest::keyClick(w.findChild<QLineEdit*>("Text6"), Qt::Key_Return);
    QCOMPARE(labelText(w, "Label4"), QStringLiteral("0.3333333"));
    QCOMPARE(labelText(w, "Label5"), QStringLiteral("1"));
}

void TestEquationsWindow::reportsTheSpecialCasesOfTwoUnknowns() {
    MessageRecorder recorder;
    EquationsWindow w;
    fillTwoUnknownsSample(w);
    clickButton(w, "Command1");
    // x + y = 1 and 2x + 2y = 2 are one line, so infinitely many solutions; changing box 6 to 3
    // makes the lines parallel, so none.
    fillNumberedBoxes(w, {{1, "1"}, {3, "1"}, {5, "1"}, {2, "2"}, {4, "2"}, {6, "2"}});
    clickButton(w, "Command1");
    fillNumberedBoxes(w, {{6, "3"}});
    clickButton(w, "Command1");
    QCOMPARE(recorder.messages().size(), size_t(2));
    QCOMPARE(recorder.messages()[0].body, QStringLiteral("该方程组有无数组解"));
    QCOMPARE(recorder.messages()[0].title, QStringLiteral("特殊结果"));
    QCOMPARE(recorder.messages()[0].icon, QMessageBox::Information);
    QCOMPARE(recorder.messages()[1].body, QStringLiteral("该方程组无解"));
    QCOMPARE(recorder.messages()[1].title, QStringLiteral("特殊结果"));
    // The labels keep the last solution.
    QCOMPARE(labelText(w, "Label4"), QStringLiteral("2"));
    QCOMPARE(labelText(w, "Label5"), QStringLiteral("1"));
}

void TestEquationsWindow::solvesThreeUnknowns() {
    EquationsWindow w;
    fillThreeUnknownsSample(w);
    clickButton(w, "Command2");
    QCOMPARE(labelText(w, "Label7"), QStringLiteral("1"));
    QCOMPARE(labelText(w, "Label6"), QStringLiteral("2"));
    QCOMPARE(labelText(w, "Label8"), QStringLiteral("3"));
}

void TestEquationsWindow::reportsTheSpecialCasesOfThreeUnknowns() {
    MessageRecorder recorder;
    EquationsWindow w;
    clickButton(w, "Command2");  // all empty
    // No z: D = Dx = Dy = 0 but Dz ≠ 0.
    fillNumberedBoxes(w, {{8, "1"}, {7, "0"}, {10, "1"}, {18, "1"}});
    clickButton(w, "Command2");
    // With all boxes empty there are infinitely many solutions; in the second system row three
    // reads 0 = 1, so there are none.
    QCOMPARE(recorder.messages().size(), size_t(2));
    QCOMPARE(recorder.messages()[0].body, QStringLiteral("该方程组有无数组解"));
    QCOMPARE(recorder.messages()[1].body, QStringLiteral("该方程组无解"));
    QCOMPARE(recorder.messages()[1].title, QStringLiteral("特殊结果"));
    QCOMPARE(labelText(w, "Label7"), QString());
}

void TestEquationsWindow::judgesByRankAndNamesABoxThatIsNotANumber() {
    MessageRecorder recorder;
    EquationsWindow w;
    // x + y + z = 1, 2 and 3 at once.
    fillNumberedBoxes(w, {{8, "1"},
                          {9, "1"},
                          {11, "1"},
                          {13, "1"},
                          {7, "1"},
                          {10, "1"},
                          {12, "1"},
                          {14, "2"},
                          {15, "1"},
                          {16, "1"},
                          {17, "1"},
                          {18, "3"}});
    // Every row has coefficients 1, 1, 1, so all four determinants are zero, yet the constants 1,
    // 2 and 3 disagree; only comparing ranks tells this apart from infinitely many solutions.
    clickButton(w, "Command2");
    // "abc" for y in the first row of the two-unknown system.
    fillNumberedBoxes(w, {{1, "1"}, {3, "abc"}, {5, "3"}, {2, "1"}, {4, "-1"}, {6, "1"}});
    clickButton(w, "Command1");
    QCOMPARE(recorder.messages().size(), size_t(2));
    QCOMPARE(recorder.messages()[0].body, QStringLiteral("该方程组无解"));
    QCOMPARE(recorder.messages()[1].body, QStringLiteral("第 1 行 y 的系数不是数字：abc"));
    QCOMPARE(recorder.messages()[1].title, QStringLiteral("解方程组"));
    QCOMPARE(recorder.messages()[1].icon, QMessageBox::Warning);
    // Label4 was never filled in this window, and the refused system leaves it empty.
    QCOMPARE(labelText(w, "Label4"), QString());
}

void TestEquationsWindow::screenshot() {
    EquationsWindow w;
    fillTwoUnknownsSample(w);
    clickButton(w, "Command1");
    fillThreeUnknownsSample(w);
    clickButton(w, "Command2");
    QVERIFY(xf::uitest::hasContent(xf::uitest::screenshot(w, QStringLiteral("FrmFC"))));
}

QTEST_MAIN(TestEquationsWindow)
#include "TestEquationsWindow.moc"
