// The recipe window, driven as a user drives it from the main window: commands picked from the
// list, steps switched off and moved, options edited, the recipe saved and opened, the result
// handed to the main window and the recipe run over a folder.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include "support/UiTest.hpp"
#include "ui/common/BackgroundJob.hpp"
#include "ui/common/FileDialog.hpp"
#include "ui/common/Messages.hpp"
#include "ui/common/WindowRegistry.hpp"
#include "ui/main/FrmMain.hpp"
#include "ui/recipes/RecipeWindow.hpp"
#include "ui/recipes/RecipeWindows.hpp"

using namespace xf;
using namespace xf::ui;
using namespace xf::uitest;

namespace {

// The main window's input in these tests, and what the steps make of it.
constexpr char16_t kInput[] = u"头发 里";
// kInput after traditional --variant tw, as the tests compare it.
constexpr char16_t kTraditionalTw[] = u"頭髮 裡";
// What the chain traditional --variant tw then url-utf8 makes of kInput.
constexpr char16_t kUrlOfTraditionalTw[] = u"%E9%A0%AD%E9%AB%AE%20%E8%A3%A1";
// What url-utf8 alone makes of kInput: the result when the traditional step is switched off or
// runs after url-utf8.
constexpr char16_t kUrlOfInput[] = u"%E5%A4%B4%E5%8F%91%20%E9%87%8C";

// Triggers the tool menu's MnuRecipe action, then looks the window up in the registry; qFatal ends
// the whole run if it is absent, since every caller dereferences the result at once.
RecipeWindow* openFrom(FrmMain& main) {
    main.toolMenu()->findChild<QAction*>(QStringLiteral("MnuRecipe"))->trigger();
    auto* window = qobject_cast<RecipeWindow*>(WindowRegistry::instance().find(WindowId::Recipe));
    if (!window) qFatal("the recipe window did not open");
    return window;
}

QListWidget* steps(QWidget& window) {
    return control<QListWidget>(window, "LstSteps");
}

// Each row's text carries its number, as in 1. url-utf8, so the checks see the order as well as
// the command lines.
QStringList stepTexts(QWidget& window) {
    QStringList texts;
    for (int row = 0; row < steps(window)->count(); ++row) texts << steps(window)->item(row)->text();
    return texts;
}

// The commands the filtered list still shows, by command-line name.
QStringList shownCommands(QWidget& window) {
    // Column 1 holds the command-line name, and rows the filter hid are left out.
    auto* list = control<QTreeWidget>(window, "LstCommands");
    QStringList shown;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (!list->topLevelItem(i)->isHidden()) shown << list->topLevelItem(i)->text(1);
    }
    return shown;
}

// Filters the list by typing and double-clicks the command of that name.
void addByDoubleClick(QWidget& window, const QString& filter, const QString& name) {
    replaceByKeyboard(control<QLineEdit>(window, "TxtFilter"), filter);
    auto* list = control<QTreeWidget>(window, "LstCommands");
    // An exact match on column 1, so url-utf8 does not also pick up url-utf8-decode.
    const auto found = list->findItems(name, Qt::MatchExactly, 1);
    // A failing QVERIFY here returns only from this helper; the test is marked failed, but the
    // caller goes on.
    QVERIFY(!found.isEmpty() && !found.front()->isHidden());
    const QRect place = list->visualItemRect(found.front());
    // A double click is a press and release, then the press the system reports as the second click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, place.center());
}

// Selects a step with the mouse.
void chooseStep(QWidget& window, int row) {
    QListWidget* list = steps(window);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    // Confirms the click made the row current before the caller acts on that row.
    QCOMPARE(list->currentRow(), row);
}

Text result(QWidget& window) {
    return exact(box(window, "TxtResult"));
}

// Builds "traditional --variant tw" then "url-utf8": the first added with 添加 after filtering,
// the second by a double click.
void addTraditionalThenUrl(QWidget& window) {
    // Typed in capitals, the filter still finds traditional, and it must be the only command
    // shown, so BtnAdd has just that one to add.
    typeText(control<QLineEdit>(window, "TxtFilter"), QStringLiteral("TRADITIONAL"));
    QCOMPARE(shownCommands(window), QStringList{QStringLiteral("traditional")});
    click(window, "BtnAdd");
    // The new step's option controls are named Opt_ plus the option name; choosing tw turns the
    // step into traditional --variant tw.
    QVERIFY(choose(window, "Opt_variant", QStringLiteral("tw")));
    addByDoubleClick(window, QStringLiteral("url-utf8"), QStringLiteral("url-utf8"));
}

void writeFile(const QString& path, const QByteArray& bytes) {
    // Creates the parent folders first, so paths such as in/sub/b.html can be written.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    // A missing file reads as a marker that no expected content equals, so a failed comparison
    // shows the file was missing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

}  // namespace

// settingsFolder_ lives as long as the test object, so the settings kept in it last through every
// test function of the run.
class TestRecipeWindow final : public QObject {
    Q_OBJECT
    QTemporaryDir settingsFolder_;

private slots:
    void initTestCase();
    void init();
    void filteredCommandsChainOnTheMainInput();
    void aSwitchedOffStepIsSkippedAndOrderCounts();
    void aRefusedOptionMarksItsStepAndStopsTheChain();
    void savedRecipeOpensAgainAndIsRememberedAcrossRuns();
    void applyFillsTheMainResultBoxOnlyWithACurrentResult();
    void folderRunTellsItsSummary();
    void aBigInputRunsOnTheJobAndCanBeCancelled();
    void accessKeysHaveOneOwnerEach();
    void screenshot();
};

void TestRecipeWindow::initTestCase() {
    // The remembered recipe goes into a folder of the test's own, never the user's settings.
    QVERIFY(settingsFolder_.isValid());
    keepSettingsIn(settingsFolder_.path());
    // Test mode also moves the standard locations away from the user's own folders.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("xingfan-test"));
    QCoreApplication::setApplicationName(QStringLiteral("TestRecipeWindow"));
    // Registering lets MnuRecipe open a RecipeWindow that the registry then finds under
    // WindowId::Recipe.
    registerRecipeWindows(WindowRegistry::instance());
}

void TestRecipeWindow::init() {
    // Every test starts from empty settings, so a recipe or folders remembered by one test never
    // reach the next; a test that reopens the window sees only what it saved itself.
    QSettings().clear();
}

void TestRecipeWindow::filteredCommandsChainOnTheMainInput() {
    FrmMain main;
    main.setText(Box::TxtA, kInput);
    RecipeWindow& window = *openFrom(main);
    QCOMPARE(window.windowTitle(), QStringLiteral("配方"));
    // The recipe window opens as a child of the main window.
    QCOMPARE(window.parentWidget(), &main);
    // No step yet: the result is the input as it stands.
    QCOMPARE(result(window), Text(kInput));

    // The filter reads names, captions and help alike.
    typeText(control<QLineEdit>(window, "TxtFilter"), QStringLiteral("url-utf8"));
    // The filter matches substrings, so url-utf8 also shows url-utf8-decode.
    QCOMPARE(shownCommands(window),
             (QStringList{QStringLiteral("url-utf8"), QStringLiteral("url-utf8-decode")}));
    // A single CJK character finds traditional through text other than its ASCII name, and leaves
    // md5 out.
    replaceByKeyboard(control<QLineEdit>(window, "TxtFilter"), QStringLiteral("繁"));
    QVERIFY(shownCommands(window).contains(QStringLiteral("traditional")));
    QVERIFY(!shownCommands(window).contains(QStringLiteral("md5")));
    // An empty filter shows every command again before the steps are added.
    clearByKeyboard(control<QLineEdit>(window, "TxtFilter"));

    addTraditionalThenUrl(window);
    QCOMPARE(stepTexts(window),
             (QStringList{QStringLiteral("1. traditional --variant tw"), QStringLiteral("2. url-utf8")}));
    // Steps run in list order on the main input, each taking the result of the one before.
    QCOMPARE(result(window), Text(kUrlOfTraditionalTw));
    // An empty problem label means every step ran.
    QCOMPARE(labelText(window, "LblProblem"), QString());

    // Enter in the list adds the command chosen there.
    replaceByKeyboard(control<QLineEdit>(window, "TxtFilter"), QStringLiteral("lower"));
    auto* list = control<QTreeWidget>(window, "LstCommands");
    // With the focus in the list, Return adds the list's current command.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(stepTexts(window).last(), QStringLiteral("3. lower"));
    // lower turns the hex digits of the escapes into small letters.
    QCOMPARE(result(window), Text(u"%e9%a0%ad%e9%ab%ae%20%e8%a3%a1"));
}

void TestRecipeWindow::aSwitchedOffStepIsSkippedAndOrderCounts() {
    FrmMain main;
    main.setText(Box::TxtA, kInput);
    RecipeWindow& window = *openFrom(main);
    addTraditionalThenUrl(window);

    // Space on the chosen step switches it off, as its check box does.
    chooseStep(window, 0);
    // The step stays in the list but is skipped, so only url-utf8 runs.
    QTest::keyClick(steps(window), Qt::Key_Space);
    QCOMPARE(steps(window)->item(0)->checkState(), Qt::Unchecked);
    QCOMPARE(result(window), Text(kUrlOfInput));
    QTest::keyClick(steps(window), Qt::Key_Space);
    QCOMPARE(result(window), Text(kUrlOfTraditionalTw));

    chooseStep(window, 0);
    // The first step cannot move up.
    QVERIFY(!control<QPushButton>(window, "BtnUp")->isEnabled());
    click(window, "BtnDown");
    QCOMPARE(stepTexts(window),
             (QStringList{QStringLiteral("1. url-utf8"), QStringLiteral("2. traditional --variant tw")}));
    // The selection follows the moved step to row 1.
    QCOMPARE(steps(window)->currentRow(), 1);
    // Encoded first, nothing Chinese is left to convert.
    QCOMPARE(result(window), Text(kUrlOfInput));

    // Delete removes the current step, traditional at row 1.
    QTest::keyClick(steps(window), Qt::Key_Delete);
    QCOMPARE(stepTexts(window), QStringList{QStringLiteral("1. url-utf8")});
    QCOMPARE(result(window), Text(kUrlOfInput));
}

void TestRecipeWindow::aRefusedOptionMarksItsStepAndStopsTheChain() {
    FrmMain main;
    main.setText(Box::TxtA, u"中");
    RecipeWindow& window = *openFrom(main);
    addByDoubleClick(window, QStringLiteral("pinyin"), QStringLiteral("pinyin"));
    // The result with pinyin's default options, kept to compare against later.
    const Text plain = result(window);
    QVERIFY(!plain.empty());

    // tones set to numbers without full is refused by the step.
    QVERIFY(choose(window, "Opt_tones", QStringLiteral("numbers")));
    QCOMPARE(labelText(window, "LblOptionProblem"), QStringLiteral("--tones 只用于 --full"));
    // The step's row is marked, and the main problem label names the step's number and command.
    QVERIFY(steps(window)->item(0)->text().contains(QStringLiteral("选项有误")));
    QCOMPARE(labelText(window, "LblProblem"),
             QStringLiteral("第 1 步（pinyin）的选项有误：--tones 只用于 --full"));
    // The result stays as it was before the refused option.
    QCOMPARE(result(window), plain);

    click(window, "Opt_full");
    QCOMPARE(labelText(window, "LblOptionProblem"), QString());
    QCOMPARE(labelText(window, "LblProblem"), QString());
    // The step writes full before tones, although tones was set first.
    QCOMPARE(stepTexts(window), QStringList{QStringLiteral("1. pinyin --full --tones numbers")});
    QCOMPARE(result(window), Text(u"zhong1 "));
}

void TestRecipeWindow::savedRecipeOpensAgainAndIsRememberedAcrossRuns() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("网页.recipe"));
    FrmMain main;
    main.setText(Box::TxtA, kInput);
    {
        RecipeWindow& window = *openFrom(main);
        addTraditionalThenUrl(window);
        chooseStep(window, 1);
        // Space switches off step 1, url-utf8.
        QTest::keyClick(steps(window), Qt::Key_Space);

        FileDialogRecorder dialogs;
        dialogs.answerNext(path);
        click(window, "BtnSave");
        QCOMPARE(dialogs.requests().size(), size_t(1));
        QVERIFY(dialogs.requests()[0].save);
        QVERIFY(dialogs.requests()[0].filter.contains(QStringLiteral("*.recipe")));
        // One step per line with LF endings, and the switched-off step is written behind #~.
        QCOMPARE(readFile(path), QByteArray("traditional --variant tw\n#~ url-utf8\n"));

        // Both steps are removed, so only the file can bring them back.
        click(window, "BtnRemove");
        click(window, "BtnRemove");
        QCOMPARE(steps(window)->count(), 0);
        dialogs.answerNext(path);
        click(window, "BtnOpen");
        QCOMPARE(stepTexts(window),
                 (QStringList{QStringLiteral("1. traditional --variant tw"), QStringLiteral("2. url-utf8")}));
        // The #~ line reads back as a switched-off step.
        QCOMPARE(steps(window)->item(1)->checkState(), Qt::Unchecked);
        QCOMPARE(result(window), Text(kTraditionalTw));

        // A file that is no recipe is named, and the steps stay.
        writeFile(folder.filePath(QStringLiteral("bad.recipe")), "traditional --colour red\n");
        MessageRecorder messages;
        dialogs.answerNext(folder.filePath(QStringLiteral("bad.recipe")));
        click(window, "BtnOpen");
        QCOMPARE(messages.messages().size(), size_t(1));
        // The message names the line of the file that was refused.
        QVERIFY2(messages.messages()[0].body.contains(QStringLiteral("第 1 行")),
                 qPrintable(messages.messages()[0].body));
        // A refused file leaves the current steps as they were.
        QCOMPARE(steps(window)->count(), 2);
        window.close();
    }
    // Closing does not drop the window from the registry at once; QTRY_VERIFY polls until it is
    // gone, so the next open creates a new window.
    QTRY_VERIFY(!WindowRegistry::instance().find(WindowId::Recipe));

    // Opened again, the window shows the last recipe.
    RecipeWindow& again = *openFrom(main);
    QCOMPARE(stepTexts(again),
             (QStringList{QStringLiteral("1. traditional --variant tw"), QStringLiteral("2. url-utf8")}));
    // The step's off state is remembered along with its command line.
    QCOMPARE(steps(again)->item(1)->checkState(), Qt::Unchecked);
    QCOMPARE(result(again), Text(kTraditionalTw));
}

void TestRecipeWindow::applyFillsTheMainResultBoxOnlyWithACurrentResult() {
    FrmMain main;
    main.setText(Box::TxtA, kInput);
    main.setText(Box::TxtB, u"旧结果");
    RecipeWindow& window = *openFrom(main);
    addTraditionalThenUrl(window);
    // Apply copies the result into TxtB and leaves the input in TxtA alone.
    click(window, "BtnApply");
    QCOMPARE(main.text(Box::TxtB), Text(kUrlOfTraditionalTw));
    QCOMPARE(main.text(Box::TxtA), Text(kInput));

    // A step that fails leaves the main window as it is, and says why.
    main.setText(Box::TxtB, u"旧结果");
    // from-hex as step 3 does not accept the percent escapes it is given, and the problem label
    // shows it.
    addByDoubleClick(window, QStringLiteral("from-hex"), QStringLiteral("from-hex"));
    QVERIFY(!labelText(window, "LblProblem").isEmpty());
    MessageRecorder messages;
    click(window, "BtnApply");
    // TxtB keeps its old text, and one message names the step that failed.
    QCOMPARE(main.text(Box::TxtB), Text(u"旧结果"));
    QCOMPARE(messages.messages().size(), size_t(1));
    QVERIFY(messages.messages()[0].body.contains(QStringLiteral("第 3 步")));
}

void TestRecipeWindow::folderRunTellsItsSummary() {
    QTemporaryDir root;
    const QString in = root.filePath(QStringLiteral("in"));
    const QString out = root.filePath(QStringLiteral("out"));
    writeFile(in + QStringLiteral("/a.html"), "头发\n");
    writeFile(in + QStringLiteral("/sub/b.html"), "中\n");
    // This file fails in the real run, as the summary below shows.
    writeFile(in + QStringLiteral("/bad.html"), "\x80\x80\n");
    // Left out by the *.html include pattern, so it is neither changed nor written.
    writeFile(in + QStringLiteral("/notes.txt"), "头发\n");

    FrmMain main;
    RecipeWindow& window = *openFrom(main);
    addTraditionalThenUrl(window);
    QTabBar* tabs = control<QTabWidget>(window, "TabOutput")->tabBar();
    // Tab 1 holds the folder controls.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    QVERIFY(control<QLineEdit>(window, "TxtInputFolder")->isVisible());
    typeText(control<QLineEdit>(window, "TxtInputFolder"), in);
    typeText(control<QLineEdit>(window, "TxtInclude"), QStringLiteral("*.html"));
    // With no output folder yet, the run does nothing and says why in the summary.
    click(window, "BtnFolder");
    QTRY_VERIFY_WITH_TIMEOUT(!window.isBusy(), 20000);
    QCOMPARE(box(window, "TxtSummary")->toPlainText(),
             QStringLiteral("文件夹没有处理：请填写输出文件夹（与输入文件夹相同时改写原文件）"));

    // With dry run on, the summary counts the files that would change, and nothing is written.
    click(window, "ChkDryRun");
    typeText(control<QLineEdit>(window, "TxtOutputFolder"), out);
    click(window, "BtnFolder");
    QTRY_VERIFY_WITH_TIMEOUT(!window.isBusy(), 20000);
    QVERIFY2(box(window, "TxtSummary")->toPlainText().startsWith(QStringLiteral("试运行：将改变 2 个文件")),
             qPrintable(box(window, "TxtSummary")->toPlainText()));
    QVERIFY(!QFile::exists(out + QStringLiteral("/a.html")));

    // Dry run is switched off again for the real run.
    click(window, "ChkDryRun");
    click(window, "BtnFolder");
    QTRY_VERIFY_WITH_TIMEOUT(!window.isBusy(), 20000);
    const QStringList lines =
        box(window, "TxtSummary")->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One count line, then one line for each failed file.
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], QStringLiteral("已改变 2 个文件，未变 0 个，跳过 0 个，失败 1 个"));
    QVERIFY2(lines[1].startsWith(QStringLiteral("失败 bad.html：")), qPrintable(lines[1]));
    QCOMPARE(readFile(out + QStringLiteral("/a.html")), QByteArray("%E9%A0%AD%E9%AB%AE\n"));
    // Subfolders are kept under the output folder.
    QCOMPARE(readFile(out + QStringLiteral("/sub/b.html")), QByteArray("%E4%B8%AD\n"));
    QVERIFY(!QFile::exists(out + QStringLiteral("/bad.html")));
    // Neither the failed file nor the file the pattern left out is written.
    QVERIFY(!QFile::exists(out + QStringLiteral("/notes.txt")));

    // The folders come back with the window.
    window.close();
    QTRY_VERIFY(!WindowRegistry::instance().find(WindowId::Recipe));
    RecipeWindow& again = *openFrom(main);
    QCOMPARE(control<QLineEdit>(again, "TxtInputFolder")->text(), in);
    QCOMPARE(control<QLineEdit>(again, "TxtOutputFolder")->text(), out);
    QCOMPARE(control<QLineEdit>(again, "TxtInclude")->text(), QStringLiteral("*.html"));
}

void TestRecipeWindow::aBigInputRunsOnTheJobAndCanBeCancelled() {
    // Each repeated line is four units, so lines * 4 is over kBigTextCharacters.
    const int lines = static_cast<int>(kBigTextCharacters / 3) + 1;
    FrmMain main;
    main.setText(Box::TxtA, repeated(u"头发\r\n", lines));
    RecipeWindow& window = *openFrom(main);
    // The wait lets any job started by opening with the big input end before the steps change.
    QTRY_VERIFY_WITH_TIMEOUT(!window.isBusy(), 20000);
    typeText(control<QLineEdit>(window, "TxtFilter"), QStringLiteral("traditional"));
    click(window, "BtnAdd");
    // With a big input, a new step starts a job instead of running at once.
    QVERIFY(window.isBusy());
    QTRY_VERIFY_WITH_TIMEOUT(!window.isBusy(), 60000);
    QVERIFY(result(window) == repeated(u"頭髮\r\n", lines));

    // Cancelled, the result box keeps what it showed and says it is not the recipe's.
    addByDoubleClick(window, QStringLiteral("url-utf8"), QStringLiteral("url-utf8"));
    QVERIFY(window.isBusy());
    cancelProgress(window);
    // cancelProgress leaves the window no longer busy.
    QVERIFY(!window.isBusy());
    QVERIFY(result(window) == repeated(u"頭髮\r\n", lines));
    QVERIFY(labelText(window, "LblProblem").startsWith(QStringLiteral("已取消")));
    const Text before = main.text(Box::TxtB);
    MessageRecorder messages;
    // Apply refuses a cancelled result with one message and leaves TxtB as it was.
    click(window, "BtnApply");
    QCOMPARE(messages.messages().size(), size_t(1));
    QVERIFY(main.text(Box::TxtB) == before);
}

// Alt and a letter reach one control of the window, and every button has its letter.
void TestRecipeWindow::accessKeysHaveOneOwnerEach() {
    FrmMain main;
    RecipeWindow& window = *openFrom(main);
    // A pinyin step is added first so that its option controls are checked too.
    addByDoubleClick(window, QStringLiteral("pinyin"), QStringLiteral("pinyin"));
    QMap<QChar, QString> owners;
    const auto own = [&](const QString& name, const QString& text) {
        // The first & not followed by another & marks the access key; a text with none owns no
        // key.
        const qsizetype at = text.indexOf(QRegularExpression(QStringLiteral("&[^&]")));
        if (at < 0) return;
        // Upper-cased so that a and A count as one key.
        const QChar key = text.at(at + 1).toUpper();
        QVERIFY2(!owners.contains(key),
                 qPrintable(QStringLiteral("Alt+%1: %2 and %3").arg(key, owners.value(key), name)));
        owners.insert(key, name);
    };
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        own(button->objectName(), button->text());
    // Labels count as owners too.
    for (const QLabel* label : window.findChildren<QLabel*>()) own(label->objectName(), label->text());
    const QTabBar* tabs = control<QTabWidget>(window, "TabOutput")->tabBar();
    // Tab texts carry access keys as well.
    for (int i = 0; i < tabs->count(); ++i) own(QStringLiteral("TabOutput %1").arg(i), tabs->tabText(i));
    // Every button of the window is reached so.
    for (const QPushButton* button : window.findChildren<QPushButton*>())
        QVERIFY2(owners.values().contains(button->objectName()), qPrintable(button->objectName()));
}

// Saves a picture of the window with a recipe of three steps when XF_SCREENSHOT_DIR names a folder.
void TestRecipeWindow::screenshot() {
    // Skipped unless the variable is set.
    if (qEnvironmentVariableIsEmpty("XF_SCREENSHOT_DIR")) QSKIP("XF_SCREENSHOT_DIR not set");
    FrmMain main;
    main.setText(Box::TxtA, u"<p>头发</p>\r\n<p>一直</p>");
    RecipeWindow& window = *openFrom(main);
    addTraditionalThenUrl(window);
    // The filter finds pinyin by text other than its name.
    addByDoubleClick(window, QStringLiteral("拼音"), QStringLiteral("pinyin"));
    click(window, "Opt_full");
    // hasContent rejects a blank picture.
    QVERIFY(hasContent(xf::uitest::screenshot(window, QStringLiteral("RecipeWindow"))));
}

QTEST_MAIN(TestRecipeWindow)
#include "TestRecipeWindow.moc"
