/*
 * Drives an AreaCodeWindow through its widgets, found by object name, to check how typed Chinese
 * text is listed with four-digit area codes in TxtB, how the options Opt_0, Opt_1 and Opt_2 relist
 * it, and how digits typed in TxtC look a character up into TxtD. Each test builds a fresh window
 * and types through typeKeyTexts, so the window reacts as it does to keystrokes. The back-to-main
 * test installs a FakeMainInput with setMainInput before the window exists and removes it at the
 * end. The last test fills TxtA past kBigTextCharacters so the listing runs on a background job,
 * then checks that typing during the job is listed when it ends and that 取消 keeps the earlier
 * listing.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "support/UiTest.hpp"
#include "ui/chinese/AreaCodeWindow.hpp"
#include "ui/common/BackgroundJob.hpp"
#include "ui/common/MainInput.hpp"
#include "ui/common/QtText.hpp"

using namespace xf;
using namespace xf::ui;
using namespace xf::uitest;

class TestAreaCodeWindow final : public QObject {
    Q_OBJECT
private slots:
    void typingListsCodesWithIdeographicSpaces();
    void lineBreakAndCommaOptionsRelist();
    void asciiIsSkipped();
    void reverseLookupFollowsEachKeystroke();
    void referenceTextIsThere();
    void backToMainAppendsAndCloses();
    void bigTextIsListedOnTheJobAndCancelKeepsTheListing();
};

void TestAreaCodeWindow::typingListsCodesWithIdeographicSpaces() {
    AreaCodeWindow w;
    // Opt_2 is the default choice, so each entry ends with an ideographic space.
    QVERIFY(w.findChild<QRadioButton*>("Opt_2")->isChecked());
    typeKeyTexts(w.findChild<QPlainTextEdit*>("TxtA"), QStringLiteral("中文"));
    // Each entry is the character, a full-width colon, a plain space, its code, then the separator
    // chosen by the options.
    QCOMPARE(w.findChild<QPlainTextEdit*>("TxtB")->toPlainText(), QStringLiteral("中： 5448　文： 4636　"));
}

void TestAreaCodeWindow::lineBreakAndCommaOptionsRelist() {
    AreaCodeWindow w;
    auto* txtB = w.findChild<QPlainTextEdit*>("TxtB");
    typeKeyTexts(w.findChild<QPlainTextEdit*>("TxtA"), QStringLiteral("中文"));
    // A click on an option relists the current input with no new typing; Opt_0 ends each entry
    // with a line break.
    w.findChild<QRadioButton*>("Opt_0")->click();
    QCOMPARE(txtB->toPlainText(), QStringLiteral("中： 5448\n文： 4636\n"));
    // Opt_1 ends each entry with a full-width comma instead.
    w.findChild<QRadioButton*>("Opt_1")->click();
    QCOMPARE(txtB->toPlainText(), QStringLiteral("中： 5448，文： 4636，"));
}

void TestAreaCodeWindow::asciiIsSkipped() {
    AreaCodeWindow w;
    auto* txtB = w.findChild<QPlainTextEdit*>("TxtB");
    // ASCII letters and digits get no entry: of "a啊1b" only 啊 is listed.
    typeKeyTexts(w.findChild<QPlainTextEdit*>("TxtA"), QStringLiteral("a啊1b"));
    QCOMPARE(txtB->toPlainText(), QStringLiteral("啊： 1601　"));
    // Setting the text directly also relists; with only ASCII left the listing is empty, with no
    // separator alone.
    w.findChild<QPlainTextEdit*>("TxtA")->setPlainText(QStringLiteral("a1b"));
    QCOMPARE(txtB->toPlainText(), QString());
}

void TestAreaCodeWindow::reverseLookupFollowsEachKeystroke() {
    AreaCodeWindow w;
    auto* txtC = w.findChild<QLineEdit*>("TxtC");
    auto* txtD = w.findChild<QLineEdit*>("TxtD");
    // The character expected after each keystroke of 1601: the partial codes 1, 16 and 160 already
    // give characters, and the full code gives 啊.
    const QString expected[] = {QStringLiteral("　"), QStringLiteral("鞍"), QStringLiteral("败"),
                                QStringLiteral("啊")};
    const QString digits = QStringLiteral("1601");
    for (int i = 0; i < 4; ++i) {
        // toLatin1 turns each digit into the char that keyClick sends as a key.
        QTest::keyClick(txtC, digits[i].toLatin1());
        QCOMPARE(txtD->text(), expected[i]);
    }
    // A code without a character is told under the boxes; the character found last stays until
    // the code names one again.
    auto* problem = w.findChild<QLabel*>("LblProblem");
    QCOMPARE(problem->text(), QString());
    QTest::keyClick(txtC, 'x');
    QCOMPARE(txtD->text(), QStringLiteral("啊"));
    // Only the 无法反查 prefix of the message is fixed here; the full text is printed if the check
    // fails.
    QVERIFY2(problem->text().startsWith(QStringLiteral("无法反查：")), qPrintable(problem->text()));
    // Backspace brings the code back to 1601, which names 啊 again and clears the message.
    QTest::keyClick(txtC, Qt::Key_Backspace);
    QCOMPARE(txtD->text(), QStringLiteral("啊"));
    QCOMPARE(problem->text(), QString());
    typeKeyTexts(txtC, QStringLiteral("94"));  // 160194: area 16, position 94
    QCOMPARE(txtD->text(), QStringLiteral("剥"));
    // An emptied code box empties the character too, with nothing to tell.
    txtC->clear();
    QCOMPARE(txtD->text(), QString());
    // Letters name no character, so TxtD stays empty after the clear and the message is set.
    typeKeyTexts(txtC, QStringLiteral("ab"));
    QCOMPARE(txtD->text(), QString());
    QVERIFY(!problem->text().isEmpty());
    // Emptying the code box clears the message as well as the character.
    txtC->clear();
    QCOMPARE(problem->text(), QString());
}

void TestAreaCodeWindow::referenceTextIsThere() {
    AreaCodeWindow w;
    const QString reference = w.findChild<QPlainTextEdit*>("TxtE")->toPlainText();
    QVERIFY(reference.startsWith(QStringLiteral("什么是区位码?")));
    QVERIFY(reference.contains(QStringLiteral("全部汉字区位码")));
    // The reference lists characters directly followed by their codes, as 啊 at 1601 and 阿 at 1602.
    QVERIFY(reference.contains(QStringLiteral("啊1601阿1602")));
    QVERIFY(w.findChild<QPlainTextEdit*>("TxtE")->isReadOnly());
}

void TestAreaCodeWindow::backToMainAppendsAndCloses() {
    // Installed before the window is built and removed at the end, so no later test sees this
    // local object.
    FakeMainInput main;
    main.input = u"前文";
    setMainInput(&main);
    AreaCodeWindow w;
    w.show();
    w.findChild<QRadioButton*>("Opt_0")->click();
    typeKeyTexts(w.findChild<QPlainTextEdit*>("TxtA"), QStringLiteral("啊"));
    w.findChild<QPushButton*>("BtnMain")->click();
    // The Opt_0 line break reaches the main input as \r\n, appended after the existing 前文.
    QCOMPARE(qs(main.input), QStringLiteral("前文啊： 1601\r\n"));
    QVERIFY(!w.isVisible());
    setMainInput(nullptr);
}

void TestAreaCodeWindow::bigTextIsListedOnTheJobAndCancelKeepsTheListing() {
    AreaCodeWindow w;
    w.show();
    auto* txtA = box(w, "TxtA");
    // Each "中A\n" line is three characters, so kBigTextCharacters / 2 lines give one and a half
    // times kBigTextCharacters; with 1000, 500 lines make 1500 characters.
    const int lines = static_cast<int>(kBigTextCharacters / 2);
    txtA->insertPlainText(QStringLiteral("中A\n").repeated(lines));
    // Busy right after the insert: the listing has gone to the job.
    QVERIFY(w.isBusy());
    typeKeyTexts(txtA, QStringLiteral("文"));  // listed with the rest when the job ends
    QTRY_VERIFY_WITH_TIMEOUT(!w.isBusy(), 60000);
    // A and the line breaks add nothing, so each line gives one 中 entry, and the 文 typed during
    // the job comes last.
    const Text listing = tx(QStringLiteral("中： 5448　").repeated(lines) + QStringLiteral("文： 4636　"));
    QVERIFY(exact(box(w, "TxtB")) == listing);

    // 取消: the listing stays as it was; a small text lists at once.
    typeKeyTexts(txtA, QStringLiteral("啊"));
    // Typing into the still big text starts a new job.
    QVERIFY(w.isBusy());
    cancelProgress(w);  // 取消
    QVERIFY(!w.isBusy());
    // The short wait lets any late result of the cancelled job arrive, so the next check would
    // catch it.
    QTest::qWait(50);
    QVERIFY(exact(box(w, "TxtB")) == listing);
    // Once TxtA is emptied the new text is small and is listed at once, without a job.
    clearByKeyboard(txtA);
    typeKeyTexts(txtA, QStringLiteral("啊"));
    QCOMPARE(box(w, "TxtB")->toPlainText(), QStringLiteral("啊： 1601　"));
}

QTEST_MAIN(TestAreaCodeWindow)
#include "TestAreaCodeWindow.moc"
