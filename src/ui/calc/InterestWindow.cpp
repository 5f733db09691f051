/*
 * Builds the simple-interest window: a principal box, a yearly-rate box, two dates entered through
 * editable year, month and day lists, read-only boxes for the derived rates, interest and total,
 * and a caption that also shows the period. The calculate button, or Return in the principal or
 * rate box, passes all eight texts to computeInterest and copies each figure it returns into its
 * box. The clear button empties the number boxes. Every caption comes from one 17-entry table
 * indexed like Label1, and the layout reaches each caption through the named index constants.
 */
#include "ui/calc/InterestWindow.hpp"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/calc/Interest.hpp"
#include "ui/calc/CalcWidgets.hpp"
#include "ui/common/Controls.hpp"
#include "ui/common/Messages.hpp"
#include "ui/common/QtText.hpp"

namespace xf::ui {

namespace {

// Label1 by Index.
constexpr std::array<const char16_t*, 17> kCaptions = {
    u"本金(元)", u"年利率(%)", u"年",       u"还款日期", u"借款日期",   u"年",
    u"日",       u"日",        u"月",       u"月",       u"利率(%)",    u"年:",
    u"日:",      u"月:",       u"本息合计", u"利息合计", u"共计时间：",
};

// The Label1 indexes of the captions the layout places one by one; the period caption also shows
// the computed period.
constexpr size_t kPrincipalCaption = 0, kYearlyRateCaption = 1, kRepayCaption = 3, kBorrowCaption = 4;
// These constants must match the positions in kCaptions, for example kRatesCaption 10 is "利率(%)".
// Reordering the table without updating them would put wrong captions in the layout.
constexpr size_t kRatesCaption = 10, kYearCaption = 11, kDayCaption = 12, kMonthCaption = 13;
constexpr size_t kTotalCaption = 14, kInterestCaption = 15, kPeriodCaption = 16;

// The Label1 indexes of the year, month and day captions after each date's lists.
constexpr std::array<size_t, 3> kBorrowCaptions = {2, 8, 6};
// The lists are in year, month, day order. Index 2 is "年", 8 is "月" and 6 is "日"; for repayment,
// 5, 9 and 7 hold the same three words. Each list therefore gets its unit caption even though the
// table is not in that order.
constexpr std::array<size_t, 3> kRepayCaptions = {5, 9, 7};

// Makes a date list offering first to last. It is editable so any number can be typed. NoInsert
// keeps a typed value from being added to the items.
QComboBox* dateList(const QString& name, int first, int last, int initial, const QString& tip) {
    auto* list = new QComboBox;
    list->setObjectName(name);
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    for (int value = first; value <= last; ++value) list->addItem(QString::number(value));
    list->setCurrentText(QString::number(initial));
    list->setToolTip(tip);
    return list;
}

// Results are shown here but cannot be edited, so the only way they change is through calculate or
// clearBoxes.
QLineEdit* outputBox(const QString& name, const QString& tip) {
    auto* box = namedLineEdit(name, tip);
    box->setFixedWidth(96);
    box->setReadOnly(true);
    return box;
}

}  // namespace

InterestWindow::InterestWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FrmLixi"));
    setWindowTitle(QStringLiteral("简单利息计算工具"));

    // Each caption is named Label1_i after its table index, so captions_[i] and kCaptions[i]
    // always describe the same label.
    for (size_t i = 0; i < captions_.size(); ++i)
        captions_[i] = namedLabel(qs(kCaptions[i]), QStringLiteral("Label1_%1").arg(i));

    principalBox_ = namedLineEdit(QStringLiteral("Txt_Benjin"), QStringLiteral("借款金额，单位：元"));
    principalBox_->setFixedWidth(120);
    principalBox_->setText(QStringLiteral("1000"));
    yearlyRateBox_ =
        namedLineEdit(QStringLiteral("Txt_YearLilv"), QStringLiteral("年利率，单位：%，例如 20"));
    yearlyRateBox_->setFixedWidth(80);
    yearlyRateBox_->setText(QStringLiteral("20"));
    captions_[kPrincipalCaption]->setBuddy(principalBox_);
    captions_[kYearlyRateCaption]->setBuddy(yearlyRateBox_);

    const QString dateTip = QStringLiteral("可从列表选择，也可直接输入");
    // The default borrowing date is 2011-1-1 and the default repayment date is 2011-12-31, so the
    // window opens on a period spanning that year. The lists offer the years 2008 to 2020.
    borrowDate_ = {dateList(QStringLiteral("Jie_year"), 2008, 2020, 2011, dateTip),
                   dateList(QStringLiteral("Jie_month"), 1, 12, 1, dateTip),
                   dateList(QStringLiteral("Jie_day"), 1, 31, 1, dateTip)};
    repayDate_ = {dateList(QStringLiteral("Huan_year"), 2008, 2020, 2011, dateTip),
                  dateList(QStringLiteral("Huan_month"), 1, 12, 12, dateTip),
                  dateList(QStringLiteral("Huan_day"), 1, 31, 31, dateTip)};
    // Each date caption is tied to the year list, the first of its three lists.
    captions_[kBorrowCaption]->setBuddy(borrowDate_[0]);
    captions_[kRepayCaption]->setBuddy(repayDate_[0]);

    shownYearlyRate_ = outputBox(QStringLiteral("Show_Year"), QStringLiteral("年利率(%)"));
    shownMonthlyRate_ = outputBox(QStringLiteral("Show_Month"), QStringLiteral("月利率(%)"));
    shownDailyRate_ = outputBox(QStringLiteral("Show_day"), QStringLiteral("日利率(%)"));
    interestBox_ = outputBox(QStringLiteral("Txt_Lixi"), QStringLiteral("利息合计(元)"));
    totalBox_ = outputBox(QStringLiteral("Txt_LiBen"), QStringLiteral("本金加利息(元)"));

    calculateButton_ = namedButton(QStringLiteral("计  算(&C)"), QStringLiteral("Cmd_Cal"),
                                   QStringLiteral("按 365 天一年计算单利"));
    calculateButton_->setDefault(true);
    clearButton_ = namedButton(QStringLiteral("清  空(&D)"), QStringLiteral("Cmd_cls"),
                               QStringLiteral("清空本金、利率和计算结果"));

    auto* inputs = new QGridLayout;
    inputs->addWidget(captions_[kPrincipalCaption], 0, 0);
    auto* amounts = new QHBoxLayout;
    amounts->addWidget(principalBox_);
    amounts->addSpacing(16);
    amounts->addWidget(captions_[kYearlyRateCaption]);
    amounts->addWidget(yearlyRateBox_);
    amounts->addStretch(1);
    inputs->addLayout(amounts, 0, 1);
    // Lays out one date row: the caption in column 0, then each list followed by its unit caption.
    // The year list is 84 px wide and the month and day lists are 64 px.
    const auto dateRow = [&](int row, QLabel* caption, const std::array<QComboBox*, 3>& lists,
                             const std::array<size_t, 3>& captions) {
        inputs->addWidget(caption, row, 0);
        auto* line = new QHBoxLayout;
        for (size_t i = 0; i < 3; ++i) {
            lists[i]->setFixedWidth(i == 0 ? 84 : 64);
            line->addWidget(lists[i]);
            line->addWidget(captions_[captions[i]]);
            line->addSpacing(6);
        }
        line->addStretch(1);
        inputs->addLayout(line, row, 1);
    };
    dateRow(1, captions_[kBorrowCaption], borrowDate_, kBorrowCaptions);
    dateRow(2, captions_[kRepayCaption], repayDate_, kRepayCaptions);

    auto* ratesGroup = new QGroupBox;
    ratesGroup->setObjectName(QStringLiteral("Frame1"));
    auto* rates = new QHBoxLayout(ratesGroup);
    rates->addWidget(captions_[kRatesCaption]);
    rates->addSpacing(8);
    rates->addWidget(captions_[kYearCaption]);
    rates->addWidget(shownYearlyRate_);
    rates->addWidget(captions_[kMonthCaption]);
    rates->addWidget(shownMonthlyRate_);
    rates->addWidget(captions_[kDayCaption]);
    rates->addWidget(shownDailyRate_);

    auto* totals = new QHBoxLayout;
    totals->addWidget(captions_[kInterestCaption]);
    totals->addWidget(interestBox_);
    totals->addSpacing(16);
    totals->addWidget(captions_[kTotalCaption]);
    totals->addWidget(totalBox_);
    totals->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(captions_[kPeriodCaption], 1);
    buttons->addWidget(calculateButton_);
    buttons->addWidget(clearButton_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(inputs);
    layout->addWidget(ratesGroup);
    layout->addLayout(totals);
    layout->addLayout(buttons);
    // The window takes the size its layout asks for and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Tab order runs through the inputs, then the buttons, then the read-only results. The loop
    // chains each widget to the one after it.
    QWidget* order[] = {principalBox_,    yearlyRateBox_, borrowDate_[0],   borrowDate_[1],
                        borrowDate_[2],   repayDate_[0],  repayDate_[1],    repayDate_[2],
                        calculateButton_, clearButton_,   shownYearlyRate_, shownMonthlyRate_,
                        shownDailyRate_,  interestBox_,   totalBox_};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    connect(calculateButton_, &QPushButton::clicked, this, &InterestWindow::calculate);
    connect(clearButton_, &QPushButton::clicked, this, &InterestWindow::clearBoxes);
    // Only the two number boxes start a calculation on Return; the date lists do not.
    for (QLineEdit* box : {principalBox_, yearlyRateBox_})
        connect(box, &QLineEdit::returnPressed, this, &InterestWindow::calculate);
}

void InterestWindow::calculate() {
    // All eight inputs are passed as raw text, so checking and parsing happen in computeInterest,
    // not in this window.
    const InterestSheet sheet = computeInterest({
        tx(principalBox_->text()),
        tx(yearlyRateBox_->text()),
        tx(borrowDate_[0]->currentText()),
        tx(borrowDate_[1]->currentText()),
        tx(borrowDate_[2]->currentText()),
        tx(repayDate_[0]->currentText()),
        tx(repayDate_[1]->currentText()),
        tx(repayDate_[2]->currentText()),
    });
    // An empty optional leaves its target showing what it had before. The target may be a line
    // edit or, for the period, a label, so both casts are tried.
    const auto show = [](QWidget* target, const std::optional<Text>& text) {
        if (!text) return;
        if (auto* box = qobject_cast<QLineEdit*>(target)) box->setText(qs(*text));
        if (auto* label = qobject_cast<QLabel*>(target)) label->setText(qs(*text));
    };
    show(shownMonthlyRate_, sheet.showMonth);
    show(shownYearlyRate_, sheet.showYear);
    show(shownDailyRate_, sheet.showDay);
    show(captions_[kPeriodCaption], sheet.period);
    show(interestBox_, sheet.interest);
    show(totalBox_, sheet.total);
    // When computeInterest reports a problem, the period caption goes back to its plain text and
    // the interest and total boxes are emptied before the message appears. The rate boxes keep
    // whatever show wrote to them.
    if (sheet.problem) {
        // Nothing computed from a date that is not there may stay on show as if it were.
        captions_[kPeriodCaption]->setText(qs(kCaptions[kPeriodCaption]));
        interestBox_->clear();
        totalBox_->clear();
        showMessage(this, qs(*sheet.problem), windowTitle());
    }
}

// The dates and the period stay.
void InterestWindow::clearBoxes() {
    // Empties both inputs and every result box. The dates and the period caption are not touched.
    for (QLineEdit* box : {principalBox_, yearlyRateBox_, shownYearlyRate_, shownMonthlyRate_,
                           shownDailyRate_, interestBox_, totalBox_})
        box->clear();
}

}  // namespace xf::ui
