/*
 * Tests FrmMoney, which writes an amount typed in TxtA as Chinese capital numerals in TxtB and
 * reads capitals typed in TxtB back into digits in TxtA. A data-driven test covers units, zeros,
 * signs, separators, full-width digits and rounding, and another covers the size limit, refused
 * through a message box. Others check the LblProblem text for input that is no amount, the copy
 * and clear buttons, the Picture1 link, and opening through WindowRegistry. MessageRecorder
 * captures message boxes, so each test can check that none appeared or inspect the one that did.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QtTest>

#include "support/UiTest.hpp"
#include "ui/common/Links.hpp"
#include "ui/common/Messages.hpp"
#include "ui/common/WindowRegistry.hpp"
#include "ui/tools/FrmMoney.hpp"
#include "ui/tools/MoneyWindows.hpp"

using namespace xf;
using namespace xf::ui;
using namespace xf::uitest;

class TestFrmMoney final : public QObject {
    Q_OBJECT
private slots:
    void convertsAsTheUserTypes_data();
    void convertsAsTheUserTypes();
    void refusesAmountsOfOneYiYi();
    void readsCapitalsBackIntoDigits();
    void copiesAndClears();
    void pictureOpensTheMoneyPage();
    void opensFromTheRegistry();
};

// Each row gives the text typed, the expected TxtB and the expected LblProblem; the problem is
// empty for every valid amount.
void TestFrmMoney::convertsAsTheUserTypes_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("capitals");
    QTest::addColumn<QString>("problem");
    QTest::newRow("jiao") << "1234.5"
                          << "壹仟贰佰叁拾肆圆伍角整"
                          << "";
    // A missing jiao is written as 零 before the fen, and no 整 follows an amount that ends in fen.
    QTest::newRow("fen") << "1.05"
                         << "壹圆零伍分"
                         << "";
    QTest::newRow("yi") << "100000000"
                        << "壹億圆整"
                        << "";
    // The empty places between 億 and 仟 collapse into a single 零.
    QTest::newRow("yi and qian") << "100001000"
                                 << "壹億零壹仟圆整"
                                 << "";
    QTest::newRow("negative") << "-15"
                              << "负拾伍圆整"
                              << "";
    QTest::newRow("sixteen digits") << "1234567890123456"
                                    << "壹仟贰佰叁拾肆萬伍仟陆佰柒拾捌億玖仟零壹拾贰萬叁仟肆佰伍拾陆圆整"
                                    << "";
    QTest::newRow("thousands separator") << "1,234"
                                         << "壹仟贰佰叁拾肆圆整"
                                         << "";
    QTest::newRow("full-width digits") << "１２３"
                                       << "壹佰贰拾叁圆整"
                                       << "";
    // Rounded half up to two places: 0.125 becomes 0.13, written 壹角叁分.
    QTest::newRow("half up") << "0.125"
                             << "壹角叁分"
                             << "";
    // A text that is no amount leaves the capitals of the last amount typed.
    QTest::newRow("with a unit") << "12元"
                                 << "拾贰圆整"
                                 << "不是金额：12元";
    QTest::newRow("not a number") << "abc"
                                  << ""
                                  << "不是金额：abc";
}

void TestFrmMoney::convertsAsTheUserTypes() {
    QFETCH(QString, typed);
    QFETCH(QString, capitals);
    QFETCH(QString, problem);
    MessageRecorder recorder;
    FrmMoney w;
    QCOMPARE(w.windowTitle(), QStringLiteral("财务数字转中文"));
    typeKeyTexts(w.findChild<QLineEdit*>("TxtA"), typed);
    QCOMPARE(w.findChild<QLineEdit*>("TxtB")->text(), capitals);
    QCOMPARE(w.findChild<QLabel*>("LblProblem")->text(), problem);
    // Bad input in these rows is told in LblProblem, never in a message box.
    QVERIFY(recorder.messages().empty());
}

void TestFrmMoney::refusesAmountsOfOneYiYi() {
    MessageRecorder recorder;
    FrmMoney w;
    auto* txtA = w.findChild<QLineEdit*>("TxtA");
    auto* txtB = w.findChild<QLineEdit*>("TxtB");
    // Sixteen digits are accepted up to 10^15; one more 0 makes 10^16, one 亿亿, the first amount
    // refused.
    QTest::keyClicks(txtA, "1000000000000000");  // 10^15: the largest power of ten it writes
    QCOMPARE(txtB->text(), QStringLiteral("壹仟萬億圆整"));
    QVERIFY(recorder.messages().empty());

    QTest::keyClicks(txtA, "0");
    QCOMPARE(recorder.messages().size(), size_t{1});
    const MessageRecord& message = recorder.messages().front();
    QCOMPARE(message.body, QStringLiteral("数目太大，无法换算！请输入一亿亿以下的数字"));
    QCOMPARE(message.title, QStringLiteral("错误提示"));
    QCOMPARE(message.icon, QMessageBox::Information);
    QCOMPARE(message.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // The refusal happens before any writing, so TxtB keeps the capitals of 10^15.
    QCOMPARE(txtB->text(), QStringLiteral("壹仟萬億圆整"));  // refused: the capitals stay as they were

    // Backspace returns to 10^15, and the capitals stay the same without a second message.
    QTest::keyClick(txtA, Qt::Key_Backspace);
    QCOMPARE(txtB->text(), QStringLiteral("壹仟萬億圆整"));
    QCOMPARE(recorder.messages().size(), size_t{1});
}

void TestFrmMoney::readsCapitalsBackIntoDigits() {
    MessageRecorder recorder;
    FrmMoney w;
    auto* txtA = w.findChild<QLineEdit*>("TxtA");
    auto* txtB = w.findChild<QLineEdit*>("TxtB");
    auto* problem = w.findChild<QLabel*>("LblProblem");
    // Typing in TxtB runs the conversion the other way; the digits come out with two decimal
    // places, 1234.50.
    typeKeyTexts(txtB, QStringLiteral("壹仟贰佰叁拾肆圆伍角整"));
    QCOMPARE(txtA->text(), QStringLiteral("1234.50"));
    QCOMPARE(txtB->text(), QStringLiteral("壹仟贰佰叁拾肆圆伍角整"));  // not rewritten from TxtA
    QVERIFY(problem->text().isEmpty());

    // Malformed capitals are told; the digits stay as they were.
    typeKeyTexts(txtB, QStringLiteral("伍"));
    QCOMPARE(txtA->text(), QStringLiteral("1234.50"));
    // The valid capitals are eleven characters, so the added 伍 is character 12.
    QCOMPARE(problem->text(), QStringLiteral("不是大写金额：第 12 个字符“伍”：“整”之后还有文字"));

    // Emptying TxtB empties TxtA and the problem line too, and TxtA then converts forward as
    // before.
    clearByKeyboard(txtB);
    QVERIFY(txtA->text().isEmpty());
    QVERIFY(problem->text().isEmpty());
    typeKeyTexts(txtA, QStringLiteral("20.5"));
    QCOMPARE(txtB->text(), QStringLiteral("贰拾圆伍角整"));
    QVERIFY(recorder.messages().empty());
}

void TestFrmMoney::copiesAndClears() {
    FrmMoney w;
    auto* txtA = w.findChild<QLineEdit*>("TxtA");
    auto* txtB = w.findChild<QLineEdit*>("TxtB");
    QTest::keyClicks(txtA, "20.5");
    // The clipboard is seeded with other text so that the comparison proves Command1 wrote it.
    QGuiApplication::clipboard()->setText(QStringLiteral("旧内容"));
    w.findChild<QPushButton*>("Command1")->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("贰拾圆伍角整"));

    w.findChild<QPushButton*>("Command3")->click();
    QVERIFY(txtA->text().isEmpty());
    QVERIFY(txtB->text().isEmpty());
}

void TestFrmMoney::pictureOpensTheMoneyPage() {
    QList<QUrl> opened;
    // The hook collects each URL the window asks to open instead of opening it; it is reset before
    // the comparison so it does not outlive the captured list.
    setLinkHook([&](const QUrl& url) { opened << url; });
    FrmMoney w;
    QTest::mouseClick(w.findChild<QLabel*>("Picture1"), Qt::LeftButton);
    setLinkHook({});
    QCOMPARE(opened, QList<QUrl>{linkUrl(LinkId::Money)});
}

void TestFrmMoney::opensFromTheRegistry() {
    WindowRegistry& registry = WindowRegistry::instance();
    registerMoneyWindows(registry);
    QWidget* money = registry.open(WindowId::Money);
    QVERIFY(qobject_cast<FrmMoney*>(money));
    QCOMPARE(money->windowModality(), Qt::ApplicationModal);
    // Closing deletes the window later, so find() is retried until it returns nullptr.
    registry.close(WindowId::Money);
    QTRY_VERIFY(registry.find(WindowId::Money) == nullptr);
}

QTEST_MAIN(TestFrmMoney)
#include "TestFrmMoney.moc"
