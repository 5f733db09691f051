/*
 * A frameless desk-calendar window whose labels, 42 day cells and six picture buttons sit at fixed
 * places on the picture from CalendarPicture, with the window mask taken from calendarOutline. Its
 * state is page_ (shown year, month, selected day) and sheet_ (that month's cell captions and day
 * mapping). Each change of month goes through showPage, which sets the year and month, refills the
 * cells through newday and recolours them through colourCells. Mouse clicks on cells and pictures
 * arrive through eventFilter, and keys through keyPressEvent. A 100 ms timer keeps the clock and
 * today's labels current, and a second timer repeats a held navigation button.
 */
#include "ui/calendar/CalendarWindow.hpp"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>

#include "core/base/Failure.hpp"
#include "core/base/Numbers.hpp"
#include "core/calendar/LunarYears.hpp"
#include "core/calendar/Perpetual.hpp"
#include "ui/calendar/CalendarPicture.hpp"
#include "ui/calendar/LunarJump.hpp"
#include "ui/common/ClockText.hpp"
#include "ui/common/Messages.hpp"
#include "ui/common/QtText.hpp"

namespace xf::ui {

namespace {

const QColor Red(255, 0, 0);
const QColor Black(0, 0, 0);
const QColor Blue(0, 0, 255);
const QColor White(255, 255, 255);

// The repeat timer is started with this interval for the left button; its first timeout switches
// it to kRepeatInterval for every later step.
constexpr int kFirstRepeatDelay = 500;  // a left button held this long starts repeating
constexpr int kRepeatInterval = 100;

// Point sizes of the design at 96 dots per inch, as pixels, so the text keeps its size on the
// picture at any resolution; 宋体 and 楷体 fall back to the installed CJK faces.
int pixelsOf(double points) {
    // For example, 9 points gives 12 px, 14.25 gives 19 and 18 gives 24.
    return qRound(points * 96.0 / 72.0);
}

QFont songti(double points) {
    QFont font;
    font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("NSimSun"),
                      QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(pixelsOf(points));
    return font;
}

QFont kaiti(double points) {
    QFont font;
    font.setFamilies({QStringLiteral("楷体_GB2312"), QStringLiteral("KaiTi"), QStringLiteral("AR PL UKai CN"),
                      QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(pixelsOf(points));
    return font;
}

// DayCell and LinesLabel paint with the palette's WindowText colour, so the colour has to be set
// through the palette for them to pick it up.
void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// A label shows line breaks as LF.
QString labelText(TextView text) {
    // LinesLabel splits paragraphs only at '\n'. Without this replacement, each CR would stay at
    // the end of a part.
    return qs(replaceAll(text, CRLF, u"\n"));
}

// A day cell: its caption (" 11初二") is drawn as the day's number over its lunar day or solar
// term, in the cell's colour; the selected cell also gets a light blue ground.
class DayCell final : public QLabel {
public:
    using QLabel::QLabel;
    void setSelected(bool selected) {
        // Returning early when nothing changes spares colourCells a repaint of all 42 cells on
        // each call.
        if (selected_ == selected) return;
        selected_ = selected;
        update();
    }
    bool isSelected() const { return selected_; }

protected:
    void paintEvent(QPaintEvent*) override {
        const QString caption = text();
        // Cells outside the month have empty captions and draw nothing, not even a selection
        // ground.
        if (caption.isEmpty()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (selected_) {
            p.setPen(QPen(QColor(120, 150, 235), 1));
            p.setBrush(QColor(215, 228, 255));
            p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        }
        qsizetype split = 0;
        while (split < caption.size() && (caption[split] == u' ' || caption[split].isDigit())) ++split;
        const QColor colour = palette().color(QPalette::WindowText);
        p.setPen(colour);
        QFont number = font();
        number.setBold(true);
        p.setFont(number);
        p.drawText(QRect(0, 0, width(), height() / 2), Qt::AlignCenter, caption.left(split).trimmed());
        QFont note = font();
        // pixelSize() is meaningful because the cells' font is set in pixels by songti. With
        // songti(9) the note is 12 − 1 = 11 px, never below 8.
        note.setPixelSize(std::max(8, font().pixelSize() - 1));
        p.setFont(note);
        p.drawText(QRect(0, height() / 2, width(), height() - height() / 2), Qt::AlignCenter,
                   caption.mid(split));
    }

private:
    bool selected_ = false;
};

// Today's labels: their texts space out the parts of a date with runs of spaces and line breaks
// ("   公历2024年       02月10日    星期六"); each part is drawn centred on a line of its own, so
// the date never breaks inside a word whatever the font.
class LinesLabel final : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setFont(font());
        p.setPen(palette().color(QPalette::WindowText));
        // With a 12 px font each line is 14 pixels high.
        const int lineHeight = font().pixelSize() + 2;
        int top = 0;
        for (const QString& paragraph : text().split(u'\n')) {
            const QStringList parts =
                paragraph.split(QRegularExpression(QStringLiteral(" {2,}")), Qt::SkipEmptyParts);
            // A paragraph with nothing but spaces advances half a line, giving a small gap between
            // blocks.
            if (parts.isEmpty()) top += lineHeight / 2;
            // For the example above, the split on runs of two or more spaces drops the leading
            // empty part and leaves "公历2024年", "02月10日" and "星期六" on three lines. A single space
            // stays inside a part.
            for (const QString& part : parts) {
                p.drawText(QRect(0, top, width(), lineHeight), Qt::AlignCenter, part.trimmed());
                top += lineHeight;
            }
        }
    }
};

struct LabelDesign {
    int left, top, width, height;
    QColor colour;
    QFont font;
    const char* caption;
    const char* toolTip;
    Qt::Alignment alignment;
};

struct PictureDesign {
    int left, top;
    const char* toolTip;
};

// The order of these rows is the button index. That same index goes to navigationPicture and is
// compared with PreviousYear … Close throughout the window.
constexpr PictureDesign PictureDesigns[] = {
    {22, 61, "上一年/快退"},  {110, 61, "下一年/快进"}, {158, 61, "上一月/快退"},
    {214, 61, "下一月/快进"}, {352, 8, "最小化"},       {370, 8, "关闭"},
};

// The keys stop where the pictures run round: a step back from the first year, or on from the last.
bool runsRound(const CalendarPage& from, const CalendarPage& to, int button) {
    // A backward step that lands on a later year, or a forward step that lands on an earlier one,
    // can only have wrapped past an end of the span.
    const bool back = button == CalendarWindow::PreviousYear || button == CalendarWindow::PreviousMonth;
    return back ? to.year > from.year : to.year < from.year;
}

QString endOfSpanText(int button) {
    switch (button) {
        case CalendarWindow::PreviousYear:
            return QStringLiteral("年历从%1年开始，不能再往前翻").arg(kFirstCalendarYear);
        case CalendarWindow::NextYear:
            return QStringLiteral("年历只到%1年，不能再往后翻").arg(kLastCalendarYear);
        case CalendarWindow::PreviousMonth:
            return QStringLiteral("年历从%1年1月开始，不能再往前翻").arg(kFirstCalendarYear);
        default:
            return QStringLiteral("年历只到%1年12月，不能再往后翻").arg(kLastCalendarYear);
    }
}

// Every index that is not one of the first three maps to NextMonth, so callers pass only
// navigation indices.
CalendarStep stepOf(int button) {
    switch (button) {
        case CalendarWindow::PreviousYear:
            return CalendarStep::PreviousYear;
        case CalendarWindow::NextYear:
            return CalendarStep::NextYear;
        case CalendarWindow::PreviousMonth:
            return CalendarStep::PreviousMonth;
        default:
            return CalendarStep::NextMonth;
    }
}

}  // namespace

CalendarWindow::CalendarWindow(QWidget* parent, Clock clock)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      clock_(clock ? std::move(clock) : [] { return QDateTime::currentDateTime(); }) {
    setObjectName(QStringLiteral("FrmCalendar"));
    setWindowTitle(QStringLiteral("简明年历"));
    setFixedSize(kPictureWidth, kPictureHeight);
    // StrongFocus on the next line lets keyPressEvent receive Page Up/Down, Home and Escape.
    setMask(calendarOutline());
    setFocusPolicy(Qt::StrongFocus);
    // The controls must exist before refreshToday and showPage below write into them.
    createControls();

    clockTimer_ = new QTimer(this);
    clockTimer_->setObjectName(QStringLiteral("Timer1"));
    // Ticking ten times a second shows each new second within 0.1 s of its start.
    clockTimer_->setInterval(100);
    connect(clockTimer_, &QTimer::timeout, this, &CalendarWindow::onTimer);
    repeatTimer_ = new QTimer(this);
    connect(repeatTimer_, &QTimer::timeout, this, [this] {
        // After the first, slower timeout every repeat runs at the 100 ms pace. The range check
        // skips the window buttons, which can stay in heldButton_ until release, and −1.
        repeatTimer_->setInterval(kRepeatInterval);
        if (heldButton_ >= 0 && heldButton_ <= NextMonth) stepOnce(heldButton_);
    });

    const QDateTime now = clock_();
    refreshToday();
    infoLabels_[CurrentTime]->setText(clockText(now.time()));
    const QDate today = now.date();
    showPage(pageOf(today.year(), today.month(), today.day()));
    // The timer starts only after the first page and today's labels are in place.
    clockTimer_->start();
}

void CalendarWindow::createControls() {
    // The rows follow the label indices used with infoLabels_. The loop reads infoLabels_.size()
    // rows from this table, so both must stay the same length. Rows 5 and 6, today's Gregorian and
    // lunar dates, become LinesLabels.
    const LabelDesign labels[] = {
        {42, 58, 40, 19, Blue, songti(14.25), "2007", nullptr, Qt::AlignCenter},
        {176, 58, 20, 19, Blue, songti(14.25), "11", nullptr, Qt::AlignCenter},
        {54, 82, 52, 12, Blue, songti(9), "", nullptr, Qt::AlignLeft | Qt::AlignVCenter},
        {160, 80, 92, 19, Black, kaiti(9), "", nullptr, Qt::AlignLeft | Qt::AlignVCenter},
        {282, 43, 96, 26, White, songti(18), "00:00:00", "当前时间", Qt::AlignCenter},
        {281, 110, 96, 67, White, songti(9), "", "今天公历", Qt::AlignHCenter | Qt::AlignTop},
        {281, 204, 96, 58, White, songti(9), "", "今天农历", Qt::AlignHCenter | Qt::AlignTop},
    };
    for (size_t i = 0; i < infoLabels_.size(); ++i) {
        const LabelDesign& d = labels[i];
        QLabel* label = i >= 5 ? new LinesLabel(this) : new QLabel(this);
        label->setText(QString::fromUtf8(d.caption));
        label->setObjectName(QStringLiteral("lblMsg_%1").arg(i));
        label->setGeometry(d.left, d.top, d.width, d.height);
        label->setFont(d.font);
        setTextColour(label, d.colour);
        label->setAlignment(d.alignment);
        if (d.toolTip) label->setToolTip(QString::fromUtf8(d.toolTip));
        infoLabels_[i] = label;
    }
    infoLabels_[ShownYear]->setToolTip(QStringLiteral("显示的年份（Ctrl+L 按农历日期查找）"));
    infoLabels_[ShownMonth]->setToolTip(QStringLiteral("显示的月份"));
    infoLabels_[SelectedLunarYear]->setToolTip(QStringLiteral("所选日期的农历年"));
    // Placed to the right of the selected lunar year's label; showSelectedPillars keeps its text
    // and the year label's tooltip together.
    pillarsLabel_ = new QLabel(this);
    pillarsLabel_->setObjectName(QStringLiteral("LblPillars"));
    pillarsLabel_->setGeometry(110, 82, 146, 12);
    pillarsLabel_->setFont(songti(9));
    setTextColour(pillarsLabel_, Black);
    pillarsLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    pillarsLabel_->setToolTip(QStringLiteral("所选日期的年、月、日干支（年从立春起，月从各月的节起）"));

    // In the title strip, where it is read at once and covers nothing of the page.
    statusLabel_ = new QLabel(this);
    statusLabel_->setObjectName(QStringLiteral("LblStatus"));
    statusLabel_->setGeometry(84, 6, 262, 18);
    statusLabel_->setFont(songti(9));
    setTextColour(statusLabel_, QColor(255, 236, 160));
    statusLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    for (int i = 0; i < kDayCells; ++i) {
        auto* cell = new DayCell(this);
        cell->setObjectName(QStringLiteral("days_%1").arg(i));
        // Each cell is one pixel larger than the 34 × 24 rounded cell in the picture, at the same
        // origin.
        cell->setGeometry(6 + 36 * (i % 7), 126 + 26 * (i / 7), 35, 25);
        cell->setFont(songti(9));
        cell->setCursor(Qt::PointingHandCursor);
        // CalendarWindow filters the cells' mouse events, so clicks select days instead of
        // dragging the window.
        cell->installEventFilter(this);
        dayCells_[static_cast<size_t>(i)] = cell;
    }

    const qreal ratio = devicePixelRatioF();
    for (size_t i = 0; i < buttonPictures_.size(); ++i) {
        auto* picture = new QLabel(this);
        picture->setObjectName(QStringLiteral("imgSee_%1").arg(i));
        picture->setGeometry(PictureDesigns[i].left, PictureDesigns[i].top, 14, 14);
        // Each button first shows its released picture at the screen's current ratio;
        // onButtonPressed and onButtonReleased redraw it at each press.
        picture->setPixmap(navigationPicture(static_cast<int>(i), false, ratio));
        picture->setToolTip(QString::fromUtf8(PictureDesigns[i].toolTip));
        picture->setAccessibleName(picture->toolTip());
        picture->setCursor(Qt::PointingHandCursor);
        picture->installEventFilter(this);
        buttonPictures_[i] = picture;
    }
}

void CalendarWindow::newday(int pnyear, int pnmonth) {
    // sheet_ is replaced first because the cell loop, the length checks below and colourCells all
    // read the new month from it.
    sheet_ = monthSheetOf(pnyear, pnmonth);
    for (int cell = 0; cell < kDayCells; ++cell) {
        QLabel* label = dayCells_[static_cast<size_t>(cell)];
        label->setText(qs(sheet_.captions[static_cast<size_t>(cell)]));
        // The tooltip is cleared first, so blank cells and cells whose lunar text fails to compute
        // show no stale tooltip.
        label->setToolTip({});
        if (const auto day = sheet_.dayOfCell(cell))
            attempt([&] {
                label->setToolTip(qs(LunarDateText(pnyear, pnmonth, *day) + u"\n" +
                                     PillarsText(PillarsOf(pnyear, pnmonth, *day))));
            });
    }
    const QDate today = clock_().date();
    // Only when the shown month contains today is today's lunar label rewritten; other months
    // leave it alone.
    if (today.year() == pnyear && today.month() == pnmonth)
        attempt([&] {
            infoLabels_[TodayLunar]->setText(labelText(todayLunarLabel(pnyear, pnmonth, today.day())));
        });
    // selectedDay can exceed the month's length (openLunarJump clamps it for that reason). In that
    // case the lunar year label is left as it was.
    if (page_.selectedDay <= sheet_.length)
        attempt([&] {
            infoLabels_[SelectedLunarYear]->setText(qs(lunarYearLabel(pnyear, pnmonth, page_.selectedDay)));
        });
    showSelectedPillars();
}

// The selected day's year, month and day pillars, under the lunar year it belongs to.
void CalendarWindow::showSelectedPillars() {
    // The tooltip is rebuilt from its base text each time, so pillars from an earlier selection
    // never linger.
    QString tip = QStringLiteral("所选日期的农历年");
    QString pillars;
    if (page_.selectedDay <= sheet_.length)
        attempt([&] { pillars = qs(PillarsText(PillarsOf(page_.year, page_.month, page_.selectedDay))); });
    // Pillars stay empty when the day is past the month's end or their computation fails; the
    // label is then cleared.
    if (!pillars.isEmpty()) tip += u'\n' + pillars;
    infoLabels_[SelectedLunarYear]->setToolTip(tip);
    pillarsLabel_->setText(pillars);
}

void CalendarWindow::showPage(CalendarPage page) {
    page_ = page;
    // Clearing here removes an end-of-span notice as soon as the page moves.
    statusLabel_->clear();
    infoLabels_[ShownYear]->setText(qs(numberText(page.year)));
    infoLabels_[ShownMonth]->setText(qs(numberText(page.month)));
    // The year and month numbers are set before the cells, so they show even if newday fails.
    attempt([&] { newday(page.year, page.month); });
    colourCells();
}

void CalendarWindow::colourCells() {
    // The result is −1 when the selected day lies past the month's end, so no cell is selected.
    const int selectedCell = page_.selectedDay <= sheet_.length ? sheet_.cellOfDay(page_.selectedDay) : -1;
    for (int cell = 0; cell < kDayCells; ++cell) {
        auto* label = static_cast<DayCell*>(dayCells_[static_cast<size_t>(cell)]);
        const bool selected = cell == selectedCell;
        // Selection takes priority over the weekend red, which takes priority over black.
        setTextColour(label, selected ? Blue : isWeekendCell(cell) ? Red : Black);
        label->setSelected(selected);
    }
}

void CalendarWindow::selectCell(int cell) {
    const auto day = sheet_.dayOfCell(cell);
    // A click on a cell outside the month, or one with an empty caption, changes nothing.
    if (!day || dayCells_[static_cast<size_t>(cell)]->text().isEmpty()) return;
    page_.selectedDay = *day;
    colourCells();
    attempt([&] {
        infoLabels_[SelectedLunarYear]->setText(
            qs(lunarYearLabel(page_.year, page_.month, page_.selectedDay)));
    });
    showSelectedPillars();
    const QDate today = clock_().date();
    // The date is valid here because dayOfCell supplied the day.
    if (today == QDate(page_.year, page_.month, page_.selectedDay))
        attempt([&] {
            infoLabels_[TodayLunar]->setText(
                labelText(todayLunarLabel(page_.year, page_.month, page_.selectedDay)));
        });
}

void CalendarWindow::refreshToday() {
    const QDate today = clock_().date();
    attempt([&] {
        infoLabels_[TodayGregorian]->setText(
            labelText(todayGregorianLabel(today.year(), today.month(), today.day())));
    });
    attempt([&] {
        infoLabels_[TodayLunar]->setText(
            labelText(todayLunarLabel(today.year(), today.month(), today.day())));
    });
    // Recording the date shown lets onTimer refresh only when the date actually differs.
    todayShown_ = today;
}

// The clock; today's labels follow the date when it changes (at midnight, or after a sleep).
void CalendarWindow::onTimer() {
    const QDateTime now = clock_();
    infoLabels_[CurrentTime]->setText(clockText(now.time()));
    // Any change of date, forward or back, rewrites today's labels; the page being viewed stays
    // where it is.
    if (todayShown_ != now.date()) refreshToday();
}

void CalendarWindow::stepOnce(int index) {
    // No end check here: mouse steps and their repeats follow steppedPage around the span's ends,
    // while keys go through stepByKey.
    showPage(steppedPage(page_, stepOf(index)));
}

void CalendarWindow::stepByKey(int index) {
    // At an end the page stays and only the notice appears.
    if (runsRound(page_, steppedPage(page_, stepOf(index)), index)) {
        statusLabel_->setText(endOfSpanText(index));
        return;
    }
    stepOnce(index);
}

void CalendarWindow::runWindowButton(int index) {
    if (index == Minimise)
        showMinimized();
    else if (index == Close)
        close();
}

// A navigation picture steps at once; held down it repeats every 0.1 second, with the left button
// after half a second. The window buttons act when pressed with the left button, or when released
// after a press with another button.
void CalendarWindow::onButtonPressed(int index, Qt::MouseButton button) {
    buttonPictures_[static_cast<size_t>(index)]->setPixmap(
        navigationPicture(index, true, devicePixelRatioF()));
    heldButton_ = index;
    // A navigation button steps at once. A left press then waits 500 ms before repeating; any
    // other button repeats every 100 ms straight away.
    if (index <= NextMonth) {
        stepOnce(index);
        repeatTimer_->start(button == Qt::LeftButton ? kFirstRepeatDelay : kRepeatInterval);
    } else if (button == Qt::LeftButton) {
        // A left press acts immediately, so heldButton_ is cleared to keep the release from acting
        // a second time.
        heldButton_ = -1;
        runWindowButton(index);
    }
}

void CalendarWindow::onButtonReleased(int index, Qt::MouseButton button) {
    repeatTimer_->stop();
    buttonPictures_[static_cast<size_t>(index)]->setPixmap(
        navigationPicture(index, false, devicePixelRatioF()));
    // Only a non-left release on the same window button that was pressed acts. A navigation
    // release just stops the repeat and restores the picture.
    const bool pending = heldButton_ == index && index >= Minimise && button != Qt::LeftButton;
    heldButton_ = -1;
    if (pending) runWindowButton(index);
}

bool CalendarWindow::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    // A double click counts as a press, so a double click on a navigation button steps twice.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
        type != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    const auto picture = std::find(buttonPictures_.begin(), buttonPictures_.end(), watched);
    if (picture != buttonPictures_.end()) {
        const int index = static_cast<int>(picture - buttonPictures_.begin());
        if (type == QEvent::MouseButtonRelease)
            onButtonReleased(index, mouse->button());
        else
            onButtonPressed(index, mouse->button());
        // Consuming the event keeps presses on buttons from reaching mousePressEvent and starting
        // a drag.
        return true;
    }
    const auto cell = std::find(dayCells_.begin(), dayCells_.end(), watched);
    if (cell != dayCells_.end()) {
        // Selection happens on release, and only inside the cell the press began on; releasing
        // elsewhere cancels it.
        if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton &&
            (*cell)->rect().contains(mouse->position().toPoint()))
            selectCell(static_cast<int>(cell - dayCells_.begin()));
        return true;  // a press on a cell does not move the window
    }
    return QWidget::eventFilter(watched, event);
}

void CalendarWindow::paintEvent(QPaintEvent*) {
    const qreal ratio = devicePixelRatioF();
    // The picture is rebuilt only on first paint or when the device-pixel ratio changes, for
    // example after a move to another screen.
    if (background_.isNull() || backgroundRatio_ != ratio) {
        background_ = calendarPicture(ratio);
        backgroundRatio_ = ratio;
    }
    QPainter(this).drawPixmap(0, 0, background_);
}

void CalendarWindow::mousePressEvent(QMouseEvent* event) {
    // drag_ reports whether it took the event; if it did not, the default handling runs.
    if (!drag_.press(*event)) QWidget::mousePressEvent(event);
}

void CalendarWindow::mouseMoveEvent(QMouseEvent* event) {
    if (!drag_.move(*event)) QWidget::mouseMoveEvent(event);
}

void CalendarWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (!drag_.release(*event)) QWidget::mouseReleaseEvent(event);
}

void CalendarWindow::openLunarJump() {
    LunarDate lunar;
    if (!attempt([&] {
            // The day is clamped so a selected day past the month's end still gives a real date.
            lunar = LunarDateOf(page_.year, page_.month, std::min(page_.selectedDay, sheet_.length));
        }))
        lunar = {page_.year, 1, false, 1, {}, {}};
    auto* dialog = new LunarJump(this, lunar.year, lunar.month, lunar.leap, lunar.day);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog is opened without blocking; the page jumps only when it is accepted.
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        jumpToLunarDate(dialog->lunarYear(), dialog->month(), dialog->leap(), dialog->day());
    });
    dialog->open();
}

void CalendarWindow::jumpToLunarDate(int lunarYear, int month, bool leap, int day) {
    // The date is checked first so that SolarDateOf's result is dereferenced only for a date the
    // check accepted. Otherwise the problem text is shown and the page stays.
    if (const auto problem = LunarDateProblem(lunarYear, month, leap, day)) {
        showMessage(this, qs(*problem), windowTitle());
        return;
    }
    const GregorianDate date = *SolarDateOf(lunarYear, month, leap, day);
    showPage(pageOf(date.year, date.month, date.day));
}

void CalendarWindow::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* jump =
        menu.addAction(QStringLiteral("按农历日期查找(&L)…"), this, &CalendarWindow::openLunarJump);
    // This shortcut only labels the menu entry; Ctrl+L itself is handled in keyPressEvent.
    jump->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    menu.exec(event->globalPos());
}

// Keys for those who prefer them: Page Up/Down step the month, with Ctrl the year, and stop at the
// ends of the span; Home returns to today's month; Ctrl+L looks up a lunar date; Escape closes.
void CalendarWindow::keyPressEvent(QKeyEvent* event) {
    // Ctrl turns the month keys into year keys and is required for L.
    const bool year = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
        case Qt::Key_L:
            if (!year) return QWidget::keyPressEvent(event);
            openLunarJump();
            break;
        case Qt::Key_PageUp:
            stepByKey(year ? PreviousYear : PreviousMonth);
            break;
        case Qt::Key_PageDown:
            stepByKey(year ? NextYear : NextMonth);
            break;
        case Qt::Key_Home: {
            const QDate today = clock_().date();
            // pageOf is given today's day, so Home also brings back today's selection.
            showPage(pageOf(today.year(), today.month(), today.day()));
            break;
        }
        case Qt::Key_Escape:
            close();
            break;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
}

}  // namespace xf::ui
