#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <algorithm>

#include "support/UiTest.hpp"
#include "ui/common/BackgroundJob.hpp"
#include "ui/common/QtText.hpp"
#include "ui/common/WindowRegistry.hpp"
#include "ui/tools/EncodingWindows.hpp"
#include "ui/tools/FrmHex.hpp"

using namespace xf;
using namespace xf::ui;
using namespace xf::uitest;

class TestFrmHex final : public QObject {
    Q_OBJECT
private slots:
    void opensWithTheIdeographicSpaceSeparator();
    void listsEachCharacterWithTheChosenSeparator();
    void emptyingTheInputEmptiesTheListing();
    void decodesHexDigitsAsTheyAreTyped();
    void appendsTheListingToTheMainInputAndCloses();
    void convertsBigTextsAwayFromTheWindowThread();
    void cancelStopsTheConversionAndTheNextChangeRuns();
};

namespace {

// A text of `pieces` times "中A" and a line break: above the window's background threshold when
// `pieces` is big enough.
QString repeated(int pieces) {
    return QStringLiteral("中A\n").repeated(pieces);
}

}  // namespace

void TestFrmHex::opensWithTheIdeographicSpaceSeparator() {
    FrmHex window;
    QCOMPARE(window.windowTitle(), QStringLiteral("十六进制转换器"));
    QVERIFY(window.findChild<QRadioButton*>("Opt_2")->isChecked());
    QVERIFY(!window.findChild<QRadioButton*>("Opt_0")->isChecked());
    QCOMPARE(window.findChild<QRadioButton*>("Opt_1")->text(), QStringLiteral("逗号分割"));
    QCOMPARE(window.findChild<QPushButton*>("BtnMain")->text(), QStringLiteral("回主操作框(&M)"));
    QVERIFY(box(window, "TxtB")->toPlainText().isEmpty());
}

void TestFrmHex::listsEachCharacterWithTheChosenSeparator() {
    FrmHex window;
    window.show();
    typeText(box(window, "TxtA"), QStringLiteral("中A"));
    QCOMPARE(exact(box(window, "TxtB")), Text(u"中： D6D0\u3000A： 41\u3000"));

    // Switching the option re-lists the same characters with the new separator.
    window.findChild<QRadioButton*>("Opt_0")->click();
    QCOMPARE(exact(box(window, "TxtB")), Text(u"中： D6D0\r\nA： 41\r\n"));
    QCOMPARE(box(window, "TxtB")->toPlainText(), QStringLiteral("中： D6D0\nA： 41\n"));
    window.findChild<QRadioButton*>("Opt_1")->click();
    QCOMPARE(exact(box(window, "TxtB")), Text(u"中： D6D0，A： 41，"));

    // Typing goes on with the chosen separator; a line break is listed as its byte 0D 0A.
    QTest::keyClick(box(window, "TxtA"), Qt::Key_Return);
    QCOMPARE(exact(box(window, "TxtB")), Text(u"中： D6D0，A： 41，\r： 0D，\n： 0A，"));
}

void TestFrmHex::emptyingTheInputEmptiesTheListing() {
    FrmHex window;
    window.show();
    typeText(box(window, "TxtA"), QStringLiteral("abc"));
    QVERIFY(!box(window, "TxtB")->toPlainText().isEmpty());
    clearByKeyboard(box(window, "TxtA"));
    QCOMPARE(box(window, "TxtB")->toPlainText(), QString());
}

void TestFrmHex::decodesHexDigitsAsTheyAreTyped() {
    FrmHex window;
    window.show();
    QPlainTextEdit* digits = box(window, "TxtC");
    typeText(digits, QStringLiteral("D6D0"));
    QCOMPARE(box(window, "TxtD")->toPlainText(), QStringLiteral("中"));
    typeText(digits, QStringLiteral("41"));
    QCOMPARE(box(window, "TxtD")->toPlainText(), QStringLiteral("中A"));
    // An odd number of digits: the last one is a byte of its own.
    typeText(digits, QStringLiteral("7"));
    QCOMPARE(exact(box(window, "TxtD")), Text(u"中A\u0007"));
    // Lower-case digits, and a pair whose second character is no digit ("4G" is 4).
    clearByKeyboard(digits);
    typeText(digits, QStringLiteral("d6d04G"));
    QCOMPARE(exact(box(window, "TxtD")), Text(u"中\u0004"));
    // A pair that is no hexadecimal digits is named under the boxes; the decoded box keeps what
    // it showed instead of gaining a U+0000.
    typeText(digits, QStringLiteral("z"));
    QCOMPARE(exact(box(window, "TxtD")), Text(u"中\u0004"));
    const auto lines = window.findChildren<QLabel*>(QStringLiteral("LblProblem"));
    const bool told = std::any_of(lines.begin(), lines.end(), [](const QLabel* line) {
        return line->text().contains(QStringLiteral("第 7 个字符起的“z”不是十六进制数字"));
    });
    QVERIFY(told);
    clearByKeyboard(digits);
    QCOMPARE(box(window, "TxtD")->toPlainText(), QString());
}

void TestFrmHex::appendsTheListingToTheMainInputAndCloses() {
    FakeMainInput main;
    main.input = u"前文";
    setMainInput(&main);
    registerEncodingWindows(WindowRegistry::instance());
    QPointer<QWidget> opened = WindowRegistry::instance().open(WindowId::Hex);
    QVERIFY(qobject_cast<FrmHex*>(opened.data()));
    QVERIFY(opened->isVisible());
    QCOMPARE(opened->windowModality(), Qt::ApplicationModal);

    typeText(box(*opened, "TxtA"), QStringLiteral("中A"));
    opened->findChild<QRadioButton*>("Opt_0")->click();
    opened->findChild<QPushButton*>("BtnMain")->click();

    QCOMPARE(main.input, Text(u"前文中： D6D0\r\nA： 41\r\n"));
    QTRY_VERIFY(opened.isNull());
    QVERIFY(!WindowRegistry::instance().find(WindowId::Hex));
    setMainInput(nullptr);
}

void TestFrmHex::convertsBigTextsAwayFromTheWindowThread() {
    FrmHex window;
    window.show();
    window.findChild<QRadioButton*>("Opt_0")->click();
    const int pieces = static_cast<int>(kBigTextCharacters);  // three characters each
    box(window, "TxtA")->setPlainText(repeated(pieces));
    QVERIFY(window.isBusy());
    // Typing while the listing is made is not lost: the listing of the whole text follows.
    QTest::keyClick(box(window, "TxtA"), Qt::Key_End, Qt::ControlModifier);
    typeText(box(window, "TxtA"), QStringLiteral("B"));
    QTRY_VERIFY_WITH_TIMEOUT(!window.isBusy(), 60000);
    const Text listing = exact(box(window, "TxtB"));
    const Text piece = u"中： D6D0\r\nA： 41\r\n\r： 0D\r\n\n： 0A\r\n";
    QCOMPARE(listing.size(), piece.size() * static_cast<size_t>(pieces) + Text(u"B： 42\r\n").size());
    QVERIFY(listing.starts_with(piece + piece));
    QVERIFY(listing.ends_with(piece + u"B： 42\r\n"));

    // Big digit texts decode on the job too.
    box(window, "TxtC")->setPlainText(QStringLiteral("D6D041").repeated(pieces / 2));
    QVERIFY(window.isBusy());
    QTRY_VERIFY_WITH_TIMEOUT(!window.isBusy(), 60000);
    QVERIFY(exact(box(window, "TxtD")) == tx(QStringLiteral("中A").repeated(pieces / 2)));
}

void TestFrmHex::cancelStopsTheConversionAndTheNextChangeRuns() {
    FrmHex window;
    window.show();
    box(window, "TxtA")->setPlainText(repeated(4 * static_cast<int>(kBigTextCharacters)));
    QVERIFY(window.isBusy());
    typeText(box(window, "TxtA"), QStringLiteral("B"));  // waits for the running job
    auto* progress = window.findChild<QProgressDialog*>(QStringLiteral("ProgressBusy"));
    QVERIFY(progress);
    auto* cancel = progress->findChild<QPushButton*>();
    QVERIFY(cancel);
    cancel->click();
    // The window is free at once, and what waited is dropped with the cancelled job.
    QVERIFY(!window.isBusy());
    QTest::qWait(50);
    QVERIFY(!window.isBusy());
    QCOMPARE(box(window, "TxtB")->toPlainText(), QString());

    // The next change is converted straight away.
    clearByKeyboard(box(window, "TxtA"));
    typeText(box(window, "TxtA"), QStringLiteral("A"));
    QCOMPARE(exact(box(window, "TxtB")), Text(u"A： 41\u3000"));
}

QTEST_MAIN(TestFrmHex)
#include "TestFrmHex.moc"
