/*
 * Builds the expression calculator window: an editable expression box, a read-only result box and
 * a 24-key pad laid out from the kPad table. Every key click goes through press with that key's
 * kPad index. press either inserts text at the caret of the expression box or runs an action that
 * evaluates, deletes, wraps or clears. Evaluation passes the expression text to calculatorResult
 * or calculatorPercent and writes the returned text into the result box; Enter in the expression
 * box evaluates the same way as "=".
 */
#include "ui/calc/CalculatorWindow.hpp"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

#include "core/base/Failure.hpp"
#include "core/calc/Calculator.hpp"
#include "ui/calc/CalcWidgets.hpp"
#include "ui/common/Controls.hpp"
#include "ui/common/QtText.hpp"

namespace xf::ui {

namespace {

// Each value is the kPad index of the key it names, so press can switch on the index. Digits 0 to
// 9 and the operator, bracket and point keys have no case there and insert their own caption.
enum Key {
    kPlus = 10,
    kMinus = 11,
    kTimes = 12,
    kDivide = 13,
    kOpen = 14,
    kClose = 15,
    kPercent = 16,
    kPoint = 17,
    kEquals = 18,
    kBack = 19,
    kPi = 20,
    kE = 21,
    kParentheses = 22,
    kClear = 23,
};

// One pad key: its caption, its tooltip and the grid cell it takes. The pad uses rows 0 to 3 and
// columns 0 to 5.
struct PadKey {
    const char16_t* caption;
    const char16_t* tip;
    int row;
    int column;
};

// CmdNumber by Index, with its place on the pad.
constexpr std::array<PadKey, 24> kPad = {{
    {u"0", u"插入 0", 3, 0},
    {u"1", u"插入 1", 2, 0},
    {u"2", u"插入 2", 2, 1},
    {u"3", u"插入 3", 2, 2},
    {u"4", u"插入 4", 1, 0},
    {u"5", u"插入 5", 1, 1},
    {u"6", u"插入 6", 1, 2},
    {u"7", u"插入 7", 0, 0},
    {u"8", u"插入 8", 0, 1},
    {u"9", u"插入 9", 0, 2},
    {u"+", u"加", 3, 3},
    {u"-", u"减", 2, 3},
    {u"*", u"乘", 1, 3},
    {u"/", u"除", 0, 3},
    {u"(", u"左括号", 0, 4},
    {u")", u"右括号", 0, 5},
    {u"%", u"计算结果并以百分数显示", 3, 2},
    {u".", u"小数点", 3, 1},
    {u"=", u"计算结果", 3, 5},
    {u"←", u"删除选中的字符，并选中光标前的一个字符", 1, 5},
    {u"PI", u"插入圆周率 3.141592653589793", 2, 4},
    {u"E", u"插入自然常数 2.718281828459045", 3, 4},
    {u"()", u"给选中的部分加上括号", 1, 4},
    {u"CLS", u"清空算式和结果", 2, 5},
}};

// Bold 13-point font for the pad. The families are listed in order of preference for font
// matching.
QFont padFont() {
    QFont font;
    font.setFamilies({QStringLiteral("楷体_GB2312"), QStringLiteral("KaiTi"), QStringLiteral("AR PL UKai CN"),
                      QStringLiteral("Noto Serif CJK SC")});
    font.setPointSize(13);
    font.setBold(true);
    return font;
}

}  // namespace

CalculatorWindow::CalculatorWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FrmCal"));
    setWindowTitle(QStringLiteral("综合运算计算器"));

    expressionBox_ = namedLineEdit(QStringLiteral("TxtA"),
                                   QStringLiteral("输入算式，例如 2(3+4)/5 或 sum(1+2)，回车计算"));
    resultBox_ = namedLineEdit(QStringLiteral("TxtB"), QStringLiteral("计算结果"));
    expressionBox_->setMinimumWidth(320);
    resultBox_->setMinimumWidth(320);
    resultBox_->setReadOnly(true);

    auto* pad = new QGridLayout;
    pad->setSpacing(4);
    const QFont font = padFont();
    // Key i gets the object name CmdNumber_i; for example the "=" key at kPad index 18 is
    // CmdNumber_18, in row 3, column 5.
    for (size_t i = 0; i < kPad.size(); ++i) {
        auto* key = namedButton(qs(kPad[i].caption), QStringLiteral("CmdNumber_%1").arg(i), qs(kPad[i].tip));
        key->setFont(font);
        key->setMinimumSize(52, 34);
        // The pad never takes the focus: the caret and selection of TxtA stay where the user left them.
        key->setFocusPolicy(Qt::NoFocus);
        pad->addWidget(key, kPad[i].row, kPad[i].column);
        // The lambda keeps its own copy of i, so each key reports its own index long after the
        // loop has ended.
        connect(key, &QPushButton::clicked, this, [this, i] { press(static_cast<int>(i)); });
    }

    auto* picture = new LinkPicture(LinkId::Calculator, LinkPicture::Motif::Calculator,
                                    QStringLiteral("计算器的使用说明"));

    auto* boxes = new QGridLayout;
    boxes->addWidget(namedLabel(QStringLiteral("算式(&X)："), QStringLiteral("Label1"), expressionBox_), 0,
                     0);
    boxes->addWidget(expressionBox_, 0, 1);
    boxes->addWidget(namedLabel(QStringLiteral("结果(&R)："), QStringLiteral("Label2"), resultBox_), 1, 0);
    boxes->addWidget(resultBox_, 1, 1);
    boxes->addWidget(picture, 0, 2, 2, 1, Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addLayout(pad);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The pad keys take no focus, so Tab moves only through the two boxes and the picture.
    setTabOrder(expressionBox_, resultBox_);
    setTabOrder(resultBox_, picture);
    connect(expressionBox_, &QLineEdit::returnPressed, this, &CalculatorWindow::showResult);
}

void CalculatorWindow::press(int index) {
    switch (index) {
        case kPercent:
            showPercent();
            break;
        case kEquals:
            showResult();
            break;
        case kBack:
            stepBack();
            break;
        case kPi:
            // Inserts kPiText rather than the caption "PI"; the "E" key likewise inserts kEText.
            insert(qs(kPiText));
            break;
        case kE:
            insert(qs(kEText));
            break;
        case kParentheses:
            wrapSelection();
            break;
        case kClear:
            clearBoxes();
            break;
        default:
            // press is called only from the pad's connections, so index is within 0 to 23 here.
            insert(qs(kPad[static_cast<size_t>(index)].caption));
            break;
    }
}

// Replaces the selection (or inserts at the caret) and leaves the caret after the text.
void CalculatorWindow::insert(const QString& text) {
    expressionBox_->insert(text);
}

void CalculatorWindow::showResult() {
    // Whatever text calculatorResult returns replaces the result box's text; the expression box is
    // left unchanged.
    resultBox_->setText(qs(calculatorResult(tx(expressionBox_->text()))));
}

void CalculatorWindow::showPercent() {
    resultBox_->setText(qs(calculatorPercent(tx(expressionBox_->text()))));
}

void CalculatorWindow::wrapSelection() {
    // The selected text goes through parenthesized, and insert puts the result in place of the
    // selection, leaving the caret after it.
    insert(qs(parenthesized(tx(expressionBox_->selectedText()))));
}

// Deletes what the previous press selected, then selects the character before the caret.
void CalculatorWindow::stepBack() {
    // Example: with "12+34" and the caret at 5, a first press selects "4". A second press deletes
    // it, which leaves the caret at 4, and then selects "3". With the caret at 0, nothing is
    // selected.
    if (expressionBox_->hasSelectedText()) expressionBox_->insert(QString());
    const int caret = expressionBox_->cursorPosition();
    if (caret > 0) expressionBox_->setSelection(caret - 1, 1);
}

void CalculatorWindow::clearBoxes() {
    expressionBox_->clear();
    resultBox_->clear();
}

}  // namespace xf::ui
