#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "ui/ToolWindows.hpp"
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
        QVERIFY2(!WindowRegistry::instance().find(id), qPrintable(name));
        open();
        QWidget* window = WindowRegistry::instance().find(id);
        QVERIFY2(window, qPrintable(name));
        QCOMPARE(window->objectName(), name);
        QVERIFY(window->isVisible());
        QVERIFY(!window->windowTitle().isEmpty());
        window->close();
        QTRY_VERIFY2(!WindowRegistry::instance().find(id), qPrintable(name));
    }

private slots:
    void initTestCase() {
        // Windows that keep settings (the resistor window saves on close) write into a
        // temporary folder, not the user's.
        QVERIFY(settingsFolder_.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder_.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder_.path());
        registerToolWindows();
    }

    void everyMenuEntryOpensItsWindow() {
        FrmMain w;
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
            return w.findChild<QPushButton*>(QStringLiteral("Cmd_%1").arg(index));
        };
        expectWindow(WindowId::Interest, QStringLiteral("FrmLixi"), [&] { button(0)->click(); });
        expectWindow(WindowId::About, QStringLiteral("FrmAbout"), [&] { button(6)->click(); });
        expectWindow(WindowId::Calculator, QStringLiteral("FrmCal"), [&] { button(37)->click(); });
        auto* clock = w.findChild<QLabel*>(QStringLiteral("LabTime"));
        expectWindow(WindowId::Calendar, QStringLiteral("FrmCalendar"),
                     [&] { QTest::mouseClick(clock, Qt::LeftButton); });
    }
};

QTEST_MAIN(TestToolWindows)
#include "TestToolWindows.moc"
