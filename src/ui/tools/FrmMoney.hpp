#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace xf {
struct MoneyView;
}

namespace xf::ui {

// 财务数字转中文: the amount typed in TxtA is written in Chinese capitals in TxtB on every change,
// and capitals typed in TxtB are written back in digits in TxtA; LblProblem says why a typed text
// gives no result.
// Command1 copies the result, Command3 clears both boxes, Command2 ends the program; a click on
// the picture Picture1 opens the help page of the conversion.
class FrmMoney final : public QWidget {
    Q_OBJECT
public:
    explicit FrmMoney(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void toCapitals();
    void toDigits();
    void present(const MoneyView& view, QLineEdit* target);
    void copyResult();
    void clearBoxes();
    void endProgram();

    QLineEdit* txtA_ = nullptr;
    QLineEdit* txtB_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QPushButton* command3_ = nullptr;
    QLabel* picture1_ = nullptr;
    QLabel* problem_ = nullptr;
};

}  // namespace xf::ui
