/*
 * Checks FrmQWM, which lists typed Chinese characters in TxtB with their four-digit area codes and
 * looks a character up into TxtD from digits typed in TxtC. The options Opt_0, Opt_1 and Opt_2
 * choose a line break, a full-width comma or an ideographic space after each entry, and a change
 * of option relists the current input. Each test builds a fresh window and types through
 * typeKeyTexts; the back-to-main test installs a FakeMainInput for the window's lifetime and reads
 * what BtnMain appended.
 */
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "support/UiTest.hpp"
#include "ui/chinese/FrmQWM.hpp"
#include "ui/common/MainInput.hpp"
#include "ui/common/QtText.hpp"

using namespace xf;
using namespace xf::ui;
using namespace xf::uitest;

class TestFrmQWM final : public QObject {
    Q_OBJECT
private slots:
    void typingListsCodesWithIdeographicSpaces();
    void lineBreakAndCommaOptionsRelist();
    void asciiIsSkipped();
    void reverseLookupFollowsEachKeystroke();
    void referenceTextIsThere();
    void backToMainAppendsAndCloses();
};

void TestFrmQWM::typingListsCodesWithIdeographicSpaces() {
    FrmQWM w;
    // Opt_2, the ideographic space, is the default separator.
    QVERIFY(w.findChild<QRadioButton*>("Opt_2")->isChecked());
    typeKeyTexts(w.findChild<QPlainTextEdit*>("TxtA"), QStringLiteral("中文"));
    // Each entry is the character, a full-width colon, a plain space, its code and the separator.
    QCOMPARE(w.findChild<QPlainTextEdit*>("TxtB")->toPlainText(), QStringLiteral("中： 5448　文： 4636　"));
}

void TestFrmQWM::lineBreakAndCommaOptionsRelist() {
    FrmQWM w;
    auto* txtB = w.findChild<QPlainTextEdit*>("TxtB");
    typeKeyTexts(w.findChild<QPlainTextEdit*>("TxtA"), QStringLiteral("中文"));
    // The click relists with no new typing: Opt_0 ends entries with a line break, Opt_1 with a
    // full-width comma.
    w.findChild<QRadioButton*>("Opt_0")->click();
    QCOMPARE(txtB->toPlainText(), QStringLiteral("中： 5448\n文： 4636\n"));
    w.findChild<QRadioButton*>("Opt_1")->click();
    QCOMPARE(txtB->toPlainText(), QStringLiteral("中： 5448，文： 4636，"));
}

void TestFrmQWM::asciiIsSkipped() {
    FrmQWM w;
    auto* txtB = w.findChild<QPlainTextEdit*>("TxtB");
    // ASCII letters and digits get no entry; only 啊 is listed.
    typeKeyTexts(w.findChild<QPlainTextEdit*>("TxtA"), QStringLiteral("a啊1b"));
    QCOMPARE(txtB->toPlainText(), QStringLiteral("啊： 1601　"));
    // Setting the text directly also relists, and an all-ASCII text leaves the listing empty.
    w.findChild<QPlainTextEdit*>("TxtA")->setPlainText(QStringLiteral("a1b"));
    QCOMPARE(txtB->toPlainText(), QString());
}

void TestFrmQWM::reverseLookupFollowsEachKeystroke() {
    FrmQWM w;
    auto* txtC = w.findChild<QLineEdit*>("TxtC");
    auto* txtD = w.findChild<QLineEdit*>("TxtD");
    // Expected after each keystroke of 1601: the partial codes 1, 16 and 160 already give
    // characters.
    const QString expected[] = {QStringLiteral("　"), QStringLiteral("鞍"), QStringLiteral("败"),
                                QStringLiteral("啊")};
    const QString digits = QStringLiteral("1601");
    for (int i = 0; i < 4; ++i) {
        // toLatin1 turns each digit into the char keyClick sends.
        QTest::keyClick(txtC, digits[i].toLatin1());
        QCOMPARE(txtD->text(), expected[i]);
    }
    // A code without a character empties the box: no earlier character stays beside it.
    txtC->clear();
    // Letters name no character, so TxtD stays empty.
    typeKeyTexts(txtC, QStringLiteral("ab"));
    QCOMPARE(txtD->text(), QString());
    txtC->clear();
    // The test expects 9494, area 94 position 94, to name no character, so TxtD stays empty.
    typeKeyTexts(txtC, QStringLiteral("9494"));
    QCOMPARE(txtD->text(), QString());
}

void TestFrmQWM::referenceTextIsThere() {
    FrmQWM w;
    const QString reference = w.findChild<QPlainTextEdit*>("TxtE")->toPlainText();
    QVERIFY(reference.startsWith(QStringLiteral("什么是区位码?")));
    QVERIFY(reference.contains(QStringLiteral("全部汉字区位码")));
    // The reference gives characters directly followed by their codes: 啊 is 1601, 阿 is 1602.
    QVERIFY(reference.contains(QStringLiteral("啊1601阿1602")));
    QVERIFY(w.findChild<QPlainTextEdit*>("TxtE")->isReadOnly());
}

void TestFrmQWM::backToMainAppendsAndCloses() {
    FakeMainInput main;
    main.input = u"前文";
    // Installed before the window is built and removed at the end, so no later test sees this
    // local object.
    setMainInput(&main);
    FrmQWM w;
    w.show();
    w.findChild<QRadioButton*>("Opt_0")->click();
    typeKeyTexts(w.findChild<QPlainTextEdit*>("TxtA"), QStringLiteral("啊"));
    w.findChild<QPushButton*>("BtnMain")->click();
    // The Opt_0 line break arrives as \r\n, appended after the existing 前文; the window then hides.
    QCOMPARE(qs(main.input), QStringLiteral("前文啊： 1601\r\n"));
    QVERIFY(!w.isVisible());
    setMainInput(nullptr);
}

QTEST_MAIN(TestFrmQWM)
#include "TestFrmQWM.moc"
