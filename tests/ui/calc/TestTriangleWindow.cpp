/*
 * Checks the triangle area window, which holds five calculators in the group boxes Frame1_0 to
 * Frame1_4. Each calculator reads some of the numbered boxes Text1 to Text17 and writes its area
 * to its own label when its button, Command1 to Command5, is clicked. fillNumberedBoxes and
 * clickButton drive the inputs, and a MessageRecorder collects the message boxes that unusable
 * data raises.
 */
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QUrl>
#include <QtTest>

#include "support/UiTest.hpp"
#include "ui/calc/TriangleWindow.hpp"
#include "ui/common/Links.hpp"
#include "ui/common/Messages.hpp"

using namespace xf::ui;
using namespace xf::uitest;

class TestTriangleWindow final : public QObject {
    Q_OBJECT
private slots:
    void hasTheFiveCalculators();
    void computesEachArea();
    void reportsDataThatGiveNoArea();
    void reportsEmptyAndNonNumericBoxesEverywhere();
    void pictureOpensTheTrianglePage();
    void screenshot();
};

void TestTriangleWindow::hasTheFiveCalculators() {
    TriangleWindow w;
    QCOMPARE(w.windowTitle(), QStringLiteral("计算三角形面积"));
    // Captions follow the frame numbering, so Frame1_2 carries the caption numbered 4 and Frame1_3
    // the one numbered 3.
    const QStringList captions = {"1.已知三角形三边求面积", "2.已知三角形两边一夹角求面积",
                                  "4.已知三角形一边和对应高求面积", "3.已知三角形两边的向量求面积",
                                  "5.已知三角形两角一夹边求面积"};
    for (int i = 0; i < 5; ++i) {
        auto* frame = w.findChild<QGroupBox*>(QStringLiteral("Frame1_%1").arg(i));
        QVERIFY(frame);
        QCOMPARE(frame->title(), captions[i]);
    }
    for (int i = 1; i <= 17; ++i) QVERIFY(w.findChild<QLineEdit*>(QStringLiteral("Text%1").arg(i)));
    QStringList letters;
    for (int i = 0; i < 9; ++i) letters << labelText(w, qPrintable(QStringLiteral("Label1_%1").arg(i)));
    QCOMPARE(letters, QStringList({"A", "B", "C", "a", "b", "c", "h", "θ", "α"}));
}

void TestTriangleWindow::computesEachArea() {
    TriangleWindow w;
    // Heron's formula on 3, 4, 5: s = 6, and the area is √(6 × 3 × 2 × 1) = 6.
    fillNumberedBoxes(w, {{1, "3"}, {2, "4"}, {3, "5"}});
    clickButton(w, "Command1");
    QCOMPARE(labelText(w, "Label4"), QStringLiteral("6"));

    fillNumberedBoxes(w, {{6, "2"}, {5, "2"}, {4, "90"}});
    clickButton(w, "Command2");
    // Sides 2 and 2 with a 90° angle between them give ½ × 2 × 2 × sin 90° = 2. The result is
    // compared within a tolerance because a sine of a converted angle is inexact.
    QVERIFY(qAbs(labelText(w, "Label5").toDouble() - 2.0) < 1e-6);

    fillNumberedBoxes(w, {{7, "3"}, {8, "4"}});
    clickButton(w, "Command3");
    // Base 3 and height 4 give ½ × 3 × 4 = 6.
    QCOMPARE(labelText(w, "Label7"), QStringLiteral("6"));

    // Vectors (1,0,0) and (0,1,0) have a cross product of length 1, so half of it is 0.5. The
    // vectors (1,2,3) and (2,4,6) are parallel and give 0.
    fillNumberedBoxes(w, {{9, "1"}, {10, "0"}, {11, "0"}, {12, "0"}, {13, "1"}, {14, "0"}});
    clickButton(w, "Command4");
    QCOMPARE(labelText(w, "Label9"), QStringLiteral("0.5"));
    fillNumberedBoxes(w, {{9, "1"}, {10, "2"}, {11, "3"}, {12, "2"}, {13, "4"}, {14, "6"}});
    clickButton(w, "Command4");
    QCOMPARE(labelText(w, "Label9"), QStringLiteral("0"));

    // Two 60° angles beside a side of 2 make an equilateral triangle of area √3 ≈ 1.7320508.
    fillNumberedBoxes(w, {{17, "60"}, {16, "2"}, {15, "60"}});
    clickButton(w, "Command5");
    QVERIFY(qAbs(labelText(w, "Label11").toDouble() - 1.7320508) < 1e-6);

    // Sides of 1E10 are a triangle, not "数据错误".
    MessageRecorder recorder;
    fillNumberedBoxes(w, {{1, "3E10"}, {2, "4E10"}, {3, "5E10"}});
    clickButton(w, "Command1");
    // Heron's formula on sides of order 1E10 yields 6 × 10^20, which is shown in exponent form.
    QCOMPARE(labelText(w, "Label4"), QStringLiteral("6E+20"));
    QVERIFY(recorder.messages().empty());
}

void TestTriangleWindow::reportsDataThatGiveNoArea() {
    MessageRecorder recorder;
    TriangleWindow w;
    fillNumberedBoxes(w, {{1, "3"}, {2, "4"}, {3, "5"}});
    clickButton(w, "Command1");
    // Sides 1, 1, 5 break the triangle inequality, and 0, 0, 0 encloses no area. Angles summing to
    // 180° leave no third vertex. That makes three messages, one for each refused click.
    fillNumberedBoxes(w, {{1, "1"}, {2, "1"}, {3, "5"}});
    clickButton(w, "Command1");
    fillNumberedBoxes(w, {{1, "0"}, {2, "0"}, {3, "0"}});
    clickButton(w, "Command1");
    fillNumberedBoxes(w, {{17, "90"}, {16, "2"}, {15, "90"}});  // α + θ = 180
    clickButton(w, "Command5");
    QCOMPARE(recorder.messages().size(), size_t(3));
    for (const auto& message : recorder.messages()) {
        QCOMPARE(message.body, QStringLiteral("数据错误"));
        QCOMPARE(message.title, QStringLiteral("提示"));
        QCOMPARE(message.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }
    // A refused computation leaves its label as it was: 6 from the first click here, and empty for
    // Command5, which never succeeded.
    QCOMPARE(labelText(w, "Label4"), QStringLiteral("6"));  // kept
    QCOMPARE(labelText(w, "Label11"), QString());
}

void TestTriangleWindow::reportsEmptyAndNonNumericBoxesEverywhere() {
    MessageRecorder recorder;
    TriangleWindow w;
    fillNumberedBoxes(w, {{7, "3"}, {8, "4"}});
    clickButton(w, "Command3");
    fillNumberedBoxes(w, {{8, "x"}});
    // Each of the five calculators has an empty or non-numeric box, so each click raises exactly
    // one message, and Command3's earlier 6 survives its refused rerun.
    for (int command = 1; command <= 5; ++command) clickButton(w, QStringLiteral("Command%1").arg(command));
    QCOMPARE(recorder.messages().size(), size_t(5));
    QCOMPARE(labelText(w, "Label7"), QStringLiteral("6"));
}

void TestTriangleWindow::pictureOpensTheTrianglePage() {
    QList<QUrl> opened;
    setLinkHook([&](const QUrl& url) { opened << url; });
    TriangleWindow w;
    QTest::mouseClick(w.findChild<QWidget*>("Picture1"), Qt::LeftButton);
    setLinkHook({});
    QCOMPARE(opened, QList<QUrl>({linkUrl(xf::LinkId::Triangle)}));
}

void TestTriangleWindow::screenshot() {
    TriangleWindow w;
    fillNumberedBoxes(w, {{1, "3"},
                          {2, "4"},
                          {3, "5"},
                          {6, "2"},
                          {5, "2"},
                          {4, "30"},
                          {7, "3"},
                          {8, "4"},
                          {9, "1"},
                          {10, "0"},
                          {11, "0"},
                          {12, "0"},
                          {13, "1"},
                          {14, "0"},
                          {17, "60"},
                          {16, "2"},
                          {15, "60"}});
    for (int command = 1; command <= 5; ++command) clickButton(w, QStringLiteral("Command%1").arg(command));
    QVERIFY(xf::uitest::hasContent(xf::uitest::screenshot(w, QStringLiteral("FrmSJX"))));
}

QTEST_MAIN(TestTriangleWindow)
#include "TestTriangleWindow.moc"
