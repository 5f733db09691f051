/*
 * Builds the linear-system window from eighteen numbered input boxes kept in boxes_. Group Frame2
 * holds the two-unknown system and group Frame1 the three-unknown one, each with a button and
 * selectable result labels. A button click, or Enter in one of that group's boxes, collects the
 * group's box texts in row order and solves them with solveTwo or solveThree. The outcome then
 * goes to present. The row tables decide where each box sits, its tooltip, its tab position and
 * which coefficient it supplies.
 */
#include "ui/calc/FrmFC.hpp"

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
// The three-unknown rows are not numbered in reading order: row 1 uses Text8, Text9, Text11 and
// Text13, row 2 uses Text7, Text10, Text12 and Text14, and only row 3 runs from 15 to 18.
constexpr int kThreeRows[3][4] = {{8, 9, 11, 13}, {7, 10, 12, 14}, {15, 16, 17, 18}};

constexpr const char16_t* kUnknowns[] = {u"x", u"y", u"z"};

// Numbers the decorative signs of one group: "{", then per row "x +", "y +", "z =".
class SignLabels {
public:
    explicit SignLabels(const char* array) : array_(array) {}
    QLabel* next(const QString& text) {
        // Each call takes the next number. In the three-unknown group the brace is Label2_0, the
        // nine row signs are Label2_1 to Label2_9, and "x=", "y=" and "z=" are Label2_10 to
        // Label2_12.
        auto* label = namedLabel(text, QStringLiteral("%1_%2").arg(QLatin1String(array_)).arg(index_++));
        label->setAlignment(Qt::AlignCenter);
        return label;
    }

private:
    const char* array_;
    int index_ = 0;
};

// Result labels start empty with a minimum width of 90, and their text can be selected with the
// mouse so a solution can be copied.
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
    font.setPointSize(rows == 2 ? 30 : 44);
    font.setWeight(QFont::Light);
    label->setFont(font);
    return label;
}

}  // namespace

FrmFC::FrmFC(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FrmFC"));
    setWindowTitle(QStringLiteral("解方程组"));

    // boxes_ gets keys 1 to 18 once, here; text relies on every number in the row tables being
    // present.
    for (int i = 1; i <= 18; ++i) {
        boxes_[i] = namedLineEdit(QStringLiteral("Text%1").arg(i));
        boxes_[i]->setFixedWidth(80);
    }

    // Two unknowns: a·x + b·y = c.
    auto* frame2 = new QGroupBox(QStringLiteral("解二元一次方程组"));
    frame2->setObjectName(QStringLiteral("Frame2"));
    SignLabels signs1("Label1");
    auto* grid2 = new QGridLayout;
    grid2->addWidget(brace(signs1, 2), 0, 0, 2, 1);
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 3; ++col) {
            QLineEdit* box = boxes_[kTwoRows[row][col]];
            box->setToolTip(
                col < 2 ? QStringLiteral("第%1个方程中 %2 的系数").arg(row + 1).arg(qs(kUnknowns[col]))
                        : QStringLiteral("第%1个方程等号右边的常数").arg(row + 1));
            // Each box goes to column 1 + 2·col and the sign after it to 2 + 2·col, with the brace
            // spanning column 0. In the two-unknown grid the right-hand-side box therefore lands
            // in column 5.
            grid2->addWidget(box, row, 1 + col * 2);
            if (col < 2)
                grid2->addWidget(signs1.next(col == 0 ? QStringLiteral("x +") : QStringLiteral("y =")), row,
                                 2 + col * 2);
        }
    }
    auto* command1 =
        namedButton(QStringLiteral("计算"), QStringLiteral("Command1"), QStringLiteral("解二元一次方程组"));
    label4_ = resultLabel(QStringLiteral("Label4"));
    label5_ = resultLabel(QStringLiteral("Label5"));
    auto* results2 = new QHBoxLayout;
    results2->addWidget(command1);
    results2->addSpacing(12);
    results2->addWidget(signs1.next(QStringLiteral("x=")));
    results2->addWidget(label4_);
    results2->addWidget(signs1.next(QStringLiteral("y=")));
    results2->addWidget(label5_);
    results2->addStretch();
    auto* column2 = new QVBoxLayout(frame2);
    column2->addLayout(packedLeft(grid2));
    column2->addLayout(results2);

    // Three unknowns: a·x + b·y + c·z = d.
    auto* frame1 = new QGroupBox(QStringLiteral("解三元一次方程组"));
    frame1->setObjectName(QStringLiteral("Frame1"));
    SignLabels signs2("Label2");
    auto* grid3 = new QGridLayout;
    grid3->addWidget(brace(signs2, 3), 0, 0, 3, 1);
    constexpr const char16_t* kSigns3[] = {u"x +", u"y +", u"z ="};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            QLineEdit* box = boxes_[kThreeRows[row][col]];
            box->setToolTip(
                col < 3 ? QStringLiteral("第%1个方程中 %2 的系数").arg(row + 1).arg(qs(kUnknowns[col]))
                        : QStringLiteral("第%1个方程等号右边的常数").arg(row + 1));
            grid3->addWidget(box, row, 1 + col * 2);
            // The constant column gets no sign after it, so each three-unknown row has three
            // signs.
            if (col < 3) grid3->addWidget(signs2.next(qs(kSigns3[col])), row, 2 + col * 2);
        }
    }
    auto* command2 =
        namedButton(QStringLiteral("计算"), QStringLiteral("Command2"), QStringLiteral("解三元一次方程组"));
    label7_ = resultLabel(QStringLiteral("Label7"));
    label6_ = resultLabel(QStringLiteral("Label6"));
    label8_ = resultLabel(QStringLiteral("Label8"));
    auto* results3 = new QHBoxLayout;
    results3->addWidget(command2);
    results3->addSpacing(12);
    results3->addWidget(signs2.next(QStringLiteral("x=")));
    results3->addWidget(label7_);
    results3->addWidget(signs2.next(QStringLiteral("y=")));
    results3->addWidget(label6_);
    results3->addWidget(signs2.next(QStringLiteral("z=")));
    results3->addWidget(label8_);
    results3->addStretch();
    auto* column3 = new QVBoxLayout(frame1);
    column3->addLayout(packedLeft(grid3));
    column3->addLayout(results3);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame2);
    layout->addWidget(frame1);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Tab order: the rows as they read, then the group's button; Enter in a box computes its group.
    std::vector<QWidget*> order;
    for (const auto& row : kTwoRows)
        for (int box : row) order.push_back(boxes_[box]);
    order.push_back(command1);
    for (const auto& row : kThreeRows)
        for (int box : row) order.push_back(boxes_[box]);
    order.push_back(command2);
    // Consecutive pairs are chained into one tab path: the two-unknown rows, Command1, the
    // three-unknown rows, then Command2.
    for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

    connect(command1, &QPushButton::clicked, this, &FrmFC::solveTwoUnknowns);
    connect(command2, &QPushButton::clicked, this, &FrmFC::solveThreeUnknowns);
    for (const auto& row : kTwoRows)
        for (int box : row) connect(boxes_[box], &QLineEdit::returnPressed, command1, &QPushButton::click);
    for (const auto& row : kThreeRows)
        for (int box : row) connect(boxes_[box], &QLineEdit::returnPressed, command2, &QPushButton::click);
}

QString FrmFC::text(int box) const {
    // std::map::at throws std::out_of_range for a missing key; every caller passes a number from 1
    // to 18.
    return boxes_.at(box)->text();
}

namespace {

// Shows a solution in its labels, or the message of a special case or of a box that is not a
// number (the labels then stay).
void present(QWidget* window, const EquationSolution& solution, const std::vector<QLabel*>& labels) {
    // When a box is not a number, the warning shows solution.problem under the window's title and
    // no result label is touched.
    if (solution.outcome == EquationOutcome::NotANumber) {
        showMessage(window, qs(solution.problem), window->windowTitle(), QMessageBox::Ok,
                    QMessageBox::Warning);
        return;
    }
    if (solution.outcome != EquationOutcome::Solved) {
        showMessage(window, qs(specialResultText(solution.outcome)), qs(kSpecialResultTitle), QMessageBox::Ok,
                    QMessageBox::Information);
        return;
    }
    // Fills the labels by position up to the shorter of the two lists; a value without content
    // leaves that label's text as it was.
    for (size_t i = 0; i < labels.size() && i < solution.values.size(); ++i)
        if (solution.values[i]) labels[i]->setText(qs(*solution.values[i]));
}

}  // namespace

void FrmFC::solveTwoUnknowns() {
    // Flattens kTwoRows: equation 1 is Text1, Text3, Text5 and equation 2 is Text2, Text4, Text6,
    // each given as x, y, constant.
    const TwoEquations system{tx(text(1)), tx(text(3)), tx(text(5)), tx(text(2)), tx(text(4)), tx(text(6))};
    present(this, solveTwo(system), {label4_, label5_});
}

void FrmFC::solveThreeUnknowns() {
    std::array<EquationRow, 3> rows;
    for (size_t r = 0; r < 3; ++r) {
        const auto& boxes = kThreeRows[r];
        rows[r] = {tx(text(boxes[0])), tx(text(boxes[1])), tx(text(boxes[2])), tx(text(boxes[3]))};
    }
    // Labels go in x, y, z order, so Label7 receives x, Label6 receives y and Label8 receives z.
    present(this, solveThree(rows), {label7_, label6_, label8_});
}

}  // namespace xf::ui
