/*
 * Tests the calendar window, which shows one month as 42 day cells named days_0 to days_41, with
 * Sunday first. Picture buttons step by year and month and minimise or close the window. Each test
 * gives the window a clock returning a fixed or test-controlled date-time, so today, the selected
 * day and the labels are predictable, and page() exposes the shown year, month and selected day.
 * Text colours carry meaning: blue marks the selected day, red the weekend columns and black the
 * other days. Other tests cover keyboard paging, the lunar-date dialog, dragging through
 * WindowDrag, the outline mask and the window registry.
 */
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QtTest>

#include "ui/calendar/CalendarWindow.hpp"
#include "ui/calendar/CalendarWindows.hpp"
#include "ui/calendar/WindowDrag.hpp"
#include "ui/common/Messages.hpp"
#include "ui/common/WindowRegistry.hpp"

using xf::ui::CalendarWindow;

namespace {

// Every call returns the same moment, which defaults to 13:45:30 on the given date.
CalendarWindow::Clock fixedClock(QDate date, QTime time = QTime(13, 45, 30)) {
    return [=] { return QDateTime(date, time); };
}

const QColor Red(255, 0, 0);
const QColor Black(0, 0, 0);
const QColor Blue(0, 0, 255);

}  // namespace

class TestCalendarWindow final : public QObject {
    Q_OBJECT

private:
    static QLabel* label(QWidget& w, const QString& name) {
        auto* found = w.findChild<QLabel*>(name);
        // Stops the whole run with the control's name instead of returning null, so a renamed
        // control is reported plainly.
        if (!found) qFatal("no control %s", qPrintable(name));
        return found;
    }
    static QLabel* cell(QWidget& w, int i) { return label(w, QStringLiteral("days_%1").arg(i)); }
    static QLabel* picture(QWidget& w, int i) { return label(w, QStringLiteral("imgSee_%1").arg(i)); }
    // Joins the year and month labels as "year-month", for example "2024-2".
    static QString shown(QWidget& w) {
        return label(w, "lblMsg_0")->text() + "-" + label(w, "lblMsg_1")->text();
    }
    static QColor colourOf(QLabel* l) { return l->palette().color(QPalette::WindowText); }
    // Scans all 42 cells for the blue text that marks the selected day.
    static QList<int> blueCells(QWidget& w) {
        QList<int> cells;
        for (int i = 0; i < 42; ++i)
            if (colourOf(cell(w, i)) == Blue) cells << i;
        return cells;
    }

private slots:
    void navigationWrapsRoundBothWays() {
        CalendarWindow w(nullptr, fixedClock(QDate(1700, 1, 15)));
        QCOMPARE(shown(w), QString("1700-1"));
        // The span is 1700 to 2300. A month back from January 1700 wraps to December 2300, and a
        // year back from 1700 wraps to 2300 while keeping the month.
        QTest::mouseClick(picture(w, CalendarWindow::PreviousMonth), Qt::LeftButton);
        QCOMPARE(shown(w), QString("2300-12"));
        QTest::mouseClick(picture(w, CalendarWindow::NextMonth), Qt::LeftButton);
        QCOMPARE(shown(w), QString("1700-1"));
        QTest::mouseClick(picture(w, CalendarWindow::PreviousYear), Qt::LeftButton);
        QCOMPARE(shown(w), QString("2300-1"));
        QTest::mouseClick(picture(w, CalendarWindow::NextYear), Qt::LeftButton);
        QCOMPARE(shown(w), QString("1700-1"));
        QTest::mouseClick(picture(w, CalendarWindow::NextYear), Qt::LeftButton);
        QCOMPARE(shown(w), QString("1701-1"));
        // December 2300 is drawn in full: 31 days from a Saturday, in cells 6 to 36.
        QTest::mouseClick(picture(w, CalendarWindow::PreviousMonth), Qt::LeftButton);
        QTest::mouseClick(picture(w, CalendarWindow::PreviousYear), Qt::LeftButton);
        QCOMPARE(shown(w), QString("2300-12"));
        QVERIFY(cell(w, 5)->text().isEmpty());
        // Counting from Sunday in cell 0, a Saturday 1st lands in cell 6 and the 31st in 6 + 30 =
        // 36. Each cell's text starts with the day number padded to two characters.
        QCOMPARE(cell(w, 6)->text().left(2), QString(" 1"));
        QCOMPARE(cell(w, 36)->text().left(3), QString(" 31"));
        QVERIFY(cell(w, 37)->text().isEmpty());
    }

    // 按农历日期查找: Ctrl+L, then year, month, 闰 and day; OK shows that day's page and selects it.
    void jumpsToALunarDate() {
        CalendarWindow w(nullptr, fixedClock(QDate(2024, 2, 10)));
        w.show();
        QTest::keyClick(&w, Qt::Key_L, Qt::ControlModifier);
        auto* dialog = w.findChild<QDialog*>("LunarJump");
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QSpinBox*>("LunarYear")->value(), 2024);  // opens on the selected day
        dialog->findChild<QSpinBox*>("LunarYear")->setValue(2031);
        // The combo indices count from 0, so index 7 is the eighth month and index 14 the
        // fifteenth day.
        dialog->findChild<QComboBox*>("LunarMonth")->setCurrentIndex(7);  // 八月
        dialog->findChild<QComboBox*>("LunarDay")->setCurrentIndex(14);   // 十五
        dialog->findChild<QDialogButtonBox*>("LunarButtons")->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(shown(w), QString("2031-10"));
        QCOMPARE(w.page().selectedDay, 1);
        // 1 October 2031 is a Wednesday, column 3, and its cell shows the festival name after the
        // day number.
        QCOMPARE(cell(w, 3)->text(), QString(" 1中秋"));  // 2031-10-01, a Wednesday

        // A leap month the year does not have is refused in words, and the page stays.
        xf::ui::MessageRecorder messages;
        // Called directly with year, month, leap flag and day, without going through the dialog.
        w.jumpToLunarDate(2024, 2, true, 1);
        QCOMPARE(messages.messages().size(), size_t{1});
        QCOMPARE(messages.messages()[0].body, QString("农历2024年没有闰二月"));
        QCOMPARE(shown(w), QString("2031-10"));
        w.jumpToLunarDate(1800, 4, true, 1);  // 嘉庆五年闰四月初一, computed
        // The fourth leap month of 1800 begins in May, so the page moves to 1800-5.
        QCOMPARE(shown(w), QString("1800-5"));
    }

    void selectedDayShowsItsPillars() {
        CalendarWindow w(nullptr, fixedClock(QDate(2000, 1, 7)));
        QVERIFY(label(w, "lblMsg_2")->toolTip().endsWith(QString("己卯年 丁丑月 甲子日")));
        // 1 January 2000 was a Saturday in cell 6, so cell 12 is 7 January. Its tooltip gives the
        // lunar date on one line and the year, month and day pillars on the next.
        QCOMPARE(cell(w, 12)->toolTip(), QString("农历己卯年(兔)腊月初一\n己卯年 丁丑月 甲子日"));
        QCOMPARE(label(w, "LblPillars")->text(), QString("己卯年 丁丑月 甲子日"));

        // Another day: the label follows the selection; 1949-10-01 was a 甲子 day too.
        w.jumpToLunarDate(1949, 8, false, 10);
        QCOMPARE(shown(w), QString("1949-10"));
        QCOMPARE(label(w, "LblPillars")->text(), QString("己丑年 癸酉月 甲子日"));
    }

    void february2024ShowsTermsLunarDaysAndColours() {
        CalendarWindow w(nullptr, fixedClock(QDate(2024, 2, 10)));
        QCOMPARE(shown(w), QString("2024-2"));
        // The 1st is a Thursday: day d sits in cell d + 3.
        QCOMPARE(cell(w, 7)->text(), QString(" 4立春"));
        QCOMPARE(cell(w, 22)->text(), QString(" 19雨水"));
        QCOMPARE(cell(w, 13)->text(), QString(" 10春节"));
        QCOMPARE(cell(w, 14)->text(), QString(" 11初二"));
        QVERIFY(cell(w, 3)->text().isEmpty());
        QVERIFY(cell(w, 33)->text().isEmpty());
        QCOMPARE(cell(w, 13)->toolTip(), QString("农历甲辰年(龙)正月初一\n甲辰年 丙寅月 甲辰日"));
        // Only the selected day is blue, and today starts out selected. Cells 14 and 20 fall in
        // the Sunday and Saturday columns.
        QCOMPARE(blueCells(w), QList<int>{13});  // today, selected
        QCOMPARE(colourOf(cell(w, 14)), Red);    // Sunday
        QCOMPARE(colourOf(cell(w, 20)), Red);    // Saturday
        QCOMPARE(colourOf(cell(w, 15)), Black);
        QCOMPARE(label(w, "lblMsg_2")->text(), QString("甲辰·龙"));
        // Selecting the 9th, the last day of the lunar year before.
        QTest::mouseClick(cell(w, 12), Qt::LeftButton);
        QCOMPARE(w.page().selectedDay, 9);
        QCOMPARE(blueCells(w), QList<int>{12});
        // Once it is no longer selected, the 10th in cell 13, a Saturday column, goes back to red.
        QCOMPARE(colourOf(cell(w, 13)), Red);
        // The year label follows the selected day, so the 9th shows the lunar year before the one
        // that begins on the 10th.
        QCOMPARE(label(w, "lblMsg_2")->text(), QString("癸卯·兔"));
    }

    void selectionFollowsTheMonthLength() {
        CalendarWindow w(nullptr, fixedClock(QDate(2024, 1, 31)));
        // January 2024 starts in cell 1, so the 31st is cell 31.
        QCOMPARE(blueCells(w), QList<int>{31});  // 1 January 2024 is a Monday
        QTest::mouseClick(picture(w, CalendarWindow::NextMonth), Qt::LeftButton);
        QCOMPARE(shown(w), QString("2024-2"));
        // A month change clamps the selected day to the new month's length, so 31 becomes 29, and
        // with February's 1st in cell 4 it sits in cell 32.
        QCOMPARE(w.page().selectedDay, 29);
        QCOMPARE(blueCells(w), QList<int>{32});
        QTest::mouseClick(picture(w, CalendarWindow::NextYear), Qt::LeftButton);
        QCOMPARE(shown(w), QString("2025-2"));
        QCOMPARE(w.page().selectedDay, 29);  // a change of year keeps it: no cell is blue
        QVERIFY(blueCells(w).isEmpty());
        QCOMPARE(colourOf(cell(w, 6)), Red);
    }

    void clickingAnEmptyCellChangesNothing() {
        CalendarWindow w(nullptr, fixedClock(QDate(2024, 2, 10)));
        const QString yearLabel = label(w, "lblMsg_2")->text();
        // Cells 0 and 41 lie outside February 2024, whose days fill cells 4 to 32, so clicks there
        // change neither the selection nor the year label.
        QTest::mouseClick(cell(w, 0), Qt::LeftButton);
        QTest::mouseClick(cell(w, 41), Qt::LeftButton);
        QCOMPARE(w.page().selectedDay, 10);
        QCOMPARE(blueCells(w), QList<int>{13});
        QCOMPARE(label(w, "lblMsg_2")->text(), yearLabel);
        QTest::mouseClick(cell(w, 4), Qt::LeftButton);
        QCOMPARE(w.page().selectedDay, 1);
        QCOMPARE(blueCells(w), QList<int>{4});
        QCOMPARE(label(w, "lblMsg_2")->text(), QString("癸卯·兔"));
    }

    void labelsShowTodayAndTheClock() {
        CalendarWindow w(nullptr, fixedClock(QDate(2024, 2, 4), QTime(13, 45, 30)));
        QCOMPARE(label(w, "lblMsg_5")->text(), QString("   公历2024年       02月04日    星期日\n\n今日立春"));
        QCOMPARE(label(w, "lblMsg_6")->text(), QString("农历癸卯·兔年\n\n十二月·廿五"));
        QVERIFY(label(w, "lblMsg_3")->text().isEmpty());
        // Accepts 13, 1 or 01 as the hour, so either a 24-hour or a 12-hour rendering passes.
        QVERIFY(label(w, "lblMsg_4")->text().contains(QRegularExpression("^(13|0?1):45:30")));
        QCOMPARE(label(w, "lblMsg_4")->toolTip(), QString("当前时间"));
        QCOMPARE(label(w, "lblMsg_5")->toolTip(), QString("今天公历"));
        QCOMPARE(label(w, "lblMsg_6")->toolTip(), QString("今天农历"));
        QCOMPARE(picture(w, 0)->toolTip(), QString("上一年/快退"));
        QCOMPARE(picture(w, 5)->toolTip(), QString("关闭"));
        QCOMPARE(w.windowTitle(), QString("简明年历"));
        QCOMPARE(w.size(), QSize(387, 288));
    }

    void clockRunsAndTodayFollowsMidnight() {
        QDateTime now(QDate(2024, 2, 9), QTime(23, 59, 59));
        // The lambda captures now by reference, so assigning to now later moves the window's time
        // forward.
        CalendarWindow w(nullptr, [&now] { return now; });
        QCOMPARE(label(w, "lblMsg_6")->text(), QString("农历癸卯·兔年\n\n十二月·三十"));
        now = QDateTime(QDate(2024, 2, 10), QTime(0, 0, 0, 50));
        // The labels change with no input at all, by the window reading its clock again; up to one
        // second is allowed for that.
        QTRY_COMPARE_WITH_TIMEOUT(label(w, "lblMsg_6")->text(), QString("农历甲辰·龙年\n\n正月·正月"), 1000);
        QCOMPARE(label(w, "lblMsg_5")->text(), QString("   公历2024年       02月10日    星期六"));
        QVERIFY(label(w, "lblMsg_4")->text().contains("00:00"));
        // Today moves on, but the page and the selected 9th stay as they were.
        QCOMPARE(shown(w), QString("2024-2"));  // the page stays
        QCOMPARE(w.page().selectedDay, 9);
    }

    void heldButtonsRepeat() {
        CalendarWindow w(nullptr, fixedClock(QDate(2024, 1, 15)));
        QLabel* next = picture(w, CalendarWindow::NextMonth);
        // Another button repeats every 0.1 second at once.
        QTest::mousePress(next, Qt::RightButton);
        QCOMPARE(w.page().month, 2);
        // With the right button held, months keep advancing without further events; QTRY waits for
        // at least two more steps.
        QTRY_VERIFY_WITH_TIMEOUT(w.page().month >= 4, 2000);
        QTest::mouseRelease(next, Qt::RightButton);
        const int released = w.page().month;
        // Releasing the button stops the repeat, so 350 ms later the month is unchanged.
        QTest::qWait(350);
        QCOMPARE(w.page().month, released);
        // The left button steps once, and repeats only after half a second.
        QTest::mousePress(next, Qt::LeftButton);
        QCOMPARE(w.page().month, released + 1);
        // Still inside the half-second delay, so the left button has not repeated yet.
        QTest::qWait(150);
        QCOMPARE(w.page().month, released + 1);
        QTRY_VERIFY_WITH_TIMEOUT(w.page().month >= released + 3, 2000);
        QTest::mouseRelease(next, Qt::LeftButton);
    }

    void windowButtonsMinimiseAndClose() {
        auto* w = new CalendarWindow(nullptr, fixedClock(QDate(2024, 2, 10)));
        // Deleted on close, so the QPointer below turns null once the close picture has been
        // clicked.
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTest::mouseClick(picture(*w, CalendarWindow::Minimise), Qt::LeftButton);
        QVERIFY(w->windowState() & Qt::WindowMinimized);
        w->showNormal();
        QPointer<CalendarWindow> guard(w);
        QTest::mouseClick(picture(*w, CalendarWindow::Close), Qt::LeftButton);
        QTRY_VERIFY(guard.isNull());
    }

    void draggingTheBackgroundMovesTheWindow() {
        CalendarWindow w(nullptr, fixedClock(QDate(2024, 2, 10)));
        w.move(100, 100);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QPoint start = w.pos();
        const QPoint grip(10, 100);  // the card's edge, no control there
        QTest::mousePress(&w, Qt::LeftButton, {}, grip);
        // Built by hand so that the move reports the left button as held; the window follows by
        // the same offset, 30 right and 20 down.
        QMouseEvent move(QEvent::MouseMove, grip + QPoint(30, 20), w.mapToGlobal(grip + QPoint(30, 20)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &move);
        QTest::mouseRelease(&w, Qt::LeftButton, {}, grip + QPoint(30, 20));
        QCOMPARE(w.pos(), start + QPoint(30, 20));
        // A press on a day cell selects it and does not move the window.
        QTest::mouseClick(cell(w, 4), Qt::LeftButton);
        QCOMPARE(w.pos(), start + QPoint(30, 20));
    }

    // A quick click on the background or on the year starts no move of the window: a move the
    // window system starts on a press misses the quick release, and the window would follow the
    // pointer until the next click. Only a drag hands the window to the window system.
    void aQuickClickLeavesTheWindowWhereItIs() {
        int systemMoves = 0;
        // Counts each request to have the window system move the window.
        xf::ui::WindowDrag::setSystemMoveHook([&](QWindow*) {
            ++systemMoves;
            return true;  // as a window manager that takes the move over
        });
        CalendarWindow w(nullptr, fixedClock(QDate(2024, 2, 10)));
        w.move(100, 100);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QPoint start = w.pos();
        QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(10, 100));  // the card's edge
        QTest::mouseClick(label(w, "lblMsg_0"), Qt::LeftButton);     // the year
        QCOMPARE(systemMoves, 0);
        // The pointer moves on with no button held: the window stays.
        QMouseEvent roam(QEvent::MouseMove, QPoint(60, 140), w.mapToGlobal(QPoint(60, 140)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &roam);
        QCOMPARE(w.pos(), start);

        // A drag past the drag distance is the window system's to carry out.
        const QPoint grip(10, 100);
        QTest::mousePress(&w, Qt::LeftButton, {}, grip);
        // Five pixels beyond the platform's drag distance, so the move counts as a drag.
        const QPoint far = grip + QPoint(QApplication::startDragDistance() + 5, 0);
        QMouseEvent drag(QEvent::MouseMove, far, w.mapToGlobal(far), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&w, &drag);
        QCOMPARE(systemMoves, 1);
        QTest::mouseRelease(&w, Qt::LeftButton, {}, far);
        // Cleared so that later tests get the default move handling again.
        xf::ui::WindowDrag::setSystemMoveHook({});
    }

    // Without the window system's help the window follows the pointer, but only once it has gone
    // a drag's distance.
    void aShortWobbleMovesNothing() {
        CalendarWindow w(nullptr, fixedClock(QDate(2024, 2, 10)));
        w.move(100, 100);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QPoint start = w.pos();
        const QPoint grip(10, 100);
        QTest::mousePress(&w, Qt::LeftButton, {}, grip);
        // One pixel each way, meant to stay within the drag distance so that no move begins.
        const QPoint near = grip + QPoint(1, 1);
        QMouseEvent wobble(QEvent::MouseMove, near, w.mapToGlobal(near), Qt::NoButton, Qt::LeftButton,
                           Qt::NoModifier);
        QApplication::sendEvent(&w, &wobble);
        QTest::mouseRelease(&w, Qt::LeftButton, {}, near);
        QCOMPARE(w.pos(), start);
    }

    void keysStopAtTheEndsOfTheSpan_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("control");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("status");
        // Ctrl with Page Up or Page Down steps a year, and the plain keys step a month. The first
        // four rows hit an end of the span and keep the page; the last two step onto a first or
        // last allowed page with no status text.
        QTest::newRow("Ctrl+PgUp in 1700") << QDate(1700, 6, 1) << int(Qt::Key_PageUp) << true << "1700-6"
                                           << "年历从1700年开始，不能再往前翻";
        QTest::newRow("PgUp in January 1700") << QDate(1700, 1, 1) << int(Qt::Key_PageUp) << false << "1700-1"
                                              << "年历从1700年1月开始，不能再往前翻";
        QTest::newRow("Ctrl+PgDown in 2300") << QDate(2300, 3, 1) << int(Qt::Key_PageDown) << true << "2300-3"
                                             << "年历只到2300年，不能再往后翻";
        QTest::newRow("PgDown in December 2300")
            << QDate(2300, 12, 31) << int(Qt::Key_PageDown) << false << "2300-12"
            << "年历只到2300年12月，不能再往后翻";
        QTest::newRow("PgUp in February 1700")
            << QDate(1700, 2, 1) << int(Qt::Key_PageUp) << false << "1700-1"
            << "";
        QTest::newRow("Ctrl+PgDown in 2299") << QDate(2299, 5, 1) << int(Qt::Key_PageDown) << true << "2300-5"
                                             << "";
    }

    // Page Up/Down stop at the ends of 1700 … 2300 and say so in the title strip; the next page
    // turned wipes the words.
    void keysStopAtTheEndsOfTheSpan() {
        QFETCH(QDate, today);
        QFETCH(int, key);
        QFETCH(bool, control);
        QFETCH(QString, page);
        QFETCH(QString, status);
        CalendarWindow w(nullptr, fixedClock(today));
        // Shown because the status label's visibility is checked below.
        w.show();
        QTest::keyClick(&w, Qt::Key(key), control ? Qt::ControlModifier : Qt::NoModifier);
        QCOMPARE(shown(w), page);
        QCOMPARE(label(w, "LblStatus")->text(), status);
        QVERIFY(label(w, "LblStatus")->isVisible());
        // The opposite key turns a page from each of these positions, and turning a page wipes the
        // status.
        QTest::keyClick(&w, key == Qt::Key_PageUp ? Qt::Key_PageDown : Qt::Key_PageUp);
        QVERIFY(label(w, "LblStatus")->text().isEmpty());
    }

    void outlineCutsTheBindingSlots() {
        CalendarWindow w(nullptr, fixedClock(QDate(2024, 2, 10)));
        const QRegion mask = w.mask();
        // Points are in window coordinates. The corners are rounded off, and slots are cut along a
        // column near x = 268 and a row near y = 31, with solid card between the slots.
        QVERIFY(mask.contains(QPoint(100, 200)));
        QVERIFY(mask.contains(QPoint(380, 280)));
        QVERIFY(!mask.contains(QPoint(0, 0)));     // rounded corner
        QVERIFY(!mask.contains(QPoint(268, 50)));  // a slot of the column
        QVERIFY(!mask.contains(QPoint(18, 31)));   // a slot of the row
        QVERIFY(mask.contains(QPoint(268, 60)));   // between two slots
    }

    void registryOpensOneCalendar() {
        auto& registry = xf::ui::WindowRegistry::instance();
        xf::ui::registerCalendarWindows(registry);
        QWidget* first = registry.open(xf::WindowId::Calendar);
        QVERIFY(qobject_cast<CalendarWindow*>(first));
        // Opening a second time hands back the same window instead of creating a second calendar.
        QCOMPARE(registry.open(xf::WindowId::Calendar), first);
        QPointer<QWidget> guard(first);
        registry.close(xf::WindowId::Calendar);
        // Polled because closing through the registry deletes the window only after later events
        // are handled.
        QTRY_VERIFY(guard.isNull());
    }

    // Renders the window for the documentation when XF_SCREENSHOT_DIR names a folder.
    void screenshot() {
        const QString folder = qEnvironmentVariable("XF_SCREENSHOT_DIR");
        if (folder.isEmpty()) QSKIP("XF_SCREENSHOT_DIR not set");
        CalendarWindow w(nullptr, fixedClock(QDate(2026, 12, 7), QTime(14, 30, 25)));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QPixmap grabbed = w.grab();
        // A transparent ARGB image with the grab's size and pixel ratio is painted through the
        // window mask, so areas cut from the card stay transparent in the saved file.
        QImage image(grabbed.size(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(grabbed.devicePixelRatio());
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setClipRegion(w.mask());
        painter.drawPixmap(0, 0, grabbed);
        painter.end();
        QVERIFY(image.save(folder + "/FrmCalendar.png"));
    }
};

QTEST_MAIN(TestCalendarWindow)
#include "TestCalendarWindow.moc"
