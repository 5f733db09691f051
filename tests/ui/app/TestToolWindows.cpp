/*
 * Opens every tool window in two ways: through the main window's tool menu actions, command
 * buttons, clock and recipe entries, and directly through WindowRegistry for each WindowId from 0
 * up to Recipe. Each window is checked for its object name, title, modality, dialog window type,
 * title-bar buttons, centring, F1 help link and Esc closing, then closed and waited on until the
 * registry no longer finds it. registerToolWindows must run before any window is opened.
 */
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

#include "support/UiTest.hpp"
#include "ui/ToolWindows.hpp"
#include "ui/common/Links.hpp"
#include "ui/common/WindowRegistry.hpp"
#include "ui/main/FrmMain.hpp"

using namespace xf;
using namespace xf::ui;

// The whole program's window table: every way the main window opens a window reaches a real one.
class TestToolWindows : public QObject {
    Q_OBJECT

private:
    QTemporaryDir settingsFolder_;

    // Opens through `open`, checks the window that appears, then closes it.
    static void expectWindow(WindowId id, const QString& name, const std::function<void()>& open) {
        // The window must not already be open, or finding it after open would prove nothing.
        QVERIFY2(!WindowRegistry::instance().find(id), qPrintable(name));
        open();
        QWidget* window = WindowRegistry::instance().find(id);
        QVERIFY2(window, qPrintable(name));
        QCOMPARE(window->objectName(), name);
        QVERIFY(window->isVisible());
        QVERIFY(!window->windowTitle().isEmpty());
        window->close();
        // QTRY polls, so the registry may drop the window some time after the close call returns.
        QTRY_VERIFY2(!WindowRegistry::instance().find(id), qPrintable(name));
    }

private slots:
    void initTestCase() {
        // Windows that keep settings (the resistor window saves on close) write into a
        // temporary folder, not the user's.
        QVERIFY(settingsFolder_.isValid());
        xf::uitest::keepSettingsIn(settingsFolder_.path());
        // Tool windows are registered once, before any test asks the registry for one.
        registerToolWindows();
    }

    void everyMenuEntryOpensItsWindow() {
        FrmMain w;
        // Each entry names the QAction under the tool menu, the id it should open and the object
        // name the opened window must carry.
        const struct {
            const char* action;
            WindowId id;
            const char* window;
        } entries[] = {
            {"MnuBase64", WindowId::Base64, "FrmBase64"}, {"MnuQuWeiMa", WindowId::AreaCode, "FrmQWM"},
            {"MnuJiao", WindowId::Width, "FrmQBjiao"},    {"MnuJinZhi", WindowId::BaseConverter, "FrmJinZhi"},
            {"MnuShiLiu", WindowId::Hex, "FrmHex"},       {"MnuMd5", WindowId::Md5, "FrmMD5"},
            {"WAPEncode", WindowId::Wap, "FrmWAP"},       {"MnuAscii", WindowId::Ascii, "FrmAscii"},
            {"MnuAES", WindowId::Aes, "FrmRijndael"},     {"MnuCal", WindowId::Calculator, "FrmCal"},
            {"MnuCaiWu", WindowId::Money, "FrmMoney"},    {"MnuLiXi", WindowId::Interest, "FrmLixi"},
            {"MnuFC", WindowId::Equations, "FrmFC"},      {"MnuSJX", WindowId::Triangle, "FrmSJX"},
            {"MnuShFZ", WindowId::IdCard, "FrmSFZ"},      {"MnuZuZhi", WindowId::Resistor, "FrmZuZhi"},
            {"MnuCalendar", WindowId::Calendar, "FrmCalendar"},
            {"MnuEscape", WindowId::Escape, "FrmEscape"},
            {"MnuRecipe", WindowId::Recipe, "RecipeWindow"},
            {"MnuDetect", WindowId::Detect, "DetectWindow"},
        };
        for (const auto& entry : entries) {
            QAction* action = w.toolMenu()->findChild<QAction*>(QString::fromLatin1(entry.action));
            QVERIFY2(action, entry.action);
            expectWindow(entry.id, QString::fromLatin1(entry.window), [action] { action->trigger(); });
        }
    }

    void commandButtonsAndTheClockOpenTheirWindows() {
        FrmMain w;
        auto button = [&](int index) {
            // Command buttons are found by the name Cmd_ followed by their index, the same
            // numbering runCommand uses.
            return w.findChild<QPushButton*>(QStringLiteral("Cmd_%1").arg(index));
        };
        expectWindow(WindowId::Interest, QStringLiteral("FrmLixi"), [&] { button(0)->click(); });
        expectWindow(WindowId::About, QStringLiteral("FrmAbout"), [&] { button(6)->click(); });
        expectWindow(WindowId::Calculator, QStringLiteral("FrmCal"), [&] { button(37)->click(); });
        auto* clock = w.findChild<QLabel*>(QStringLiteral("LabTime"));
        expectWindow(WindowId::Calendar, QStringLiteral("FrmCalendar"),
                     [&] { QTest::mouseClick(clock, Qt::LeftButton); });
        // The recipe window is reached twice, from the command list menu and from its tool button,
        // each time starting closed.
        auto* recipes = w.findChild<QMenu*>(QStringLiteral("CommandListMenu"))->findChild<QAction*>(QStringLiteral("CommandListRecipe"));
        expectWindow(WindowId::Recipe, QStringLiteral("RecipeWindow"), [&] { recipes->trigger(); });
        expectWindow(WindowId::Recipe, QStringLiteral("RecipeWindow"),
                     [&] { w.findChild<QToolButton*>(QStringLiteral("RecipeButton"))->click(); });
    }

    // A modal window that its owner could cover would leave the program looking frozen: every
    // tool window is a dialog of the main window (the window type window managers keep above its
    // owner), modal, with no minimise button, and no maximise button when its size is fixed.
    void everyToolWindowIsAModalDialogOfTheMainWindow() {
        FrmMain w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        bool sawFixedSize = false;
        // Walks every id from 0 to Recipe, so Recipe must stay the last WindowId for the loop to
        // cover them all.
        for (int id = 0; id <= static_cast<int>(WindowId::Recipe); ++id) {
            const auto window = static_cast<WindowId>(id);
            QWidget* tool = WindowRegistry::instance().open(window, &w);
            QVERIFY(tool);
            const QString name = tool->objectName();
            QVERIFY2(QTest::qWaitForWindowExposed(tool), qPrintable(name));
            QCOMPARE(tool->windowModality(), Qt::ApplicationModal);
            // The window handle is checked first, since the lines below dereference it.
            QVERIFY2(tool->windowHandle(), qPrintable(name));
            QCOMPARE(tool->windowHandle()->transientParent(), w.windowHandle());
            const Qt::WindowFlags flags = tool->windowHandle()->flags();
            QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
            QVERIFY2(!(flags & Qt::WindowMinimizeButtonHint), qPrintable(name));
            // A window whose minimum and maximum sizes match is fixed and must lack the maximise
            // button; any other must have it.
            const bool fixedSize = tool->minimumSize() == tool->maximumSize();
            sawFixedSize = sawFixedSize || fixedSize;
            QVERIFY2(bool(flags & Qt::WindowMaximizeButtonHint) == !fixedSize, qPrintable(name));
            // Frameless windows draw no title bar, so only framed ones must offer a close button.
            if (!(flags & Qt::FramelessWindowHint)) QVERIFY2(flags & Qt::WindowCloseButtonHint, qPrintable(name));
            WindowRegistry::instance().close(window);
            QTRY_VERIFY2(!WindowRegistry::instance().find(window), qPrintable(name));
        }
        QVERIFY(sawFixedSize);  // the calendar's picture has one size
    }

    // Every tool window opens centred over the main window, within the screen, and belongs to it; F1 opens its own
    // help section, which the help pages hold; Esc closes it.
    void everyToolWindowIsCentredAnswersF1AndClosesOnEsc() {
        FrmMain w;
        // Placing the main window near the screen's corner may leave a large tool unable to centre
        // within the screen.
        w.move(40, 30);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        std::vector<QUrl> opened;
        // The hook records each link instead of opening it, so F1 can be checked by its URL.
        setLinkHook([&](const QUrl& url) { opened.push_back(url); });
        QSet<QString> sections;
        for (int id = 0; id <= static_cast<int>(WindowId::Recipe); ++id) {
            const auto window = static_cast<WindowId>(id);
            QWidget* tool = WindowRegistry::instance().open(window, &w);
            QVERIFY(tool);
            const QString name = tool->objectName();
            tool->activateWindow();
            // Keys go to the active window, so each round waits for the tool to become active
            // first.
            QTRY_COMPARE(QApplication::activeWindow(), tool);
            QCOMPARE(tool->parentWidget(), &w);
            QVERIFY2(tool->isWindow(), qPrintable(name));
            const QPoint offCentre = tool->frameGeometry().center() - w.frameGeometry().center();
            const QRect screen = w.screen()->availableGeometry();
            QRect centred(QPoint(0, 0), tool->frameGeometry().size());
            centred.moveCenter(w.frameGeometry().center());
            // Centring within 4 pixels of Manhattan distance is required only when a centred frame
            // would fit on the available screen; otherwise the window need only stay on the
            // screen.
            if (screen.contains(centred)) QVERIFY2(offCentre.manhattanLength() <= 4, qPrintable(name));
            QVERIFY2(screen.contains(tool->frameGeometry()), qPrintable(name));

            QTest::keyClick(tool, Qt::Key_F1);
            QVERIFY2(!opened.empty(), qPrintable(name));
            QCOMPARE(opened.back().fragment(), helpSectionOf(window));
            // The link points to a local help page, which must contain an element with the
            // section's id.
            QFile page(opened.back().toLocalFile());
            QVERIFY(page.open(QIODevice::ReadOnly));
            QVERIFY2(QString::fromUtf8(page.readAll()).contains(QStringLiteral("id=\"%1\"").arg(helpSectionOf(window))),
                     qPrintable(name));
            sections.insert(helpSectionOf(window));

            QTest::keyClick(tool, Qt::Key_Escape);
            QTRY_VERIFY2(!WindowRegistry::instance().find(window), qPrintable(name));
        }
        // One distinct section per id, so no two windows share a help section.
        QCOMPARE(sections.size(), static_cast<int>(WindowId::Recipe) + 1);

        w.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &w);
        QTest::keyClick(&w, Qt::Key_F1);
        // The main window's own F1 opens its separate section; the hook is then cleared so the
        // lambda holding opened is not called after it goes out of scope.
        QCOMPARE(opened.back().fragment(), QString::fromLatin1(kMainHelpSection));
        setLinkHook(nullptr);
    }
};

QTEST_MAIN(TestToolWindows)
#include "TestToolWindows.moc"
