#pragma once

#include <QWidget>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace xf::ui {

// 简单利息计算工具: simple interest on a principal between a borrowing and a repayment date at
// a yearly rate, with the rate per month and per day and the length of the period. Every figure
// is computed on its own; a figure that cannot be computed keeps what its box showed.
class InterestWindow final : public QWidget {
    Q_OBJECT
public:
    explicit InterestWindow(QWidget* parent = nullptr);

private:
    void calculate();
    void clearBoxes();

    QLineEdit* principalBox_ = nullptr;
    QLineEdit* yearlyRateBox_ = nullptr;
    std::array<QComboBox*, 3> borrowDate_{};  // year, month, day
    std::array<QComboBox*, 3> repayDate_{};   // year, month, day
    QLineEdit* shownYearlyRate_ = nullptr;
    QLineEdit* shownMonthlyRate_ = nullptr;
    QLineEdit* shownDailyRate_ = nullptr;
    QLineEdit* interestBox_ = nullptr;
    QLineEdit* totalBox_ = nullptr;
    std::array<QLabel*, 17> captions_{};  // Label1 by Index
    QPushButton* calculateButton_ = nullptr;
    QPushButton* clearButton_ = nullptr;
};

}  // namespace xf::ui
