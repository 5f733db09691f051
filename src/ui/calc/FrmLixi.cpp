/*
 * Builds the simple-interest window. It holds principal and annual-rate boxes, editable year,
 * month and day lists for the borrowing and repayment dates, read-only rate and total boxes, and
 * calculate and clear buttons. calculate passes the eight input texts to computeInterest and shows
 * each field of the returned sheet that holds a value. When the sheet reports a problem, calculate
 * also resets the period caption, clears both totals and shows the problem in a message. Every
 * caption is one of the label1_ labels, whose texts come from kLabel1 by index.
 */
#include "ui/calc/FrmLixi.hpp"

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
constexpr std::array<const char16_t*, 17> kLabel1 = {
    u"本金(元)", u"年利率(%)", u"年",       u"还款日期", u"借款日期",   u"年",
    u"日",       u"日",        u"月",       u"月",       u"利率(%)",    u"年:",
    u"日:",      u"月:",       u"本息合计", u"利息合计", u"共计时间：",
};

// The Label1 indexes of the year, month and day captions after each date's lists.
constexpr std::array<size_t, 3> kBorrowCaptions = {2, 8, 6};
// Both tables index kLabel1 in year, month, day order: the borrowing date uses 2, 8 and 6, and the
// repayment date uses 5, 9 and 7.
constexpr std::array<size_t, 3> kRepayCaptions = {5, 9, 7};

// An editable list holding the numbers first to last. NoInsert keeps typed text out of the item
// list, and initial becomes the current text, so the year lists offer 2008 to 2020 and start at
// 2011.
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

// A read-only, 96-pixel box for a computed value; its text can still be selected and copied.
QLineEdit* outputBox(const QString& name, const QString& tip) {
    auto* box = namedLineEdit(name, tip);
    box->setFixedWidth(96);
    box->setReadOnly(true);
    return box;
}

}  // namespace

FrmLixi::FrmLixi(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FrmLixi"));
    setWindowTitle(QStringLiteral("简单利息计算工具"));

    // label1_[i] gets the object name Label1_i and the caption kLabel1[i]; label1_[16], for
    // instance, is the period caption that calculate overwrites.
    for (size_t i = 0; i < label1_.size(); ++i)
        label1_[i] = namedLabel(qs(kLabel1[i]), QStringLiteral("Label1_%1").arg(i));

    txtBenjin_ = namedLineEdit(QStringLiteral("Txt_Benjin"), QStringLiteral("借款金额，单位：元"));
    txtBenjin_->setFixedWidth(120);
    txtBenjin_->setText(QStringLiteral("1000"));
    txtYearLilv_ = namedLineEdit(QStringLiteral("Txt_YearLilv"), QStringLiteral("年利率，单位：%，例如 20"));
    txtYearLilv_->setFixedWidth(80);
    txtYearLilv_->setText(QStringLiteral("20"));
    label1_[0]->setBuddy(txtBenjin_);
    label1_[1]->setBuddy(txtYearLilv_);

    const QString dateTip = QStringLiteral("可从列表选择，也可直接输入");
    // The borrowing lists start at year 2011, month 1, day 1, and the repayment lists at year
    // 2011, month 12, day 31.
    jie_ = {dateList(QStringLiteral("Jie_year"), 2008, 2020, 2011, dateTip),
            dateList(QStringLiteral("Jie_month"), 1, 12, 1, dateTip),
            dateList(QStringLiteral("Jie_day"), 1, 31, 1, dateTip)};
    huan_ = {dateList(QStringLiteral("Huan_year"), 2008, 2020, 2011, dateTip),
             dateList(QStringLiteral("Huan_month"), 1, 12, 12, dateTip),
             dateList(QStringLiteral("Huan_day"), 1, 31, 31, dateTip)};
    label1_[4]->setBuddy(jie_[0]);
    label1_[3]->setBuddy(huan_[0]);

    showYear_ = outputBox(QStringLiteral("Show_Year"), QStringLiteral("年利率(%)"));
    showMonth_ = outputBox(QStringLiteral("Show_Month"), QStringLiteral("月利率(%)"));
    showDay_ = outputBox(QStringLiteral("Show_day"), QStringLiteral("日利率(%)"));
    txtLixi_ = outputBox(QStringLiteral("Txt_Lixi"), QStringLiteral("利息合计(元)"));
    txtLiBen_ = outputBox(QStringLiteral("Txt_LiBen"), QStringLiteral("本金加利息(元)"));

    cmdCal_ = namedButton(QStringLiteral("计  算(&C)"), QStringLiteral("Cmd_Cal"),
                          QStringLiteral("按 365 天一年计算单利"));
    cmdCal_->setDefault(true);
    cmdCls_ = namedButton(QStringLiteral("清  空(&D)"), QStringLiteral("Cmd_cls"),
                          QStringLiteral("清空本金、利率和计算结果"));

    auto* inputs = new QGridLayout;
    inputs->addWidget(label1_[0], 0, 0);
    auto* amounts = new QHBoxLayout;
    amounts->addWidget(txtBenjin_);
    amounts->addSpacing(16);
    amounts->addWidget(label1_[1]);
    amounts->addWidget(txtYearLilv_);
    amounts->addStretch(1);
    inputs->addLayout(amounts, 0, 1);
    // Lays out one date row: the caption goes in column 0, then the year, month and day lists,
    // each followed by its caption label picked through the captions table. The year list is 84
    // pixels wide and the others 64.
    const auto dateRow = [&](int row, QLabel* caption, const std::array<QComboBox*, 3>& lists,
                             const std::array<size_t, 3>& captions) {
        inputs->addWidget(caption, row, 0);
        auto* line = new QHBoxLayout;
        for (size_t i = 0; i < 3; ++i) {
            lists[i]->setFixedWidth(i == 0 ? 84 : 64);
            line->addWidget(lists[i]);
            line->addWidget(label1_[captions[i]]);
            line->addSpacing(6);
        }
        line->addStretch(1);
        inputs->addLayout(line, row, 1);
    };
    dateRow(1, label1_[4], jie_, kBorrowCaptions);
    dateRow(2, label1_[3], huan_, kRepayCaptions);

    auto* frame1 = new QGroupBox;
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto* rates = new QHBoxLayout(frame1);
    rates->addWidget(label1_[10]);
    rates->addSpacing(8);
    rates->addWidget(label1_[11]);
    rates->addWidget(showYear_);
    rates->addWidget(label1_[13]);
    rates->addWidget(showMonth_);
    rates->addWidget(label1_[12]);
    rates->addWidget(showDay_);

    auto* totals = new QHBoxLayout;
    totals->addWidget(label1_[15]);
    totals->addWidget(txtLixi_);
    totals->addSpacing(16);
    totals->addWidget(label1_[14]);
    totals->addWidget(txtLiBen_);
    totals->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(label1_[16], 1);
    buttons->addWidget(cmdCal_);
    buttons->addWidget(cmdCls_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(inputs);
    layout->addWidget(frame1);
    layout->addLayout(totals);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Tab runs through the inputs, then the two buttons, and reaches the read-only results last.
    QWidget* order[] = {txtBenjin_, txtYearLilv_, jie_[0],  jie_[1],  jie_[2],
                        huan_[0],   huan_[1],     huan_[2], cmdCal_,  cmdCls_,
                        showYear_,  showMonth_,   showDay_, txtLixi_, txtLiBen_};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    connect(cmdCal_, &QPushButton::clicked, this, &FrmLixi::calculate);
    connect(cmdCls_, &QPushButton::clicked, this, &FrmLixi::clearBoxes);
    // Enter in the principal or rate box calculates; the date lists have no such connection.
    for (QLineEdit* box : {txtBenjin_, txtYearLilv_})
        connect(box, &QLineEdit::returnPressed, this, &FrmLixi::calculate);
}

void FrmLixi::calculate() {
    const InterestSheet sheet = computeInterest({
        tx(txtBenjin_->text()),
        tx(txtYearLilv_->text()),
        tx(jie_[0]->currentText()),
        tx(jie_[1]->currentText()),
        tx(jie_[2]->currentText()),
        tx(huan_[0]->currentText()),
        tx(huan_[1]->currentText()),
        tx(huan_[2]->currentText()),
    });
    // Writes the text into a line edit or a label, whichever the target is. An empty optional
    // leaves the target's previous text in place.
    const auto show = [](QWidget* target, const std::optional<Text>& text) {
        if (!text) return;
        if (auto* box = qobject_cast<QLineEdit*>(target)) box->setText(qs(*text));
        if (auto* label = qobject_cast<QLabel*>(target)) label->setText(qs(*text));
    };
    show(showMonth_, sheet.showMonth);
    show(showYear_, sheet.showYear);
    show(showDay_, sheet.showDay);
    // label1_[16] is a QLabel, so the period goes through the label branch of show.
    show(label1_[16], sheet.period);
    show(txtLixi_, sheet.interest);
    show(txtLiBen_, sheet.total);
    // Only the period and the two totals are reset here; the three rate boxes keep whatever show
    // wrote into them just above.
    if (sheet.problem) {
        // Nothing computed from a date that is not there may stay on show as if it were.
        label1_[16]->setText(qs(kLabel1[16]));
        txtLixi_->clear();
        txtLiBen_->clear();
        showMessage(this, qs(*sheet.problem), windowTitle());
    }
}

// The dates and the period stay.
void FrmLixi::clearBoxes() {
    // The principal and rate inputs are emptied along with the results, so a following calculate
    // receives empty texts for both.
    for (QLineEdit* box : {txtBenjin_, txtYearLilv_, showYear_, showMonth_, showDay_, txtLixi_, txtLiBen_})
        box->clear();
}

}  // namespace xf::ui
