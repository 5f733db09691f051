#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QSpinBox;

namespace xf::ui {

// 按农历日期查找: a lunar date (year, month, 闰, day) to jump the calendar to. The dialog only
// collects the four parts; the calendar looks the date up and says why when it does not exist.
class LunarJump final : public QDialog {
    Q_OBJECT

public:
    LunarJump(QWidget* parent, int lunarYear, int month, bool leap, int day);

    int lunarYear() const;
    int month() const;  // 1 … 12
    bool leap() const;
    int day() const;  // 1 … 30

private:
    QSpinBox* year_ = nullptr;
    QComboBox* month_ = nullptr;
    QCheckBox* leap_ = nullptr;
    QComboBox* day_ = nullptr;
};

}  // namespace xf::ui
