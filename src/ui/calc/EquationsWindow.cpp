/*
 * Builds the equation-system window from eighteen numbered coefficient boxes, split into a
 * two-unknown group and a three-unknown group. Each group has its own solve button and result
 * labels. A button click, or Enter in any box of that group, reads the group's boxes through text
 * and hands the texts to solveTwo or solveThree. present then fills the labels from the solution
 * or shows a message. kTwoRows and kThreeRows map box numbers to equation rows and columns; the
 * layout, tooltips, tab order, Enter connections and solvers all read these tables.
 */
#include "ui/calc/EquationsWindow.hpp"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

#include "core/base/Failure.hpp"
#include "core/calc/Equations.hpp"
#include "ui/calc/CalcWidgets.hpp"
#include "ui/common/Controls.hpp"
#include "ui/common/Messages.hpp"
#include "ui/common/QtText.hpp"

namespace xf::ui {

namespace {

// The coefficient boxes of each row, left to right (x, y, [z,] right-hand side).
constexpr int kTwoRows[2][3] = {{1, 3, 5}, {2, 4, 6}};
// Box numbers do not follow reading order: the first three-unknown row is Text8, Text9, Text11 and
// Text13, and the second is Text7, Text10, Text12 and Text14.
constexpr int kThreeRows[3][4] = {{8, 9, 11, 13}, {7, 10, 12, 14}, {15, 16, 17, 18}};

constexpr const char16_t* kUnknowns[] = {u"x", u"y", u"z"};

// Numbers the decorative signs of one group: "{", then per row "x +", "y +", "z =".
class SignLabels {
public:
    explicit SignLabels(const char* array) : array_(array) {}
    QLabel* next(const QString& text) {
        // A name is the prefix, an underscore and a running count from 0. In the two-unknown group
        // the brace is Label1_0, the four row signs are Label1_1 to Label1_4, and "x=" and "y="
        // are Label1_5 and Label1_6.
        auto* label = namedLabel(text, QStringLiteral("%1_%2").arg(QLatin1String(array_)).arg(index_++));
        label->setAlignment(Qt::AlignCenter);
        return label;
    }

private:
    const char* array_;
    int index_ = 0;
};

// An empty, sunken, framed label whose text the user can select with the mouse, so a solution can
// be copied out.
QLabel* resultLabel(const QString& name) {
    auto* label = namedLabel(QString(), name);
    label->setMinimumWidth(90);
    label->setFrameShape(QFrame::StyledPanel);
    label->setFrameShadow(QFrame::Sunken);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// The rows keep their natural width; the group's spare width goes to the right.
QLayout* packedLeft(QLayout* rows) {
    auto* line = new QHBoxLayout;
    line->addLayout(rows);
    line->addStretch(1);
    return line;
}

QLabel* brace(SignLabels& signs, int rows) {
    QLabel* label = signs.next(QStringLiteral("{"));
    QFont font = label->font();
    // The brace spans every row of its group, so it gets 44 points for three rows and 30 for two.
    font.setPointSize(rows == 2 ? 30 : 44);
    font.setWeight(QFont::Light);
    label->setFont(font);
    return label;
}

}  // namespace

EquationsWindow::EquationsWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FrmFC"));
    setWindowTitle(QStringLiteral("解方程组"));

    // Keys 1 to 18 of coefficientBoxes_ are filled here and never removed, so text can look up
    // every number the row tables hold.
    for (int i = 1; i <= 18; ++i) {
        coefficientBoxes_[i] = namedLineEdit(QStringLiteral("Text%1").arg(i));
        coefficientBoxes_[i]->setFixedWidth(80);
    }

    // Two unknowns: a·x + b·y = c.
    auto* twoUnknownsGroup = new QGroupBox(QStringLiteral("解二元一次方程组"));
    twoUnknownsGroup->setObjectName(QStringLiteral("Frame2"));
    SignLabels twoUnknownsSigns("Label1");
    auto* grid2 = new QGridLayout;
    grid2->addWidget(brace(twoUnknownsSigns, 2), 0, 0, 2, 1);
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 3; ++col) {
            QLineEdit* box = coefficientBoxes_[kTwoRows[row][col]];
            box->setToolTip(
                col < 2 ? QStringLiteral("第%1个方程中 %2 的系数").arg(row + 1).arg(qs(kUnknowns[col]))
                        : QStringLiteral("第%1个方程等号右边的常数").arg(row + 1));
            // The brace takes column 0, boxes take odd columns and signs the even ones after them.
            // For row 0, Text1 goes to column 1, "x +" to 2, Text3 to 3, "y =" to 4 and Text5 to
            // 5.
            grid2->addWidget(box, row, 1 + col * 2);
            if (col < 2)
                grid2->addWidget(
                    twoUnknownsSigns.next(col == 0 ? QStringLiteral("x +") : QStringLiteral("y =")), row,
                    2 + col * 2);
        }
    }
    auto* solveTwoButton =
        namedButton(QStringLiteral("计算"), QStringLiteral("Command1"), QStringLiteral("解二元一次方程组"));
    twoUnknownsX_ = resultLabel(QStringLiteral("Label4"));
    twoUnknownsY_ = resultLabel(QStringLiteral("Label5"));
    auto* results2 = new QHBoxLayout;
    results2->addWidget(solveTwoButton);
    results2->addSpacing(12);
    results2->addWidget(twoUnknownsSigns.next(QStringLiteral("x=")));
    results2->addWidget(twoUnknownsX_);
    results2->addWidget(twoUnknownsSigns.next(QStringLiteral("y=")));
    results2->addWidget(twoUnknownsY_);
    results2->addStretch();
    auto* column2 = new QVBoxLayout(twoUnknownsGroup);
    column2->addLayout(packedLeft(grid2));
    column2->addLayout(results2);

    // Three unknowns: a·x + b·y + c·z = d.
    auto* threeUnknownsGroup = new QGroupBox(QStringLiteral("解三元一次方程组"));
    threeUnknownsGroup->setObjectName(QStringLiteral("Frame1"));
    SignLabels threeUnknownsSigns("Label2");
    auto* grid3 = new QGridLayout;
    grid3->addWidget(brace(threeUnknownsSigns, 3), 0, 0, 3, 1);
    constexpr const char16_t* kSigns3[] = {u"x +", u"y +", u"z ="};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            QLineEdit* box = coefficientBoxes_[kThreeRows[row][col]];
            box->setToolTip(
                col < 3 ? QStringLiteral("第%1个方程中 %2 的系数").arg(row + 1).arg(qs(kUnknowns[col]))
                        : QStringLiteral("第%1个方程等号右边的常数").arg(row + 1));
            grid3->addWidget(box, row, 1 + col * 2);
            if (col < 3) grid3->addWidget(threeUnknownsSigns.next(qs(kSigns3[col])), row, 2 + col * 2);
        }
    }
    auto* solveThreeButton =
        namedButton(QStringLiteral("计算"), QStringLiteral("Command2"), QStringLiteral("解三元一次方程组"));
    threeUnknownsX_ = resultLabel(QStringLiteral("Label7"));
    threeUnknownsY_ = resultLabel(QStringLiteral("Label6"));
    threeUnknownsZ_ = resultLabel(QStringLiteral("Label8"));
    auto* results3 = new QHBoxLayout;
    results3->addWidget(solveThreeButton);
    results3->addSpacing(12);
    results3->addWidget(threeUnknownsSigns.next(QStringLiteral("x=")));
    results3->addWidget(threeUnknownsX_);
    results3->addWidget(threeUnknownsSigns.next(QStringLiteral("y=")));
    results3->addWidget(threeUnknownsY_);
    results3->addWidget(threeUnknownsSigns.next(QStringLiteral("z=")));
    results3->addWidget(threeUnknownsZ_);
    results3->addStretch();
    auto* column3 = new QVBoxLayout(threeUnknownsGroup);
    column3->addLayout(packedLeft(grid3));
    column3->addLayout(results3);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(twoUnknownsGroup);
    layout->addWidget(threeUnknownsGroup);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Tab order: the rows as they read, then the group's button; Enter in a box computes its group.
    std::vector<QWidget*> order;
    for (const auto& row : kTwoRows)
        for (int box : row) order.push_back(coefficientBoxes_[box]);
    order.push_back(solveTwoButton);
    for (const auto& row : kThreeRows)
        for (int box : row) order.push_back(coefficientBoxes_[box]);
    order.push_back(solveThreeButton);
    // Chains each widget to the next: 6 boxes, the first button, 12 boxes, then the second button,
    // 20 widgets in all.
    for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

    connect(solveTwoButton, &QPushButton::clicked, this, &EquationsWindow::solveTwoUnknowns);
    connect(solveThreeButton, &QPushButton::clicked, this, &EquationsWindow::solveThreeUnknowns);
    // Enter triggers the group button's click rather than the slot itself, so it travels through
    // the same clicked signal as a mouse click.
    for (const auto& row : kTwoRows)
        for (int box : row)
            connect(coefficientBoxes_[box], &QLineEdit::returnPressed, solveTwoButton, &QPushButton::click);
    for (const auto& row : kThreeRows)
        for (int box : row)
            connect(coefficientBoxes_[box], &QLineEdit::returnPressed, solveThreeButton, &QPushButton::click);
}

QString EquationsWindow::text(int box) const {
    // std::map::at throws std::out_of_range for a number outside 1 to 18; callers pass only
    // numbers taken from the row tables.
    return coefficientBoxes_.at(box)->text();
}

namespace {

// Shows a solution in its labels, or the message of a special case or of a box that is not a
// number (the labels then stay).
void present(QWidget* window, const EquationSolution& solution, const std::vector<QLabel*>& labels) {
    // A box that is not a number: a warning carrying the solver's problem text, titled with the
    // window's own title.
    if (solution.outcome == EquationOutcome::NotANumber) {
        showMessage(window, qs(solution.problem), window->windowTitle(), QMessageBox::Ok,
                    QMessageBox::Warning);
        return;
    }
    // Any other outcome that is not Solved is a special case, shown as information under
    // kSpecialResultTitle.
    if (solution.outcome != EquationOutcome::Solved) {
        showMessage(window, qs(specialResultText(solution.outcome)), qs(kSpecialResultTitle), QMessageBox::Ok,
                    QMessageBox::Information);
        return;
    }
    // Labels and values are paired by position, and the loop stops at the shorter list. A value
    // without content leaves its label's earlier text in place.
    for (size_t i = 0; i < labels.size() && i < solution.values.size(); ++i)
        if (solution.values[i]) labels[i]->setText(qs(*solution.values[i]));
}

}  // namespace

void EquationsWindow::solveTwoUnknowns() {
    // Arguments go equation by equation as x, y, then the constant, following kTwoRows: Text1,
    // Text3, Text5, then Text2, Text4, Text6.
    const TwoEquations system{tx(text(1)), tx(text(3)), tx(text(5)), tx(text(2)), tx(text(4)), tx(text(6))};
    present(this, solveTwo(system), {twoUnknownsX_, twoUnknownsY_});
}

void EquationsWindow::solveThreeUnknowns() {
    std::array<EquationRow, 3> rows;
    for (size_t r = 0; r < 3; ++r) {
        const auto& boxes = kThreeRows[r];
        rows[r] = {tx(text(boxes[0])), tx(text(boxes[1])), tx(text(boxes[2])), tx(text(boxes[3]))};
    }
    // The labels are passed in x, y, z order, which is Label7, Label6, Label8.
    present(this, solveThree(rows), {threeUnknownsX_, threeUnknownsY_, threeUnknownsZ_});
}

}  // namespace xf::ui
