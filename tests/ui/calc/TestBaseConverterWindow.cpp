/*
 * Drives the base converter with real mouse clicks and key presses through Converter, which keeps
 * the window shown and active. The four boxes hold one number in decimal, binary, octal and
 * hexadecimal; clicking or tabbing into a box checks its radio button and makes it the source, and
 * only edits to the source are converted into the other three. A box that cannot show the number
 * is emptied and given the reason as placeholder and tooltip, while a key outside the source's
 * base is refused and reported in a message that MessageRecorder collects.
 */
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

#include "support/UiTest.hpp"
#include "ui/calc/BaseConverterWindow.hpp"
#include "ui/common/Messages.hpp"

using namespace xf::ui;

namespace {

// The window as a user meets it: shown and active, so that clicks move the focus.
struct Converter {
    BaseConverterWindow window;
    QLineEdit* box(const char* name) { return window.findChild<QLineEdit*>(name); }
    QRadioButton* option(const char* name) { return window.findChild<QRadioButton*>(name); }
    // Waits until the window is active, since clicks into a box only move the focus, and so the
    // source, in an active window.
    Converter() {
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    // Clicks into a box (it gets the focus) and types.
    void typeInto(const char* name, const QString& text) {
        QLineEdit* target = box(name);
        // Clicking first matters because focus decides the source and edits to a box that is not
        // the source are not converted; the QTRY waits for the focus to arrive before any key is
        // sent.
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
    void aDigitOutsideTheBoxsBaseIsRefused_data();
    void aDigitOutsideTheBoxsBaseIsRefused();
    void aPastedForeignDigitIsRefusedWhole();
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
    // The click leaves the caret after 377, so the box reads octal 3770: 3·512 + 7·64 + 7·8 =
    // 2040, binary 11111111000, hexadecimal 7F8. The hexadecimal box, no longer the source, is
    // rewritten in upper case.
    c.typeInto("TxtC", "0");  // octal 3770
    QCOMPARE(c.texts(), QStringList({"2040", "11111111000", "3770", "7F8"}));
}

void TestBaseConverterWindow::fractionsRoundHalfToEven() {
    Converter c;
    c.typeInto("TxtA", "12.5");
    QCOMPARE(c.box("TxtB")->text(), QStringLiteral("1100"));
    // TxtA already has the focus, so plain key clicks suffice; 12.5 rounds to the even 12 (1100)
    // and 13.5 to the even 14 (1110).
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
    // 2147483648 is 2³¹, one above the largest signed 32-bit value, so the other boxes are emptied
    // with the out-of-range reason.
    QTest::keyClicks(c.box("TxtA"), "2147483648");
    QCOMPARE(c.texts(), QStringList({"2147483648", "", "", ""}));
    QVERIFY(c.box("TxtB")->placeholderText().contains(QStringLiteral("超出 32 位整数的范围")));

    // Typing nothing only clicks TxtD to make it the source.
    c.typeInto("TxtD", "");
    c.box("TxtD")->selectAll();
    QTest::keyClicks(c.box("TxtD"), "FFFFFFF");
    QCOMPARE(c.texts(), QStringList({"268435455", "1111111111111111111111111111", "1777777777", "FFFFFFF"}));
    QVERIFY(c.box("TxtB")->placeholderText().isEmpty());
    QCOMPARE(c.box("TxtB")->toolTip(), QStringLiteral("二进制数，例如 11111111"));
    // FFFFFFFF is 4294967295, beyond the signed range the decimal box shows, yet all 32 bits still
    // fit the binary, octal and hexadecimal boxes.
    QTest::keyClicks(c.box("TxtD"), "F");  // FFFFFFFF is too big for the decimal box only
    QCOMPARE(c.texts(), QStringList({"", "11111111111111111111111111111111", "37777777777", "FFFFFFFF"}));
    QVERIFY(c.box("TxtA")->placeholderText().contains(QStringLiteral("超出 32 位整数的范围")));
}

void TestBaseConverterWindow::clearingBinaryGivesZero() {
    Converter c;
    c.typeInto("TxtA", "5");
    c.typeInto("TxtB", "");
    // Deleting everything leaves the binary source empty, which the decimal box shows as 0 while
    // octal and hexadecimal stay empty.
    c.box("TxtB")->selectAll();
    QTest::keyClick(c.box("TxtB"), Qt::Key_Delete);
    QCOMPARE(c.texts(), QStringList({"0", "", "", ""}));
}

void TestBaseConverterWindow::aDigitOutsideTheBoxsBaseIsRefused_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stray");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("2 in binary") << "TxtB"
                                 << "1"
                                 << "2"
                                 << "二进制数里不能有“2”：二进制只用数字 0 和 1。"
                                 << QStringList({"1", "1", "1", "1"});
    // The boxes column holds all four texts, checked after typing and again after the refused key:
    // octal 17 is 15, 1111 and F.
    QTest::newRow("8 in octal") << "TxtC"
                                << "17"
                                << "8"
                                << "八进制数里不能有“8”：八进制只用数字 0 到 7。"
                                << QStringList({"15", "1111", "17", "F"});
    QTest::newRow("g in hexadecimal")
        << "TxtD"
        << "1f"
        << "g"
        << "十六进制数里不能有“g”：十六进制只用数字 0 到 9 和字母 A 到 F（大小写均可）。"
        << QStringList({"31", "11111", "37", "1f"});
    // A full-width comma is refused like any other character outside octal.
    QTest::newRow("，in octal") << "TxtC"
                                << "7"
                                << "，"
                                << "八进制数里不能有“，”：八进制只用数字 0 到 7。"
                                << QStringList({"7", "111", "7", "7"});
}

// The box refuses the key with a message naming it and the base; all four boxes keep the number
// they showed, and typing goes on where it was.
void TestBaseConverterWindow::aDigitOutsideTheBoxsBaseIsRefused() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, stray);
    QFETCH(QString, message);
    QFETCH(QStringList, boxes);
    Converter c;
    xf::ui::MessageRecorder messages;
    c.typeInto(box.toLatin1().constData(), typed);
    QCOMPARE(c.texts(), boxes);
    xf::uitest::typeKeyTexts(c.box(box.toLatin1().constData()), stray);
    QCOMPARE(c.texts(), boxes);
    QCOMPARE(messages.messages().size(), size_t{1});
    QCOMPARE(messages.messages()[0].body, message);
    QCOMPARE(messages.messages()[0].title, QStringLiteral("数学进制转换"));
    QCOMPARE(messages.messages()[0].icon, QMessageBox::Warning);
    // The refused key left text and caret alone, so the next digit lands right after typed, and no
    // second message appears.
    QTest::keyClicks(c.box(box.toLatin1().constData()), "1");
    QCOMPARE(c.box(box.toLatin1().constData())->text(), typed + "1");
    QCOMPARE(messages.messages().size(), size_t{1});
}

// A paste into the middle of the binary box that brings a 2 is refused whole; the cursor stays put.
void TestBaseConverterWindow::aPastedForeignDigitIsRefusedWhole() {
    Converter c;
    xf::ui::MessageRecorder messages;
    c.typeInto("TxtA", "12");
    QCOMPARE(c.texts(), QStringList({"12", "1100", "14", "C"}));
    c.typeInto("TxtB", "");
    QLineEdit* binary = c.box("TxtB");
    // The caret sits between 11 and 00 of 1100; inserting 121 there would make 1112100, so the
    // whole insertion is refused. The later 1 at the same caret gives 11100 = 28, octal 34,
    // hexadecimal 1C.
    binary->setCursorPosition(2);
    binary->insert(QStringLiteral("121"));  // as a paste arrives
    QCOMPARE(c.texts(), QStringList({"12", "1100", "14", "C"}));
    QCOMPARE(binary->cursorPosition(), 2);
    QCOMPARE(messages.messages().size(), size_t{1});
    QVERIFY(messages.messages()[0].body.contains(QStringLiteral("“2”")));
    QTest::keyClicks(binary, "1");
    QCOMPARE(c.texts(), QStringList({"28", "11100", "34", "1C"}));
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
