#pragma once

#include <QWidget>

class QLineEdit;

namespace xf::ui {

// 综合运算计算器: an expression typed into TxtA, or clicked together on the 24-button pad
// CmdNumber, is evaluated by the expression engine into TxtB. The pad inserts at the caret of
// TxtA (replacing its selection); "=" shows the value, "%" the value as a percentage.
class CalculatorWindow final : public QWidget {
    Q_OBJECT
public:
    explicit CalculatorWindow(QWidget* parent = nullptr);

private:
    void press(int index);
    void insert(const QString& text);
    void showResult();
    void showPercent();
    void wrapSelection();
    void stepBack();
    void clearBoxes();

    QLineEdit* expressionBox_ = nullptr;
    QLineEdit* resultBox_ = nullptr;
};

}  // namespace xf::ui
