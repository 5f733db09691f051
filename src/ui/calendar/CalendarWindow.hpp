#pragma once

#include <QDateTime>
#include <QPixmap>
#include <QPoint>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "core/calendar/MonthSheet.hpp"
#include "ui/calendar/WindowDrag.hpp"

class QLabel;
class QTimer;

namespace xf::ui {

// 简明年历: a borderless desk calendar showing one month of 1700 … 2300 with lunar dates, festivals
// and solar terms, today's Gregorian and lunar date and a running clock. The year and month step with the
// arrow pictures (held down they repeat; past either end of the span they run round to the other)
// or with Page Up/Down (which stop at the ends and say so in the title strip, LblStatus), a day is
// selected by clicking it, and the window moves when its background is dragged.
class CalendarWindow final : public QWidget {
    Q_OBJECT

public:
    // The source of "now"; tests pass a fixed clock.
    using Clock = std::function<QDateTime()>;

    explicit CalendarWindow(QWidget* parent = nullptr, Clock clock = {});

    // The navigation pictures, imgSee Index 0 … 5.
    enum Button { PreviousYear, NextYear, PreviousMonth, NextMonth, Minimise, Close };
    // The labels, lblMsg Index 0 … 6 (Index 3 has no role and stays empty).
    enum Label { ShownYear, ShownMonth, SelectedLunarYear, Spare, CurrentTime, TodayGregorian, TodayLunar };

    // What the window shows (displayed year and month, selected day).
    CalendarPage page() const { return page_; }

    // Redraws the day cells for a year and month (1700 … 2300; Failure 9 for any other year).
    void newday(int pnyear, int pnmonth);

    // Opens 按农历日期查找 (also Ctrl+L and the context menu); its OK jumps to the lunar date.
    void openLunarJump();
    // Shows the page of a lunar date with that day selected, or says why the date does not exist.
    void jumpToLunarDate(int lunarYear, int month, bool leap, int day);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void showPage(CalendarPage page);
    void colourCells();
    void selectCell(int cell);
    void showSelectedPillars();
    void refreshToday();
    void onTimer();
    void onButtonPressed(int index, Qt::MouseButton button);
    void onButtonReleased(int index, Qt::MouseButton button);
    void stepOnce(int index);
    void stepByKey(int index);
    void runWindowButton(int index);

    Clock clock_;
    CalendarPage page_;
    MonthSheet sheet_;
    std::optional<QDate> todayShown_;  // the date today's labels were written for

    std::array<QLabel*, 7> infoLabels_{};        // lblMsg, by Label
    QLabel* pillarsLabel_ = nullptr;             // the selected day's 干支, beside its lunar year
    QLabel* statusLabel_ = nullptr;              // why a key did not turn the page
    std::array<QLabel*, kDayCells> dayCells_{};  // days
    std::array<QLabel*, 6> buttonPictures_{};    // imgSee, by Button
    QTimer* clockTimer_ = nullptr;               // Timer1
    QTimer* repeatTimer_ = nullptr;              // steps a held navigation picture
    int heldButton_ = -1;

    QPixmap background_;  // the desk-calendar picture, drawn once per device pixel ratio
    qreal backgroundRatio_ = 0;
    WindowDrag drag_{this};
};

}  // namespace xf::ui
