#pragma once

#include <QWidget>
#include <map>

class QLabel;
class QLineEdit;
class QPushButton;

namespace xf::ui {

// 解方程组: a system of two linear equations in x and y (group Frame2) and one of three in x, y
// and z (group Frame1), each solved by Cramer's rule with its own "计算" button. The two special
// cases are reported by messages titled "特殊结果".
class EquationsWindow final : public QWidget {
    Q_OBJECT
public:
    explicit EquationsWindow(QWidget* parent = nullptr);

private:
    void solveTwoUnknowns();
    void solveThreeUnknowns();
    QString text(int box) const;

    std::map<int, QLineEdit*> coefficientBoxes_;  // Text1 … Text18 by number
    // The solutions, in labels Label4 and Label5 (two unknowns), Label7, Label6 and Label8 (three).
    QLabel* twoUnknownsX_ = nullptr;
    QLabel* twoUnknownsY_ = nullptr;
    QLabel* threeUnknownsX_ = nullptr;
    QLabel* threeUnknownsY_ = nullptr;
    QLabel* threeUnknownsZ_ = nullptr;
};

}  // namespace xf::ui
