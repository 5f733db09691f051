#pragma once

#include <QWidget>

#include "core/commands/Command.hpp"

class QLabel;
class QLineEdit;
class QPushButton;

namespace xf::ui {

// 财务数字转中文: the amount typed in TxtA is written in Chinese capitals in TxtB on every change,
// and capitals typed in TxtB are written back in digits in TxtA: the registry's money command,
// either way. A typed text that gives no result leaves the other box as it was, and LblProblem
// says why (an amount too large is refused in a message).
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
    // Runs money on what was typed in `typed`, the result going to `target`.
    void convert(QLineEdit* typed, QLineEdit* target, bool reverse);
    void present(const Outcome& outcome, QLineEdit* target);
    void copyResult();
    void clearBoxes();
    void endProgram();

    QLineEdit* amount_ = nullptr;    // TxtA
    QLineEdit* capitals_ = nullptr;  // TxtB
    QPushButton* copy_ = nullptr;    // Command1
    QPushButton* quit_ = nullptr;    // Command2
    QPushButton* clear_ = nullptr;   // Command3
    QLabel* picture_ = nullptr;      // Picture1
    QLabel* problem_ = nullptr;
};

}  // namespace xf::ui
