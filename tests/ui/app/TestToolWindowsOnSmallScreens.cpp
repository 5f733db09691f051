/*
 * Opens every tool window on each of two emulated screens and checks that its whole frame lies
 * inside the screen's available area, at no less than its layout's minimum size hint. main writes
 * kScreens to a temporary JSON file and names it in QT_QPA_PLATFORM before QApplication is built,
 * because the platform sets up its screens when the application is constructed. The data-driven
 * test places the main form on the chosen screen, then opens, measures and closes each WindowId in
 * turn.
 */
#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

#include "support/UiTest.hpp"
#include "ui/ToolWindows.hpp"
#include "ui/common/WindowRegistry.hpp"
#include "ui/main/FrmMain.hpp"

using namespace xf;
using namespace xf::ui;

namespace {

// Two screens for the offscreen platform: a small one, and 1920 × 1080 at twice the usual density,
// which leaves windows 960 × 540 of room.
constexpr char kScreens[] = R"({"screens": [
    {"name": "small", "x": 0, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96},
    {"name": "double", "x": 1024, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 192, "logicalBaseDpi": 96}
]})";

}  // namespace

// Every tool window opens within the screen it opens on, whole: title bar, boxes and buttons.
class TestToolWindowsOnSmallScreens : public QObject {
    Q_OBJECT

private:
    // The folder handed to keepSettingsIn; it lives as long as the test object and is removed with
    // it.
    QTemporaryDir settingsFolder_;

private slots:
    void initTestCase() {
        QVERIFY(settingsFolder_.isValid());
        xf::uitest::keepSettingsIn(settingsFolder_.path());
        registerToolWindows();
        // Both entries of kScreens must have reached the offscreen platform, or a data row would
        // look up a screen that does not exist.
        QCOMPARE(QGuiApplication::screens().size(), 2);
    }

    void everyToolWindowOpensWithinItsScreen_data() {
        QTest::addColumn<QString>("screenName");
        QTest::addColumn<QSize>("room");
        QTest::newRow("1024×768") << QStringLiteral("small") << QSize(1024, 768);
        // Room is the logical size: a logical DPI of 192 over a base of 96 scales by 2, so 1920 /
        // 2 = 960 and 1080 / 2 = 540.
        QTest::newRow("1920×1080 at 2×") << QStringLiteral("double") << QSize(960, 540);
    }

    void everyToolWindowOpensWithinItsScreen() {
        QFETCH(QString, screenName);
        QFETCH(QSize, room);
        QScreen* screen = nullptr;
        for (QScreen* each : QGuiApplication::screens())
            if (each->name() == screenName) screen = each;
        QVERIFY(screen);
        const QRect available = screen->availableGeometry();
        QCOMPARE(available.size(), room);

        FrmMain w;
        // Placing the main form 10 px inside the screen's top-left corner puts it on that screen;
        // the QTRY_COMPARE waits until Qt reports it there, since tool windows are opened with it
        // as owner.
        w.move(available.topLeft() + QPoint(10, 10));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_COMPARE(w.screen(), screen);
        // Walks the ids as integers from 0 up to and including Recipe, so an id declared after
        // Recipe is not covered.
        for (int id = 0; id <= static_cast<int>(WindowId::Recipe); ++id) {
            const auto window = static_cast<WindowId>(id);
            QWidget* tool = WindowRegistry::instance().open(window, &w);
            QVERIFY(tool);
            const QString name = tool->objectName();
            QVERIFY2(QTest::qWaitForWindowExposed(tool), qPrintable(name));
            // frameGeometry includes the title bar and borders, so the containment check covers
            // the whole window and not only its inside.
            const QRect frame = tool->frameGeometry();
            QString where;
            QDebug(&where) << name << frame << "in" << available;
            QVERIFY2(available.contains(frame), qPrintable(where));
            // Made to fit, never below what its layout needs.
            QVERIFY2(tool->width() >= tool->minimumSizeHint().width(), qPrintable(name));
            QVERIFY2(tool->height() >= tool->minimumSizeHint().height(), qPrintable(name));
            WindowRegistry::instance().close(window);
            // Waits until the registry no longer finds the closed window, so the next id opens
            // with nothing of this one left behind.
            QTRY_VERIFY2(!WindowRegistry::instance().find(window), qPrintable(name));
        }
    }
};

// The screens are chosen before the application starts.
int main(int argc, char* argv[]) {
    QTemporaryDir folder;
    if (!folder.isValid()) return 1;
    QFile screens(folder.filePath(QStringLiteral("screens.json")));
    if (!screens.open(QIODevice::WriteOnly) || screens.write(kScreens) < 0) return 1;
    screens.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens.fileName()));
    QApplication app(argc, argv);
    TestToolWindowsOnSmallScreens test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestToolWindowsOnSmallScreens.moc"
