/*
 * Drives IdCardWindow through its named child widgets (TxtA input, TxtB result, Command1 convert,
 * BtnMain back) with simulated typing and clicks, then checks field texts and the message boxes a
 * MessageRecorder logs. Each test makes its own recorder and window, so the message counts start
 * from zero. The last test opens the window through WindowRegistry instead of building it
 * directly.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "ui/common/Messages.hpp"
#include "ui/common/WindowRegistry.hpp"
#include "ui/tools/IdCardWindow.hpp"
#include "ui/tools/MoneyWindows.hpp"

using namespace xf;
using namespace xf::ui;

namespace {

// Length warning body expected from typing, pasting and converting alike.
const QString kLengthMessage = QStringLiteral("身份证位数应该为15位数字。");
// Title every warning box is expected to carry.
const QString kTitle = QStringLiteral("中国星帆在线");

}  // namespace

class TestIdCardWindow final : public QObject {
    Q_OBJECT
private slots:
    void upgradesFifteenDigits_data();
    void upgradesFifteenDigits();
    void sixteenthCharacterIsRefusedAndCut();
    void convertWithAWrongLengthLeavesTheResult();
    void convertRefusesNonDigits();
    void backToMainCloses();
};

void TestIdCardWindow::upgradesFifteenDigits_data() {
    QTest::addColumn<QString>("old");
    QTest::addColumn<QString>("upgraded");
    // Each row pairs a 15-digit number with its 18-digit form: "19" goes in before the two-digit
    // year (80 becomes 1980) and a check character is appended, which can be X as in the last row.
    QTest::newRow("remainder 5") << "123456800101001"
                                 << "123456198001010017";
    QTest::newRow("remainder 10") << "654321991231002"
                                  << "654321199912310022";
    QTest::newRow("remainder 2") << "110105491231002"
                                 << "11010519491231002X";
}

void TestIdCardWindow::upgradesFifteenDigits() {
    QFETCH(QString, old);
    QFETCH(QString, upgraded);
    MessageRecorder recorder;
    IdCardWindow w;
    QCOMPARE(w.windowTitle(), QStringLiteral("身份证15位转18位"));
    QTest::keyClicks(w.findChild<QLineEdit*>("TxtA"), old);
    w.findChild<QPushButton*>("Command1")->click();
    QCOMPARE(w.findChild<QLineEdit*>("TxtB")->text(), upgraded);
    // A valid conversion must raise no message at all.
    QVERIFY(recorder.messages().empty());
}

void TestIdCardWindow::sixteenthCharacterIsRefusedAndCut() {
    MessageRecorder recorder;
    // Preset answer for the box the sixteenth character raises; the text is cut back whichever
    // button is chosen.
    recorder.answerNext(QMessageBox::Cancel);  // either answer does the same
    IdCardWindow w;
    auto* txtA = w.findChild<QLineEdit*>("TxtA");
    QTest::keyClicks(txtA, "123456800101001");
    QVERIFY(recorder.messages().empty());
    // The sixteenth keystroke must raise exactly one warning with Ok and Cancel buttons and leave
    // the first 15 digits.
    QTest::keyClicks(txtA, "9");
    QCOMPARE(recorder.messages().size(), size_t{1});
    QCOMPARE(recorder.messages()[0].body, kLengthMessage);
    QCOMPARE(recorder.messages()[0].title, kTitle);
    QCOMPARE(recorder.messages()[0].buttons, QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(txtA->text(), QStringLiteral("123456800101001"));

    // A pasted text that is too long is cut the same way.
    txtA->setText(QStringLiteral("65432199123100234"));
    // setText goes through the same check: a second warning, and only the first 15 characters are
    // kept.
    QCOMPARE(recorder.messages().size(), size_t{2});
    QCOMPARE(txtA->text(), QStringLiteral("654321991231002"));
}

void TestIdCardWindow::convertWithAWrongLengthLeavesTheResult() {
    MessageRecorder recorder;
    IdCardWindow w;
    auto* txtA = w.findChild<QLineEdit*>("TxtA");
    auto* txtB = w.findChild<QLineEdit*>("TxtB");
    auto* convert = w.findChild<QPushButton*>("Command1");
    QTest::keyClicks(txtA, "123456800101001");
    convert->click();
    QCOMPARE(txtB->text(), QStringLiteral("123456198001010017"));

    // Backspace leaves 14 digits, so converting must warn and keep the earlier result in TxtB.
    QTest::keyClick(txtA, Qt::Key_Backspace);
    convert->click();
    QCOMPARE(recorder.messages().size(), size_t{1});
    QCOMPARE(recorder.messages()[0].body, kLengthMessage);
    QCOMPARE(recorder.messages()[0].title, kTitle);
    QCOMPARE(txtB->text(), QStringLiteral("123456198001010017"));
}

void TestIdCardWindow::convertRefusesNonDigits() {
    MessageRecorder recorder;
    IdCardWindow w;
    auto* txtB = w.findChild<QLineEdit*>("TxtB");
    // Seeded text shows that a refused conversion does not overwrite TxtB.
    txtB->setText(QStringLiteral("上次的结果"));
    // Fifteen characters, so the length check passes and only the digit check fails on the final
    // A.
    QTest::keyClicks(w.findChild<QLineEdit*>("TxtA"), "12345680010100A");
    w.findChild<QPushButton*>("Command1")->click();
    QCOMPARE(recorder.messages().size(), size_t{1});
    QCOMPARE(recorder.messages()[0].body, QStringLiteral("身份证号码只能包含数字。"));
    QCOMPARE(recorder.messages()[0].title, kTitle);
    QCOMPARE(txtB->text(), QStringLiteral("上次的结果"));
}

void TestIdCardWindow::backToMainCloses() {
    WindowRegistry& registry = WindowRegistry::instance();
    // Registers the factories registry.open needs to build an IdCard window.
    registerMoneyWindows(registry);
    QWidget* window = registry.open(WindowId::IdCard);
    QVERIFY(qobject_cast<IdCardWindow*>(window));
    QVERIFY(window->isVisible());
    window->findChild<QPushButton*>("BtnMain")->click();
    // Polls, since the registry entry need not be gone by the time click() returns.
    QTRY_VERIFY(registry.find(WindowId::IdCard) == nullptr);
}

QTEST_MAIN(TestIdCardWindow)
#include "TestIdCardWindow.moc"
