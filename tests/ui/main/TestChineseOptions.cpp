// The main window's Chinese choices, driven as a user drives them.

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "../../core/chinese/CarefulReadings.hpp"
#include "support/UiTest.hpp"
#include "ui/main/FrmMain.hpp"

using namespace xf;
using namespace xf::ui;
using namespace xf::uitest;

class TestChineseOptions final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void defaultsGiveTheClassicResults();
    void variantChangesTheTraditionalCommands();
    void fullPinyinWithEachStyle();
    void fullPinyinReadsAsACarefulReader();
    void sandhiCanBeTurnedOff();
    void pinyinFormsForTheWeb();
    void choicesAreRememberedBetweenRuns();

private:
    // Replaces the text in TxtA by keyboard, then clicks the button Cmd_<command>; the cases read
    // the output from TxtB.
    static void run(FrmMain& w, const QString& input, int command) {
        replaceByKeyboard(box(w, "TxtA"), input);
        clickButton(w, QStringLiteral("Cmd_%1").arg(command));
    }
    // Fails the case when the combo is disabled, because a user could not pick from it. A failed
    // QVERIFY here returns only from this helper, but the failure is still recorded.
    static void choose(FrmMain& w, const char* list, int index) {
        auto* combo = control<QComboBox>(w, list);
        QVERIFY(combo->isEnabled());
        combo->setCurrentIndex(index);
    }

    // Holds the settings written during the run, so the user's real settings are never touched.
    QTemporaryDir settingsDir_;
};

// Turning on test mode, setting fixed names and pointing QSettings at the temporary folder keep
// every settings file that FrmMain writes inside settingsDir_.
void TestChineseOptions::initTestCase() {
    QVERIFY(settingsDir_.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("xingfan-test"));
    QCoreApplication::setApplicationName(QStringLiteral("xingfan-test"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.path());
}

// Runs before each case. Clearing the settings lets each case start from the defaults and not from
// choices stored by an earlier case.
void TestChineseOptions::init() {
    QSettings().clear();
}

void TestChineseOptions::defaultsGiveTheClassicResults() {
    FrmMain w;
    QCOMPARE(control<QComboBox>(w, "CboVariant")->currentText(), QStringLiteral("繁体"));
    QVERIFY(!control<QCheckBox>(w, "ChkFullPinyin")->isChecked());
    QVERIFY(!control<QComboBox>(w, "CboTones")->isEnabled());
    run(w, QStringLiteral("软件鼠标"), 17);
    QCOMPARE(exact(box(w, "TxtB")), Text(u"軟件鼠標"));
    run(w, QStringLiteral("银行鑫"), 26);
    // With full pinyin off, command 26 writes toneless syllables with a space between them and
    // leaves 鑫 unchanged.
    QCOMPARE(exact(box(w, "TxtB")), Text(u"yin xing 鑫"));
}

void TestChineseOptions::variantChangesTheTraditionalCommands() {
    FrmMain w;
    auto* variants = control<QComboBox>(w, "CboVariant");
    // The variant list has four entries.
    QCOMPARE(variants->count(), 4);
    choose(w, "CboVariant", variants->findText(QStringLiteral("台湾正体（台湾用词）")));
    run(w, QStringLiteral("软件鼠标"), 17);
    QCOMPARE(exact(box(w, "TxtB")), Text(u"軟體滑鼠"));
    // Command 16 turns the Taiwan forms and words back into 软件鼠标.
    run(w, QStringLiteral("軟體滑鼠"), 16);
    QCOMPARE(exact(box(w, "TxtB")), Text(u"软件鼠标"));
    choose(w, "CboVariant", variants->findText(QStringLiteral("香港繁体")));
    run(w, QStringLiteral("里面"), 17);
    // The Hong Kong variant writes 里 as 裏.
    QCOMPARE(exact(box(w, "TxtB")), Text(u"裏面"));
}

void TestChineseOptions::fullPinyinWithEachStyle() {
    FrmMain w;
    click(w, "ChkFullPinyin");
    QVERIFY(control<QCheckBox>(w, "ChkFullPinyin")->isChecked());
    QVERIFY(!control<QComboBox>(w, "CboUmlaut")->isEnabled());  // tone marks always write ü
    run(w, QStringLiteral("银行绿鑫"), 26);
    // Each syllable is followed by a space, including the last one.
    QCOMPARE(exact(box(w, "TxtB")), Text(u"yín háng lǜ xīn "));
    choose(w, "CboTones", 1);
    choose(w, "CboUmlaut", 1);
    run(w, QStringLiteral("银行绿鑫"), 26);
    // Index 1 of CboTones writes tones as digits, and index 1 of CboUmlaut writes ü as v.
    QCOMPARE(exact(box(w, "TxtB")), Text(u"yin2 hang2 lv4 xin1 "));
    run(w, QStringLiteral("鑫A"), 27);
    // Command 27 gives capital initials for the Chinese characters and keeps the Latin letter A as
    // it is.
    QCOMPARE(exact(box(w, "TxtB")), Text(u"XA"));
}

void TestChineseOptions::fullPinyinReadsAsACarefulReader() {
    FrmMain w;
    click(w, "ChkFullPinyin");
    // One reading a line, each line ended with Enter.
    QWidget* input = box(w, "TxtA");
    clearByKeyboard(input);
    Text expected;
    // Each careful reading is typed on a line of its own and ended with Return. The expected text
    // ends each line with CRLF.
    for (const auto& c : careful::Readings) {
        typeText(input, QString::fromStdU16String(c.text));
        QTest::keyClick(input, Qt::Key_Return);
        expected += Text(c.pinyin) + u"\r\n";
    }
    clickButton(w, QStringLiteral("Cmd_26"));
    QCOMPARE(exact(box(w, "TxtB")), expected);
}

void TestChineseOptions::sandhiCanBeTurnedOff() {
    FrmMain w;
    QVERIFY(!control<QCheckBox>(w, "ChkSandhi")->isEnabled());  // it matters to full pinyin only
    click(w, "ChkFullPinyin");
    // Sandhi becomes enabled and is on by default once full pinyin is chosen.
    QVERIFY(control<QCheckBox>(w, "ChkSandhi")->isChecked());
    run(w, QStringLiteral("一直不对"), 26);
    // With sandhi on, 一 and 不 change their tones before the next syllable, as in yì zhí and bú
    // duì.
    QCOMPARE(exact(box(w, "TxtB")), Text(u"yì zhí bú duì "));
    click(w, "ChkSandhi");
    run(w, QStringLiteral("一直不对"), 26);
    QCOMPARE(exact(box(w, "TxtB")), Text(u"yī zhí bù duì "));
    FrmMain again;  // the choice is remembered
    QVERIFY(!control<QCheckBox>(again, "ChkSandhi")->isChecked());
    // Index 3 of CboTones gives zhuyin, as the expected output shows.
    choose(again, "CboTones", 3);
    QVERIFY(!control<QComboBox>(again, "CboUmlaut")->isEnabled());  // zhuyin has no ü to write
    run(again, QStringLiteral("一直绿"), 26);
    QCOMPARE(exact(box(again, "TxtB")), Text(u"ㄧ ㄓˊ ㄌㄩˋ "));
}

void TestChineseOptions::pinyinFormsForTheWeb() {
    FrmMain w;
    // The format list is disabled until full pinyin is chosen.
    QVERIFY(!control<QComboBox>(w, "CboPinyinFormat")->isEnabled());
    click(w, "ChkFullPinyin");
    choose(w, "CboPinyinFormat", 1);
    run(w, QStringLiteral("中国"), 26);
    // Format 1 wraps each character in ruby markup, with its pinyin in rt.
    QCOMPARE(exact(box(w, "TxtB")), Text(u"<ruby>中<rt>zhōng</rt></ruby><ruby>国<rt>guó</rt></ruby>"));
    choose(w, "CboPinyinFormat", 2);
    run(w, QStringLiteral("中国银行 2026！"), 26);
    // Format 2 writes lowercase toneless syllables joined by hyphens, keeps the digits and drops
    // the spaces and the punctuation.
    QCOMPARE(exact(box(w, "TxtB")), Text(u"zhong-guo-yin-hang-2026"));
    run(w, QStringLiteral("中国"), 27);  // initials keep their one form
    QCOMPARE(exact(box(w, "TxtB")), Text(u"ZG"));
}

void TestChineseOptions::choicesAreRememberedBetweenRuns() {
    {
        // The inner scope destroys w before again is built, so its choices are stored before they
        // are read back.
        FrmMain w;
        choose(w, "CboVariant", 3);
        click(w, "ChkFullPinyin");
        choose(w, "CboTones", 2);
        choose(w, "CboUmlaut", 2);
    }
    FrmMain again;
    QCOMPARE(control<QComboBox>(again, "CboVariant")->currentText(), QStringLiteral("香港繁体"));
    QVERIFY(control<QCheckBox>(again, "ChkFullPinyin")->isChecked());
    QCOMPARE(control<QComboBox>(again, "CboTones")->currentIndex(), 2);
    // Index 2 of CboUmlaut writes ü as u:, so 绿 becomes lu: in the next output.
    QCOMPARE(control<QComboBox>(again, "CboUmlaut")->currentText(), QStringLiteral("u:"));
    run(again, QStringLiteral("绿"), 26);
    QCOMPARE(exact(box(again, "TxtB")), Text(u"lu: "));
}

QTEST_MAIN(TestChineseOptions)
#include "TestChineseOptions.moc"
