/*
 * Collects a lunar year, month, leap flag and day in a fixed-size form and returns them through
 * four getters after the dialog closes. The constructor fills each control from its arguments, so
 * the form opens on the date the caller passes. The month and day combo boxes are filled from
 * their name tables in order, so a 1-based value maps to index value − 1 and the getters add the 1
 * back. Nothing is checked here.
 */
#include "ui/calendar/LunarJump.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QSpinBox>

#include "core/calendar/CalendarTables.hpp"
#include "core/calendar/LunarYears.hpp"
#include "ui/common/QtText.hpp"

namespace xf::ui {

LunarJump::LunarJump(QWidget* parent, int lunarYear, int month, bool leap, int day) : QDialog(parent) {
    setObjectName(QStringLiteral("LunarJump"));
    setWindowTitle(QStringLiteral("按农历日期查找"));

    year_ = new QSpinBox(this);
    year_->setObjectName(QStringLiteral("LunarYear"));
    // The range starts one year early, so the lunar year running into the first calendar year can
    // be entered.
    year_->setRange(kFirstCalendarYear - 1, kLastCalendarYear);
    year_->setValue(lunarYear);
    year_->setToolTip(QStringLiteral("农历年（%1 … %2）").arg(kFirstCalendarYear - 1).arg(kLastCalendarYear));

    month_ = new QComboBox(this);
    month_->setObjectName(QStringLiteral("LunarMonth"));
    for (const TextView name : CalendarMonthNames) month_->addItem(qs(Text(name) + u"月"));
    // Month 1 selects the first name and month 12 the twelfth.
    month_->setCurrentIndex(month - 1);

    leap_ = new QCheckBox(QStringLiteral("闰月(&R)"), this);
    leap_->setObjectName(QStringLiteral("LunarLeap"));
    leap_->setChecked(leap);
    leap_->setToolTip(QStringLiteral("这个月是闰月"));

    day_ = new QComboBox(this);
    day_->setObjectName(QStringLiteral("LunarDay"));
    for (const TextView name : CalendarDayNames) day_->addItem(qs(name));
    // Day 30 selects index 29, the same mapping as the month.
    day_->setCurrentIndex(day - 1);

    auto* monthRow = new QHBoxLayout;
    monthRow->addWidget(month_);
    monthRow->addWidget(leap_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("LunarButtons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("农历年(&Y)："), year_);
    form->addRow(QStringLiteral("月(&M)："), monthRow);
    form->addRow(QStringLiteral("日(&D)："), day_);
    form->addRow(buttons);
    // The dialog takes the layout's size and cannot be resized by the user.
    form->setSizeConstraint(QLayout::SetFixedSize);
    // Focus runs year, month, leap box, day, in the order the form reads.
    setTabOrder(year_, month_);
    setTabOrder(month_, leap_);
    setTabOrder(leap_, day_);
}

int LunarJump::lunarYear() const {
    return year_->value();
}
int LunarJump::month() const {
    return month_->currentIndex() + 1;
}
bool LunarJump::leap() const {
    return leap_->isChecked();
}
int LunarJump::day() const {
    return day_->currentIndex() + 1;
}

}  // namespace xf::ui
