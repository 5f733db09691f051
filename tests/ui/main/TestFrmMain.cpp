/*
 * Drives the main window FrmMain through child widgets looked up by object name: captions and
 * defaults, option boxes and command buttons against direct registry runs, failure reporting
 * through the status line and message boxes, background jobs for big texts, the tool menu, the
 * clock, and the free functions that write into the input box. Each slot builds its own FrmMain,
 * so typed values and status text never carry from one test to the next. MessageRecorder catches
 * message boxes so the test can read their title and body instead of showing them. Results are
 * read through w.text, which gives line breaks as CR LF, as the typing test shows. WindowRegistry
 * is a single shared instance, so a factory set in one slot stays set for the rest of the run.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include "core/commands/Registry.hpp"
#include "core/commands/TextRules.hpp"
#include "ui/common/MainInput.hpp"
#include "ui/common/Messages.hpp"
#include "ui/common/WindowRegistry.hpp"
#include "ui/main/FrmMain.hpp"

using namespace xf;
using namespace xf::ui;

class TestFrmMain : public QObject {
    Q_OBJECT

private:
    // Finds a text box by object name, or null when none has that name; callers dereference the
    // result, so the name must exist.
    static QPlainTextEdit* box(FrmMain& w, const char* name) {
        return w.findChild<QPlainTextEdit*>(QString::fromLatin1(name));
    }
    // Command buttons are named by index, for example 18 gives "Cmd_18";
    // hasEveryControlWithItsDefaults checks that indices 0 to 37 all exist.
    static QPushButton* cmd(FrmMain& w, int index) {
        return w.findChild<QPushButton*>(QStringLiteral("Cmd_%1").arg(index));
    }

private slots:
    void hasEveryControlWithItsDefaults() {
        FrmMain w;
        QVERIFY(w.windowTitle().startsWith(QStringLiteral("星帆字符串处理工具 V1.7")));
        // The index is passed as the failure text, so a missing button is named in the report.
        for (int i = 0; i < 38; ++i) QVERIFY2(cmd(w, i), qPrintable(QString::number(i)));
        QCOMPARE(cmd(w, 0)->text(), QStringLiteral("利息计算(&M)"));
        QCOMPARE(cmd(w, 37)->text(), QStringLiteral("综合运算(&T)"));
        QVERIFY(cmd(w, 11)->font().bold());
        QCOMPARE(w.findChild<QComboBox*>("Combo3")->currentText(), QStringLiteral("数学函数"));
        QCOMPARE(box(w, "TxtA")->toolTip(), QStringLiteral("待操作字符框"));
        QCOMPARE(box(w, "TxtB")->toolTip(), QStringLiteral("字符操作结果框"));
        QVERIFY(!w.findChild<QCheckBox*>("ChkChoose")->isChecked());
        // The result box starts out holding a help text; one of its lines is matched whole,
        // full-width spaces and punctuation included.
        QVERIFY(box(w, "TxtB")->toPlainText().contains(
            QStringLiteral("　　分组邮件：将结果框一行一个的邮件，用“；”分开，并且可以按照指定数量分组。")));
        // These are only checked to exist as some QWidget, whatever their class.
        for (const char* name : {"PicCopy_0", "PicCut_1", "Picdelete_0", "PicPaste_1", "PicMenu", "LabTime",
                                 "CmdGB2312", "UtfTRans"})
            QVERIFY2(w.findChild<QWidget*>(QString::fromLatin1(name)), name);
    }

    // Each option box starts with its command option's default and feeds that option: a value
    // typed into it gives what the registry gives for the option set so.
    void optionBoxesFeedTheirCommands() {
        // Each row pairs an option line edit with the button that runs its command and the option
        // it feeds; TxtC and TxTH appear twice because one box serves two commands.
        const struct {
            const char* box;
            const char* typed;
            int button;
            const char* command;
            const char* option;
        } boxes[] = {
            {"TxtC", "#", 1, "remove-breaks", "with"}, {"TxtC", "|", 25, "repeat", "separator"},
            {"TxtG", "3", 25, "repeat", "count"},      {"TxtE", "b", 12, "replace", "find"},
            {"TxtF", "XY", 12, "replace", "with"},     {"TxTH", "77", 36, "cipher", "key"},
            {"TxTH", "77", 35, "decipher", "key"},
        };
        // The input mixes a ";", a CR LF pair and a CJK character so that every typed value gives
        // a result unlike the default one, which the check after the loop requires.
        const Text input = u"ab;\r\nb中";
        for (const auto& b : boxes) {
            // A fresh window per row keeps a value typed in an earlier row out of this row's
            // result.
            FrmMain w;
            const Command& command = *findCommand(b.command);
            auto* edit = w.findChild<QLineEdit*>(QString::fromLatin1(b.box));
            QVERIFY2(edit, b.box);
            // Before anything is typed, the box must hold exactly the registry's default for its
            // option.
            QCOMPARE(edit->text(), QString::fromStdString(command.option(b.option)->defaultValue));
            edit->setText(QString::fromUtf8(b.typed));
            w.setText(Box::TxtA, input);
            cmd(w, b.button)->click();
            // The expected input starts from the registry's defaults for this input; then, for
            // every row of the same command, the option is set from what that box holds now, so
            // for repeat both separator and count come from TxtC and TxtG. QVERIFY requires each
            // set call to return a false value.
            CommandInput expected = commandInput(command, input);
            for (const auto& other : boxes) {
                if (std::string_view(other.command) != b.command) continue;
                const auto* otherBox = w.findChild<QLineEdit*>(QString::fromLatin1(other.box));
                QVERIFY(!expected.options.set(other.option, otherBox->text().toStdString()));
            }
            // The window's result must match a direct registry run with those options and differ
            // from a run with the defaults, which shows the typed value reached the command.
            QCOMPARE(w.text(Box::TxtB), *runCommand(command, expected).result);
            QVERIFY2(w.text(Box::TxtB) != *runCommand(command, commandInput(command, input)).result, b.box);
        }
    }

    // Keys are typed as a user would; the Return key in the box reads back through w.text as CR
    // LF.
    void commandButtonsTransformWhatTheUserTyped() {
        FrmMain w;
        auto* in = box(w, "TxtA");
        in->clear();
        QTest::keyClicks(in, "ab");
        QTest::keyClick(in, Qt::Key_Return);
        QTest::keyClicks(in, "c");
        QCOMPARE(w.text(Box::TxtA), Text(u"ab\r\nc"));

        cmd(w, 13)->click();  // 反转字符: the CR LF pair comes out as LF CR
        QCOMPARE(w.text(Box::TxtB), Text(u"c\n\rba"));

        cmd(w, 1)->click();  // 去掉回车 with ";"
        QCOMPARE(w.text(Box::TxtB), Text(u"ab;\nc"));
        // Running a command leaves the input box exactly as typed.
        QCOMPARE(w.text(Box::TxtA), Text(u"ab\r\nc"));
    }

    void commandsChainOnTheExactResultText() {
        FrmMain w;
        w.setText(Box::TxtA, u"a@x.cn\r\nb@y.cn\r\nc@z.cn");
        w.findChild<QLineEdit*>("TxtD")->setText(QStringLiteral("2"));
        cmd(w, 1)->click();  // 去掉回车: each CR becomes ";", the LFs stay
        QCOMPARE(w.text(Box::TxtB), Text(u"a@x.cn;\nb@y.cn;\nc@z.cn"));
        cmd(w, 2)->click();  // 去空去回
        QCOMPARE(w.text(Box::TxtB), Text(u"a@x.cnb@y.cnc@z.cn"));
        w.findChild<QLineEdit*>("TxtC")->setText(QStringLiteral(";"));
        w.setText(Box::TxtB, u"a;b;c");
        cmd(w, 3)->click();  // 分组邮件 on the result box
        // TxtC is ";" and TxtD was set to 2 before the first command; the result is compared
        // exactly, CR LF runs included.
        QCOMPARE(w.text(Box::TxtB), Text(u"a\r\n\r\n\r\nb;c\r\n\r\n\r\n"));
    }

    // For "中a" the byte count treats the CJK character as 2 bytes, giving 2 + 1 = 3, and the
    // character count is 2.
    void countShowsItsMessage() {
        FrmMain w;
        MessageRecorder recorder;
        w.setText(Box::TxtB, u"中a");
        cmd(w, 5)->click();
        QCOMPARE(recorder.messages().size(), size_t(1));
        QCOMPARE(recorder.messages()[0].title, QStringLiteral("中国星帆在线"));
        QCOMPARE(recorder.messages()[0].body,
                 QStringLiteral(
                     "下边文本框字符串的字节数量为(汉字为2个字节)：3 ！ 若汉字算一个字节，则字数为：2 ！"));

        // Selecting positions 0 to 1 covers only 中, so the message switches to its wording for a
        // selection and counts 2 bytes and 1 character.
        auto* result = box(w, "TxtB");
        QTextCursor cursor = result->textCursor();
        cursor.setPosition(0);
        cursor.setPosition(1, QTextCursor::KeepAnchor);
        result->setTextCursor(cursor);
        cmd(w, 5)->click();
        QCOMPARE(recorder.messages()[1].body,
                 QStringLiteral("下边文本框【选中的字符串的字节数量】为(汉字为2个字节)：2 ！ "
                                "若汉字算一个字节，则字数为：1 ！"));
    }

    // The status line starts empty and stays empty after a successful command.
    void aFailedCommandIsToldOnTheStatusLineUntilTheNextCommand() {
        FrmMain w;
        w.show();
        auto* status = w.findChild<QLabel*>("LabStatus");
        QVERIFY(status);
        QCOMPARE(status->text(), QString());
        auto* in = box(w, "TxtA");
        in->clear();
        QTest::keyClicks(in, "255");
        // 255 in base 10 is FF in base 16.
        QTest::mouseClick(cmd(w, 18), Qt::LeftButton);  // 进制转换, 10 to 16
        QCOMPARE(w.text(Box::TxtB), Text(u"FF"));
        QCOMPARE(status->text(), QString());

        // "abc" is no decimal number, so the command fails: the result box keeps FF, the status
        // line gives the reason, and its tooltip carries the same text.
        in->clear();
        QTest::keyClicks(in, "abc");
        QTest::mouseClick(cmd(w, 18), Qt::LeftButton);
        QCOMPARE(w.text(Box::TxtB), Text(u"FF"));  // the result box keeps what it showed
        QCOMPARE(status->text(), QStringLiteral("上一条命令没有执行：不是数字：abc"));
        QCOMPARE(status->toolTip(), status->text());
        QVERIFY(status->isVisible());

        // Any following command that succeeds, here uppercasing "abc" into "ABC", clears the
        // status line.
        QTest::mouseClick(cmd(w, 15), Qt::LeftButton);  // 转换大写 runs
        QCOMPARE(w.text(Box::TxtB), Text(u"ABC"));
        QCOMPARE(status->text(), QString());
    }

    void aFailingCommandChangesNoBox() {
        FrmMain w;
        MessageRecorder recorder;
        // CboByteEncoding sets how 十六进制->字 turns the hexadecimal pairs back into characters.
        auto* encoding = w.findChild<QComboBox*>("CboByteEncoding");
        QVERIFY(encoding);
        encoding->setCurrentText(QStringLiteral("UTF-8"));
        w.setText(Box::TxtA, u"FF");
        w.setText(Box::TxtB, u"kept");
        cmd(w, 31)->click();  // 十六进制->字: FF is no UTF-8
        QCOMPARE(w.text(Box::TxtA), Text(u"FF"));
        QCOMPARE(w.text(Box::TxtB), Text(u"kept"));
        // The failure is reported both as exactly one message box and on the status line.
        QCOMPARE(recorder.messages().size(), size_t(1));
        QVERIFY2(w.statusText().startsWith(QStringLiteral("上一条命令没有执行：")), qPrintable(w.statusText()));

        // A pair that is no hexadecimal digits is named, not read as U+0000.
        encoding->setCurrentText(QStringLiteral("GBK"));
        // In "zz41" the first pair "zz" is no hexadecimal digits; the message gives its position
        // counted from 1.
        w.setText(Box::TxtA, u"zz41");
        cmd(w, 31)->click();
        QCOMPARE(w.text(Box::TxtB), Text(u"kept"));
        QCOMPARE(w.statusText(), QStringLiteral("上一条命令没有执行：第 1 个字符起的“zz”不是十六进制数字"));
        // Cleared so the next check counts messages from zero.
        recorder.clear();

        // Options that cannot go together are told before anything runs.
        w.findChild<QComboBox*>("Combo2")->setCurrentText(QStringLiteral("10"));
        // This conflict is reported in one message and the result box is left untouched.
        cmd(w, 18)->click();  // 进制转换 from 10 to 10
        QCOMPARE(recorder.messages().size(), size_t(1));
        QVERIFY(recorder.messages()[0].body.startsWith(QStringLiteral("转换前和转换后的进制不要相同！")));
        QCOMPARE(w.text(Box::TxtB), Text(u"kept"));

        // Opening a file starts afresh: the status line no longer tells of the failed command.
        QTemporaryDir dir;
        // The file is written with a bare LF and must come back as "abc\r\n"; the check just
        // before opening proves the status line held text that the opening then cleared.
        QFile file(dir.filePath(QStringLiteral("新.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("abc\n");
        file.close();
        QVERIFY(!w.statusText().isEmpty());
        QVERIFY(w.openFile(file.fileName()));
        QCOMPARE(w.text(Box::TxtA), Text(u"abc\r\n"));
        QCOMPARE(w.statusText(), QString());
    }

    // Every registry command must have an action named Command_ followed by its name in
    // CommandListMenu.
    void theCommandListRunsEveryRegistryCommand() {
        FrmMain w;
        auto* list = w.findChild<QMenu*>("CommandListMenu");
        QVERIFY(list);
        for (const Command& command : commandRegistry()) {
            const QString name = QStringLiteral("Command_%1").arg(QString::fromUtf8(command.name.data(),
                                                                                    qsizetype(command.name.size())));
            QVERIFY2(list->findChild<QAction*>(name), qPrintable(name));
        }
        w.setText(Box::TxtA, u"中\"");
        list->findChild<QAction*>("Command_js-escape")->trigger();  // no button of its own
        QCOMPARE(w.text(Box::TxtB), Text(u"\\u4e2d\\\""));
    }

    // The text grows by "abc" until it passes kBigTextCharacters, enough to make the window run
    // the command as a busy job, so the test waits for isBusy to turn false, up to 20 seconds.
    void aFailedBigCommandIsToldWhenItEnds() {
        FrmMain w;
        Text big;
        while (big.size() <= kBigTextCharacters) big += u"abc";
        w.setText(Box::TxtA, big);
        w.setText(Box::TxtB, u"old");
        cmd(w, 18)->click();  // 进制转换 of a text that is no number
        QTRY_VERIFY_WITH_TIMEOUT(!w.isBusy(), 20000);
        QCOMPARE(w.text(Box::TxtB), Text(u"old"));
        QVERIFY(w.statusText().startsWith(QStringLiteral("上一条命令没有执行：不是数字：abcabc")));
        // The status text is checked to hold no line break.
        QVERIFY(!w.statusText().contains(QLatin1Char('\n')));
        cmd(w, 14)->click();  // 转换小写
        QTRY_VERIFY_WITH_TIMEOUT(!w.isBusy(), 20000);
        // A later successful command clears the status line here too.
        QCOMPARE(w.statusText(), QString());
    }

    // The window must be exposed so that the double-clicks below reach real widgets.
    void doubleClickOnTheBackgroundRestoresTheStartTexts() {
        FrmMain w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const Text startA = w.text(Box::TxtA);
        const Text startB = w.text(Box::TxtB);
        QVERIFY(!startA.empty() && !startB.empty());
        cmd(w, 11)->click();  // 清空文本
        QCOMPARE(w.text(Box::TxtA), Text());
        QCOMPARE(w.text(Box::TxtB), Text());

        // A double-click on a control does not restore.
        QTest::mouseDClick(cmd(w, 13), Qt::LeftButton);
        QCOMPARE(w.text(Box::TxtA), Text());

        // The point (2, 2) lies on the window itself, away from any control.
        QTest::mouseDClick(&w, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(w.text(Box::TxtA), startA);
        QCOMPARE(w.text(Box::TxtB), startB);
    }

    // Separators sit at indices 10, 16, 19 and 21, named MnuFenGe to MnuFenGe3; the names and
    // count are compared one by one.
    void toolMenuListsItsEntriesInOrder() {
        FrmMain w;
        const QStringList expected = {
            "MnuBase64", "MnuQuWeiMa", "MnuJiao",  "MnuJinZhi", "MnuShiLiu", "MnuMd5",
            "WAPEncode", "MnuAscii",   "MnuEscape", "MnuAES",   "MnuFenGe",  "MnuCal",
            "MnuCaiWu",  "MnuLiXi",    "MnuFC",    "MnuSJX",    "MnuFenGe1", "MnuShFZ",
            "MnuZuZhi",  "MnuFenGe2",  "MnuCalendar", "MnuFenGe3", "MnuRecipe",
            "MnuDetect",
        };
        const auto actions = w.toolMenu()->actions();
        QCOMPARE(actions.size(), expected.size());
        for (int i = 0; i < actions.size(); ++i) QCOMPARE(actions[i]->objectName(), expected[i]);
        QVERIFY(actions[10]->isSeparator() && actions[16]->isSeparator() && actions[19]->isSeparator() &&
                actions[21]->isSeparator());
        QCOMPARE(actions[22]->text(), QStringLiteral("配方(&F)"));
        QCOMPARE(actions[20]->text(), QStringLiteral("万年历(&Y)"));
        QCOMPARE(actions[8]->text(), QStringLiteral("HTML/JS转义(&H)"));
        QCOMPARE(actions[0]->text(), QStringLiteral("Base64编解码器(&T)"));
        QCOMPARE(actions[15]->text(), QStringLiteral("▽三角形面积计算(&J)"));
        QCOMPARE(actions[17]->text(), QStringLiteral("身份证15位升18位(&Z)"));
        QCOMPARE(w.toolMenu()->title(), QStringLiteral("其他功能"));
    }

    // Alt and a letter reach one control: no two controls of the window, and no two entries of the
    // tool menu, share an access key, and every "(X)" of a caption is one.
    void eachAccessKeyHasOneOwner() {
        // The first "&" followed by anything but "&" marks the key, so a literal "&&" is skipped;
        // for "利息计算(&M)" this gives 'M', and uppercasing makes &m and &M count as the same key.
        FrmMain w;
        const auto keyOf = [](const QString& text) -> QChar {
            const qsizetype at = text.indexOf(QRegularExpression(QStringLiteral("&[^&]")));
            return at < 0 ? QChar() : text.at(at + 1).toUpper();
        };
        // Any "(X)" caption without "&" fails, since it shows a key letter that no "&" defines;
        // then each key is recorded with its first owner, and a second owner fails with both
        // names.
        const auto checkOwners = [&](const QList<QPair<QString, QString>>& captions) {
            QMap<QChar, QString> owners;
            for (const auto& [name, text] : captions) {
                QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("\\((?!&)[A-Z]\\)"))),
                         qPrintable(name + QStringLiteral(" shows a key it lacks: ") + text));
                const QChar key = keyOf(text);
                if (key.isNull()) continue;
                QVERIFY2(!owners.contains(key), qPrintable(QStringLiteral("Alt+%1: %2 and %3").arg(key, owners.value(key), name)));
                owners.insert(key, name);
            }
        };
        // Buttons and labels are checked together as one set; the tool menu's entries are checked
        // as a separate set.
        QList<QPair<QString, QString>> controls;
        for (const QAbstractButton* button : w.findChildren<QAbstractButton*>()) controls.append({button->objectName(), button->text()});
        for (const QLabel* label : w.findChildren<QLabel*>()) controls.append({label->objectName(), label->text()});
        checkOwners(controls);
        QList<QPair<QString, QString>> entries;
        for (const QAction* action : w.toolMenu()->actions()) entries.append({action->objectName(), action->text()});
        checkOwners(entries);
    }

    void menuEntryOpensItsWindowOnce() {
        FrmMain w;
        int created = 0;
        // The factory is replaced by one that counts its calls, so a second trigger must reuse the
        // open window instead of creating another.
        WindowRegistry::instance().setFactory(WindowId::Hex, [&](QWidget* parent) {
            ++created;
            auto* window = new QWidget(parent, Qt::Window);
            window->setObjectName(QStringLiteral("FrmHex"));
            return window;
        });
        QAction* hex = w.toolMenu()->findChild<QAction*>("MnuShiLiu");
        QVERIFY(hex);
        hex->trigger();
        hex->trigger();
        QCOMPARE(created, 1);
        QWidget* window = WindowRegistry::instance().find(WindowId::Hex);
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->windowModality(), Qt::ApplicationModal);
        window->close();
        // Removal from the registry is polled with QTRY, since it need not happen at once when the
        // window closes.
        QTRY_VERIFY(!WindowRegistry::instance().find(WindowId::Hex));
    }

    // In Qt, changing window flags hides a shown widget, so visibility is checked after each
    // toggle as well as the flag.
    void alwaysOnTopFollowsTheCheckBox() {
        FrmMain w;
        w.show();
        auto* check = w.findChild<QCheckBox*>("ChkChoose");
        check->click();
        QVERIFY(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(w.isVisible());
        check->click();
        QVERIFY(!w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(w.isVisible());
    }

    // setClock supplies the time, and the label must update right after it, without waiting for a
    // timer tick; the tooltip gives the lunar date and the zodiac sign.
    void clockShowsDateTimeWeekdayAndLunarDate() {
        FrmMain w;
        w.setClock([] { return QDateTime(QDate(2004, 3, 21), QTime(9, 8, 7)); });
        auto* label = w.findChild<QLabel*>("LabTime");
        QVERIFY(label->text().endsWith(QStringLiteral(" 星期日")));
        QVERIFY(label->text().contains(QStringLiteral("9:08:07")));
        QCOMPARE(label->toolTip(), QStringLiteral("农历甲申年(猴)闰二月初一 白羊"));

        w.setClock([] { return QDateTime(QDate(2026, 12, 14), QTime(23, 59, 58)); });
        QVERIFY(label->text().endsWith(QStringLiteral(" 星期一")));
        QCOMPARE(label->toolTip(), QStringLiteral("农历丙午年(马)十一月初六 射手"));

        w.setClock([] { return QDateTime(QDate(2099, 1, 5), QTime(1, 2, 3)); });  // computed calendar
        QVERIFY(label->text().endsWith(QStringLiteral(" 星期一")));
        QCOMPARE(label->toolTip(), QStringLiteral("农历戊午年(马)腊月十五 摩蝎"));

        // For a date outside the covered range only the sign is shown, without the lunar date.
        w.setClock([] { return QDateTime(QDate(2400, 1, 5), QTime(1, 2, 3)); });  // beyond 1700 … 2300
        QCOMPARE(label->toolTip(), QStringLiteral("摩蝎"));
    }

    // The text is built past kBigTextCharacters so the reversal runs as a job away from the window
    // thread; the window reports busy right after the click.
    void bigTextsAreTransformedAwayFromTheWindowThread() {
        FrmMain w;
        Text big;
        for (size_t i = 0; big.size() <= kBigTextCharacters; ++i) big += u"中文abc\r\n";
        w.setText(Box::TxtA, big);
        w.setText(Box::TxtB, u"old");
        cmd(w, 13)->click();  // 反转字符
        QVERIFY(w.isBusy());
        cmd(w, 9)->click();  // ignored while the first job runs
        QTRY_VERIFY_WITH_TIMEOUT(!w.isBusy(), 20000);
        // The expected result is big reversed element by element.
        QCOMPARE(w.text(Box::TxtB), Text(big.rbegin(), big.rend()));

        // A cancelled job leaves the result box as it was.
        w.setText(Box::TxtB, u"kept");
        // Cancelling through the ProgressBusy dialog discards the job's result, so the result box
        // keeps "kept".
        cmd(w, 15)->click();  // 转换大写
        auto* progress = w.findChild<QProgressDialog*>("ProgressBusy");
        QVERIFY(progress);
        progress->cancel();
        QTRY_VERIFY_WITH_TIMEOUT(!w.isBusy(), 20000);
        QCOMPARE(w.text(Box::TxtB), Text(u"kept"));
    }

    // Clicking the dialog's own button cancels, and busy must turn false at once so the next
    // command starts straight away.
    void aCommandClickedRightAfterCancelRuns() {
        FrmMain w;
        Text big;
        while (big.size() <= kBigTextCharacters) big += u"中文Abc\r\n";
        w.setText(Box::TxtA, big);
        cmd(w, 15)->click();  // 转换大写
        w.findChild<QProgressDialog*>("ProgressBusy")->findChild<QPushButton*>()->click();  // 取消
        QVERIFY(!w.isBusy());
        cmd(w, 14)->click();  // 转换小写, honoured at once
        QVERIFY(w.isBusy());
        QTRY_VERIFY_WITH_TIMEOUT(!w.isBusy(), 20000);
        QTest::qWait(100);  // the cancelled job, had it been kept, would land by now
        QCOMPARE(w.text(Box::TxtB), ToLowerCase(big));
    }

    // appendToMainInput and replaceMainInput write into this window's TxtA without being handed
    // the window.
    void toolWindowsHandBackIntoTheInputBox() {
        FrmMain w;
        w.setText(Box::TxtA, u"x");
        appendToMainInput(u"\r\ny");
        QCOMPARE(w.text(Box::TxtA), Text(u"x\r\ny"));
        replaceMainInput(u"z");
        QCOMPARE(box(w, "TxtA")->toPlainText(), QStringLiteral("z"));
    }
};

QTEST_MAIN(TestFrmMain)
#include "TestFrmMain.moc"
