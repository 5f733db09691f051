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
class FrmFC final : public QWidget {
    Q_OBJECT
public:
    explicit FrmFC(QWidget* parent = nullptr);

private:
    void solveTwoUnknowns();
    void solveThreeUnknowns();
    QString text(int box) const;

    std::map<int, QLineEdit*> boxes_;  // Text1 … Text18 by number
    QLabel* label4_ = nullptr;         // x of two unknowns
    QLabel* label5_ = nullptr;         // y of two unknowns
    QLabel* label7_ = nullptr;         // x of three unknowns
    QLabel* label6_ = nullptr;         // y of three unknowns
    QLabel* label8_ = nullptr;         // z of three unknowns
};

}  // namespace xf::ui
