/*
 * Exercises the colour-code resistor window, whose four lists pick two digits, a multiplier and a
 * tolerance. Each test checks the value label and the painted band colours that follow from those
 * lists. The window restores its list choices and position from an INI file after it is
 * constructed, so tests wait for that restore before choosing. Closing saves the choices, and the
 * exit button Command1 deletes the stored group. initTestCase points user-scope INI files at a
 * temporary folder and init empties the file, so every test starts from the defaults.
 */
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest>
#include <functional>
#include <memory>

#include "support/UiTest.hpp"
#include "ui/calc/CalcWindows.hpp"
#include "ui/calc/ResistorShapes.hpp"
#include "ui/calc/ResistorWindow.hpp"
#include "ui/common/Links.hpp"
#include "ui/common/WindowRegistry.hpp"

using namespace xf::ui;

namespace {

// Uses the format, scope, organisation and application under which the tests expect the window to
// keep its Settings group, so both sides reach the same file.
QSettings storedSettings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("xingfan"),
                     QStringLiteral("Resistor Calculator"));
}

struct Resistor {
    std::unique_ptr<ResistorWindow> window;

    // Shown on creation so that the focus checks and keyboard choices act on a visible window.
    Resistor() : window(std::make_unique<ResistorWindow>()) { window->show(); }

    QComboBox* list(int band) {
        return window->findChild<QComboBox*>(QStringLiteral("ColorBox_%1").arg(band));
    }
    ResistorShape* band(int index) {
        return window->findChild<ResistorShape*>(QStringLiteral("Color_%1").arg(index));
    }
    QString result() { return window->findChild<QLabel*>("Label2")->text(); }

    // Chooses an item with the keyboard: first item, then down to the wanted one.
    void choose(int bandIndex, int position) {
        QComboBox* box = list(bandIndex);
        box->setFocus();
        // Home moves to index 0 whatever was restored, so the count of Down presses equals the
        // wanted index.
        QTest::keyClick(box, Qt::Key_Home);
        for (int i = 0; i < position; ++i) QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(box->currentIndex(), position);
    }
    // The restore happens after construction, so the last list gaining an index marks it done;
    // QTRY keeps handling events until then.
    void waitForRestore() { QTRY_VERIFY(list(3)->currentIndex() >= 0); }
};

// Runs `steps` inside the application's event loop, where a request to quit takes effect (outside
// it QCoreApplication::quit() does nothing), and tells whether anything asked the application to quit.
bool stepsAskToQuit(const std::function<void()>& steps) {
    xf::uitest::QuitWatch watch;
    qApp->installEventFilter(&watch);
    // Queued with zero delay so the steps start only once the exec call below is running the loop.
    QTimer::singleShot(0, qApp, [&] {
        steps();
        // Ends the loop started below when the steps finish, so exec returns even when nothing
        // asked to quit.
        QCoreApplication::exit();
    });
    QCoreApplication::exec();
    // Removed before watch goes out of scope, so the application keeps no filter pointer to a
    // destroyed object.
    qApp->removeEventFilter(&watch);
    return watch.asked;
}

}  // namespace

class TestResistorWindow final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void firstStartShowsTheDefaults();
    void bandsAndValueFollowTheLists();
    void absentToleranceBandTakesTheBodyColour();
    void closingSavesAndTheNextWindowRestores();
    void closingEndsOnlyThisWindow_data();
    void closingEndsOnlyThisWindow();
    void exitDeletesTheSettings();
    void unreadableSettingsLeaveTheListOpen();
    void positionOnNoScreenIsNotRestored();
    void pictureOpensTheResistorPage();
    void screenshotShowsTheBandColours();

private:
    // Holds the INI files for the whole run and is removed together with the test object.
    QTemporaryDir settingsDir_;
};

void TestResistorWindow::initTestCase() {
    QVERIFY(settingsDir_.isValid());
    QStandardPaths::setTestModeEnabled(true);
    // Redirects user-scope INI files into the temporary folder, keeping test runs away from the
    // user's real settings.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir_.path());
}

void TestResistorWindow::init() {
    // Every test begins with no stored Settings group, and therefore with the default 100 ohm, 5%
    // choice.
    storedSettings().clear();
}

void TestResistorWindow::firstStartShowsTheDefaults() {
    Resistor r;
    QCOMPARE(r.window->windowTitle(), QStringLiteral("电阻阻值计算器"));
    QCOMPARE(r.list(0)->currentIndex(), -1);  // nothing chosen until the settings are restored
    r.waitForRestore();
    QCOMPARE(r.result(), QStringLiteral("100 欧姆 At ±5% 容限"));
    QCOMPARE(r.list(0)->currentText(), QStringLiteral("1 褐色"));
    QCOMPARE(r.list(1)->currentText(), QStringLiteral("0 黑色"));
    QCOMPARE(r.list(2)->currentText(), QStringLiteral("*10 褐色"));
    QCOMPARE(r.list(3)->currentText(), QStringLiteral("5% 金黄色"));
    // Brown, black, brown and gold: the defaults sit at indices 1, 0, 1 and 2.
    QCOMPARE(r.band(0)->fill(), QColor(128, 64, 64));
    QCOMPARE(r.band(1)->fill(), QColor(0, 0, 0));
    QCOMPARE(r.band(2)->fill(), QColor(128, 64, 64));
    QCOMPARE(r.band(3)->fill(), QColor(226, 196, 133));
    QTRY_VERIFY(r.list(0)->hasFocus());
}

void TestResistorWindow::bandsAndValueFollowTheLists() {
    Resistor r;
    r.waitForRestore();
    // In the two digit lists the index equals the digit. In the multiplier list, index k
    // multiplies by 10^k for k up to 6, and indices 7 and 8 multiply by 0.1 and 0.01. So 2, 2 and
    // index 3 give 22 × 1000 = 22 kΩ, 5, 6 and index 5 give 5.6 MΩ, and 4, 7 and index 8 give 0.47
    // Ω.
    r.choose(0, 2);
    r.choose(1, 2);
    r.choose(2, 3);
    QCOMPARE(r.result(), QStringLiteral("22 千欧 At ±5% 容限"));
    QCOMPARE(r.band(2)->fill(), QColor(255, 123, 36));
    r.choose(0, 5);
    r.choose(1, 6);
    r.choose(2, 5);
    QCOMPARE(r.result(), QStringLiteral("5.6 百万欧姆 At ±5% 容限"));
    r.choose(2, 6);
    QCOMPARE(r.result(), QStringLiteral("56百万欧姆 At ±5% 容限"));
    r.choose(0, 4);
    r.choose(1, 7);
    r.choose(2, 8);
    r.choose(3, 3);
    QCOMPARE(r.result(), QStringLiteral("0.47 欧姆 At ±10% 容限"));
    QCOMPARE(r.band(1)->fill(), QColor(128, 0, 128));
    QCOMPARE(r.band(2)->fill(), QColor(230, 230, 230));
    QCOMPARE(r.list(3)->currentText(), QStringLiteral("10% 银色"));
}

void TestResistorWindow::absentToleranceBandTakesTheBodyColour() {
    Resistor r;
    r.waitForRestore();
    // Tolerance index 4 is the 20% choice with no band, so that band is painted in the body colour
    // of Shape1.
    r.choose(3, 4);
    QVERIFY(r.band(3)->isAbsent());
    QCOMPARE(r.band(3)->fill(), r.window->findChild<ResistorShape*>("Shape1")->fill());
    QCOMPARE(r.result(), QStringLiteral("100 欧姆 At ±20% 容限"));
    r.choose(3, 0);
    QVERIFY(!r.band(3)->isAbsent());
    QCOMPARE(r.band(3)->fill(), QColor(128, 64, 64));
}

void TestResistorWindow::closingSavesAndTheNextWindowRestores() {
    {
        Resistor first;
        first.waitForRestore();
        first.choose(0, 4);
        first.choose(1, 7);
        first.choose(2, 7);
        first.choose(3, 3);
        // Stored under Top and Left on close and reapplied by the next window.
        first.window->move(150, 90);
        first.window->close();
    }
    QSettings settings = storedSettings();
    settings.beginGroup(QStringLiteral("Settings"));
    // Keys 1 to 4 hold the list indices of bands 0 to 3, stored as strings.
    QCOMPARE(settings.value("1").toString(), QStringLiteral("4"));
    QCOMPARE(settings.value("2").toString(), QStringLiteral("7"));
    QCOMPARE(settings.value("3").toString(), QStringLiteral("7"));
    QCOMPARE(settings.value("4").toString(), QStringLiteral("3"));
    QCOMPARE(settings.value("Top").toString(), QStringLiteral("90"));
    QCOMPARE(settings.value("Left").toString(), QStringLiteral("150"));

    Resistor second;
    second.waitForRestore();
    QCOMPARE(second.result(), QStringLiteral("4.7 欧姆 At ±10% 容限"));
    // Multiplier index 7 is gold and multiplies by 0.1, so 47 × 0.1 = 4.7 ohm.
    QCOMPARE(second.band(2)->fill(), QColor(226, 196, 133));
    // Polled because the position, like the lists, is restored after construction.
    QTRY_COMPARE(second.window->pos(), QPoint(150, 90));
}

void TestResistorWindow::closingEndsOnlyThisWindow_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("remembers");
    // Esc and the title bar keep the Settings group on file, while the 退出 button Command1 leaves
    // none.
    QTest::newRow("Esc") << QStringLiteral("Esc") << true;
    QTest::newRow("title bar") << QStringLiteral("title bar") << true;
    QTest::newRow("退出") << QStringLiteral("退出") << false;
}

// However the resistor window is closed, the main window stays with its text, and the program runs on.
void TestResistorWindow::closingEndsOnlyThisWindow() {
    QFETCH(QString, how);
    QFETCH(bool, remembers);
    QWidget owner;  // the main window, with a text the user has typed
    auto* text = new QPlainTextEdit(&owner);
    owner.show();
    QTest::keyClicks(text, QStringLiteral("unsaved text"));
    WindowRegistry& registry = WindowRegistry::instance();
    // Registers the calculator windows so that the registry can open the resistor window with the
    // main window as its owner.
    registerCalcWindows(registry);

    bool closed = false;
    // Runs inside the event loop, where a close that asked the application to quit would take
    // effect and be recorded.
    const bool askedToQuit = stepsAskToQuit([&] {
        QWidget* window = registry.open(xf::WindowId::Resistor, &owner);
        QVERIFY(qobject_cast<ResistorWindow*>(window));
        QTRY_VERIFY(window->findChild<QComboBox*>("ColorBox_3")->currentIndex() >= 0);
        window->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), window);
        if (how == QLatin1String("Esc")) {
            QTest::keyClick(window, Qt::Key_Escape);
        } else if (how == QLatin1String("title bar")) {
            window->close();  // what the window system's close button asks for
        } else {
            QTest::mouseClick(window->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        }
        // Polled because the registry entry may go only after later events have been handled.
        QTRY_VERIFY(registry.find(xf::WindowId::Resistor) == nullptr);
        closed = true;
    });
    QVERIFY(closed);
    QVERIFY(!askedToQuit);
    QVERIFY(owner.isVisible());
    QCOMPARE(text->toPlainText(), QStringLiteral("unsaved text"));
    // Tells whether this way of closing left the restored state on file.
    QCOMPARE(storedSettings().childGroups().contains(QStringLiteral("Settings")), remembers);
}

void TestResistorWindow::exitDeletesTheSettings() {
    {
        Resistor first;
        first.waitForRestore();
        first.choose(0, 9);
        first.window->close();  // saved
    }
    {
        Resistor second;
        second.waitForRestore();
        QCOMPARE(second.list(0)->currentIndex(), 9);
        QTest::mouseClick(second.window->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        // The exit button hides the window and deletes the stored group. The third window is
        // therefore back to the defaults, although the first one saved index 9.
        QVERIFY(!second.window->isVisible());
    }
    QVERIFY(!storedSettings().childGroups().contains(QStringLiteral("Settings")));
    Resistor third;
    third.waitForRestore();
    QCOMPARE(third.result(), QStringLiteral("100 欧姆 At ±5% 容限"));
}

void TestResistorWindow::unreadableSettingsLeaveTheListOpen() {
    {
        QSettings settings = storedSettings();
        settings.beginGroup(QStringLiteral("Settings"));
        settings.setValue("1", "2");
        settings.setValue("2", "2");
        // A multiplier that is not a number and a tolerance index of 9 leave lists 2 and 3
        // unchosen. The readable digit indices are still restored.
        settings.setValue("3", "x");
        settings.setValue("4", "9");
    }
    Resistor r;
    QTRY_COMPARE(r.list(1)->currentIndex(), 2);
    QCOMPARE(r.list(2)->currentIndex(), -1);
    QCOMPARE(r.list(3)->currentIndex(), -1);
    // While any list is unchosen the value label stays empty. Once the user picks, 2, 2 and ×100
    // give 2.2 kΩ.
    QCOMPARE(r.result(), QString());
    r.choose(2, 2);
    r.choose(3, 2);
    QCOMPARE(r.result(), QStringLiteral("2.2 千欧 At ±5% 容限"));
}

void TestResistorWindow::positionOnNoScreenIsNotRestored() {
    {
        QSettings settings = storedSettings();
        settings.beginGroup(QStringLiteral("Settings"));
        // Far outside any screen, so the window keeps the place it opened at.
        settings.setValue("Top", "100000");
        settings.setValue("Left", "100000");
    }
    Resistor r;
    const QPoint start = r.window->pos();
    r.waitForRestore();
    QCOMPARE(r.result(), QStringLiteral("100 欧姆 At ±5% 容限"));
    QCOMPARE(r.window->pos(), start);
}

void TestResistorWindow::pictureOpensTheResistorPage() {
    QList<QUrl> opened;
    // The hook records each requested address, and it is cleared right after the click so that
    // later code gets the default handling.
    setLinkHook([&](const QUrl& url) { opened << url; });
    Resistor r;
    QTest::mouseClick(r.window->findChild<QWidget*>("Picture1"), Qt::LeftButton);
    setLinkHook({});
    QCOMPARE(opened, QList<QUrl>({linkUrl(xf::LinkId::Resistor)}));
}

void TestResistorWindow::screenshotShowsTheBandColours() {
    Resistor r;
    r.waitForRestore();
    r.choose(0, 4);  // yellow
    r.choose(1, 7);  // violet
    r.choose(2, 2);  // red
    r.choose(3, 2);  // gold
    QCOMPARE(r.result(), QStringLiteral("4.7 千欧 At ±5% 容限"));
    const QImage image = xf::uitest::screenshot(*r.window, QStringLiteral("FrmZuZhi"));
    const QColor expected[] = {QColor(255, 255, 0), QColor(128, 0, 128), QColor(255, 0, 0),
                               QColor(226, 196, 133)};
    for (int i = 0; i < 4; ++i) {
        // The band's centre in window coordinates, scaled by the image's device pixel ratio
        // because the grabbed image is measured in device pixels.
        const QPoint centre = r.band(i)->mapTo(r.window.get(), r.band(i)->rect().center());
        const QPoint pixel = centre * image.devicePixelRatio();
        QCOMPARE(QColor(image.pixel(pixel)), expected[i]);
    }
}

QTEST_MAIN(TestResistorWindow)
#include "TestResistorWindow.moc"
