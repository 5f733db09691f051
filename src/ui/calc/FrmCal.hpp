#pragma once

#include <QWidget>
#include <array>

class QLineEdit;
class QPushButton;

namespace xf::ui {

// 综合运算计算器: an expression typed into TxtA, or clicked together on the 24-button pad
// CmdNumber, is evaluated by the expression engine into TxtB. The pad inserts at the caret of
// TxtA (replacing its selection); "=" shows the value, "%" the value as a percentage.
class FrmCal final : public QWidget {
    Q_OBJECT
public:
    explicit FrmCal(QWidget* parent = nullptr);

private:
    void press(int index);
    void insert(const QString& text);
    void showResult();
    void showPercent();
    void wrapSelection();
    void stepBack();
    void clearBoxes();

    QLineEdit* txtA_ = nullptr;
    QLineEdit* txtB_ = nullptr;
    std::array<QPushButton*, 24> cmdNumber_{};
};

}  // namespace xf::ui
