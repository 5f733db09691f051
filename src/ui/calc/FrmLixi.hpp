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
class FrmLixi final : public QWidget {
    Q_OBJECT
public:
    explicit FrmLixi(QWidget* parent = nullptr);

private:
    void calculate();
    void clearBoxes();

    QLineEdit* txtBenjin_ = nullptr;
    QLineEdit* txtYearLilv_ = nullptr;
    std::array<QComboBox*, 3> jie_{};   // year, month, day
    std::array<QComboBox*, 3> huan_{};  // year, month, day
    QLineEdit* showYear_ = nullptr;
    QLineEdit* showMonth_ = nullptr;
    QLineEdit* showDay_ = nullptr;
    QLineEdit* txtLixi_ = nullptr;
    QLineEdit* txtLiBen_ = nullptr;
    std::array<QLabel*, 17> label1_{};
    QPushButton* cmdCal_ = nullptr;
    QPushButton* cmdCls_ = nullptr;
};

}  // namespace xf::ui
