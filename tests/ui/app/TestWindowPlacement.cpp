/*
 * Checks the helpers behind window placement: rememberPlacement, given a widget and a key,
 * restores the size and position saved under that key and leaves the widget as built when nothing
 * was saved, while openingGeometry computes a window's first inside rectangle from its wanted and
 * minimum sizes, frame margins, owner's centre and the screen's available area. The geometry cases
 * are pure calculations and need no shown window.
 */
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "ui/common/WindowPlacement.hpp"

using namespace xf::ui;

// A window comes back where the user left it, and at the size they gave it.
class TestWindowPlacement : public QObject {
    Q_OBJECT

private:
    QTemporaryDir settingsFolder_;

private slots:
    void initTestCase() {
        QVERIFY(settingsFolder_.isValid());
        // Native-format user settings go to the temporary folder, so the Probe key is written and
        // read there and never comes from an earlier run.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder_.path());
    }

    void closedWindowReopensWithItsSizeAndPosition() {
        const QRect left(QPoint(60, 40), QSize(420, 310));
        {
            QWidget first;
            rememberPlacement(&first, QStringLiteral("Probe"));
            first.setGeometry(left);
            first.show();
            QVERIFY(QTest::qWaitForWindowExposed(&first));
            first.close();
        }
        // first is destroyed at the end of the block above, so second can only get left's geometry
        // from what was saved under Probe; its 200 × 100 start size shows the restore replaced it.
        QWidget second;
        second.resize(200, 100);
        rememberPlacement(&second, QStringLiteral("Probe"));
        QCOMPARE(second.size(), left.size());
        QCOMPARE(second.geometry().topLeft(), left.topLeft());
    }

    void unknownKeyKeepsTheWindowAsBuilt() {
        QWidget window;
        window.resize(234, 123);
        rememberPlacement(&window, QStringLiteral("NeverSaved"));
        QCOMPARE(window.size(), QSize(234, 123));
    }

    // A window opens at its wanted size where the screen holds it, smaller where it does not (but
    // never below its minimum), and always with its frame inside the screen's free area.
    void openingGeometryFitsTheScreen_data() {
        QTest::addColumn<QSize>("wanted");
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<QPoint>("centre");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("expected");
        // The frame makes a window 8 px wider and 34 px taller than its inside; the frame is
        // centred on the owner's centre, then moved inside the area. In the first row the 468 ×
        // 634 frame centred on (512, 384) starts at (279, 68), so the inside starts at (283, 98).
        const QRect small(0, 0, 1024, 768);
        const QRect doubled(0, 0, 960, 540);      // 1920 × 1080 at 2×
        const QRect panelAbove(0, 32, 960, 508);  // the same, below a panel
        const QRect secondScreen(1024, 0, 960, 540);
        // The frame is 4 px on the sides and the bottom and 30 px above.
        QTest::newRow("fits: centred as wanted")
            << QSize(460, 600) << QSize(300, 400) << QPoint(512, 384) << small << QRect(283, 98, 460, 600);
        QTest::newRow("too tall at 2×: as tall as the screen less the frame")
            << QSize(460, 600) << QSize(300, 400) << QPoint(480, 270) << doubled << QRect(251, 30, 460, 506);
        QTest::newRow("too tall below a panel") << QSize(680, 580) << QSize(500, 450) << QPoint(480, 270)
                                                << panelAbove << QRect(141, 62, 680, 474);
        QTest::newRow("too wide and too tall")
            << QSize(1200, 900) << QSize(300, 200) << QPoint(480, 270) << doubled << QRect(4, 30, 952, 506);
        // 600 + 34 = 634 exceeds 540, so the minimum height wins and the frame starts at the
        // area's top, keeping the title bar on screen with the inside at y 30.
        QTest::newRow("minimum taller than the screen: minimum, title bar on screen")
            << QSize(700, 700) << QSize(600, 600) << QPoint(480, 270) << doubled << QRect(131, 30, 700, 600);
        // Centred on x 950 the 408 px frame would end past 959, so it is moved left until its
        // right edge is at 959 (frame left 552, inside 556), and its top, above 0, is moved down
        // to 0.
        QTest::newRow("owner near the right edge: moved in")
            << QSize(400, 300) << QSize(200, 200) << QPoint(950, 100) << doubled << QRect(556, 30, 400, 300);
        QTest::newRow("second screen: kept on it") << QSize(460, 600) << QSize(300, 400) << QPoint(1100, 500)
                                                   << secondScreen << QRect(1028, 30, 460, 506);
    }

    void openingGeometryFitsTheScreen() {
        QFETCH(QSize, wanted);
        QFETCH(QSize, minimum);
        QFETCH(QPoint, centre);
        QFETCH(QRect, available);
        QFETCH(QRect, expected);
        const QMargins frame(4, 30, 4, 4);
        const QRect placed = openingGeometry(wanted, minimum, frame, centre, available);
        QCOMPARE(placed, expected);
        // Containment can hold only when the minimum height plus the frame fits; in the
        // minimum-taller row 30 + 600 + 4 = 634 passes 540, so that row checks only the expected
        // rectangle.
        if (minimum.height() + frame.top() + frame.bottom() <= available.height())
            QVERIFY(available.contains(placed.marginsAdded(frame)));
    }
};

QTEST_MAIN(TestWindowPlacement)
#include "TestWindowPlacement.moc"
