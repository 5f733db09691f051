#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

#include "support/UiTest.hpp"
#include "ui/calc/BaseConverterWindow.hpp"

using namespace xf::ui;

namespace {

// The window as a user meets it: shown and active, so that clicks move the focus.
struct Converter {
    BaseConverterWindow window;
    QLineEdit* box(const char* name) { return window.findChild<QLineEdit*>(name); }
    QRadioButton* option(const char* name) { return window.findChild<QRadioButton*>(name); }
    Converter() {
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    // Clicks into a box (it gets the focus) and types.
    void typeInto(const char* name, const QString& text) {
        QLineEdit* target = box(name);
        QTest::mouseClick(target, Qt::LeftButton);
        QTRY_VERIFY(target->hasFocus());
        QTest::keyClicks(target, text);
    }
    QStringList texts() {
        return {box("TxtA")->text(), box("TxtB")->text(), box("TxtC")->text(), box("TxtD")->text()};
    }
};

}  // namespace

class TestBaseConverterWindow final : public QObject {
    Q_OBJECT
private slots:
    void decimalFillsTheOtherThree();
    void hexadecimalAcceptsLowerCase();
    void fractionsRoundHalfToEven();
    void boxesWithoutAFormAreEmptiedWithTheReason();
    void clearingBinaryGivesZero();
    void focusChoosesTheSourceAndNothingElse();
    void screenshot();
};

void TestBaseConverterWindow::decimalFillsTheOtherThree() {
    Converter c;
    QCOMPARE(c.window.windowTitle(), QStringLiteral("数学进制转换"));
    c.typeInto("TxtA", "255");
    QVERIFY(c.option("OA")->isChecked());
    QCOMPARE(c.texts(), QStringList({"255", "11111111", "377", "FF"}));
}

void TestBaseConverterWindow::hexadecimalAcceptsLowerCase() {
    Converter c;
    c.typeInto("TxtD", "ff");
    QVERIFY(c.option("OD")->isChecked());
    QCOMPARE(c.texts(), QStringList({"255", "11111111", "377", "ff"}));
    c.typeInto("TxtC", "0");  // octal 3770
    QCOMPARE(c.texts(), QStringList({"2040", "11111111000", "3770", "7F8"}));
}

void TestBaseConverterWindow::fractionsRoundHalfToEven() {
    Converter c;
    c.typeInto("TxtA", "12.5");
    QCOMPARE(c.box("TxtB")->text(), QStringLiteral("1100"));
    c.box("TxtA")->clear();
    QTest::keyClicks(c.box("TxtA"), "13.5");
    QCOMPARE(c.box("TxtB")->text(), QStringLiteral("1110"));
}

// A box never keeps an old value beside a new source: it is emptied, and its placeholder and
// tooltip say why.
void TestBaseConverterWindow::boxesWithoutAFormAreEmptiedWithTheReason() {
    Converter c;
    c.typeInto("TxtA", "10");
    QTest::keyClicks(c.box("TxtA"), "x");  // "10x" is no number
    QCOMPARE(c.texts(), QStringList({"10x", "", "", ""}));
    for (const char* name : {"TxtB", "TxtC", "TxtD"}) {
        QCOMPARE(c.box(name)->placeholderText(), QStringLiteral("无法换算：十进制框里不是数字"));
        QCOMPARE(c.box(name)->toolTip(), QStringLiteral("无法换算：十进制框里不是数字"));
    }
    c.box("TxtA")->selectAll();
    QTest::keyClicks(c.box("TxtA"), "2147483648");
    QCOMPARE(c.texts(), QStringList({"2147483648", "", "", ""}));
    QVERIFY(c.box("TxtB")->placeholderText().contains(QStringLiteral("超出 32 位整数的范围")));

    c.typeInto("TxtD", "");
    c.box("TxtD")->selectAll();
    QTest::keyClicks(c.box("TxtD"), "FFFFFFF");
    QCOMPARE(c.texts(), QStringList({"268435455", "1111111111111111111111111111", "1777777777", "FFFFFFF"}));
    QVERIFY(c.box("TxtB")->placeholderText().isEmpty());
    QCOMPARE(c.box("TxtB")->toolTip(), QStringLiteral("二进制数，例如 11111111"));
    QTest::keyClicks(c.box("TxtD"), "F");  // FFFFFFFF is too big for the decimal box only
    QCOMPARE(c.texts(), QStringList({"", "11111111111111111111111111111111", "37777777777", "FFFFFFFF"}));
    QVERIFY(c.box("TxtA")->placeholderText().contains(QStringLiteral("超出 32 位整数的范围")));
}

void TestBaseConverterWindow::clearingBinaryGivesZero() {
    Converter c;
    c.typeInto("TxtA", "5");
    c.typeInto("TxtB", "");
    c.box("TxtB")->selectAll();
    QTest::keyClick(c.box("TxtB"), Qt::Key_Delete);
    QCOMPARE(c.texts(), QStringList({"0", "", "", ""}));
}

void TestBaseConverterWindow::focusChoosesTheSourceAndNothingElse() {
    Converter c;
    c.typeInto("TxtA", "8");
    QCOMPARE(c.texts(), QStringList({"8", "1000", "10", "8"}));
    // Clicking into another box makes it the source but changes nothing.
    QTest::mouseClick(c.box("TxtC"), Qt::LeftButton);
    QTRY_VERIFY(c.option("OC")->isChecked());
    QVERIFY(!c.option("OA")->isChecked());
    QCOMPARE(c.texts(), QStringList({"8", "1000", "10", "8"}));
    // Tab moves the source along too.
    QTest::keyClick(c.box("TxtC"), Qt::Key_Tab);
    QTRY_VERIFY(c.option("OD")->isChecked());
    // A change made while another box is the source is not converted.
    c.box("TxtB")->setText(QStringLiteral("1"));
    QCOMPARE(c.texts(), QStringList({"8", "1", "10", "8"}));
}

void TestBaseConverterWindow::screenshot() {
    Converter c;
    c.typeInto("TxtA", "2026");
    QVERIFY(xf::uitest::hasContent(xf::uitest::screenshot(c.window, QStringLiteral("FrmJinZhi"))));
}

QTEST_MAIN(TestBaseConverterWindow)
#include "TestBaseConverterWindow.moc"
