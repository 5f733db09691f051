/*
 * Builds the money window, with an amount box, a capitals box, a red problem label, three buttons
 * and a drawn picture. Typing in either box converts at once on the window's thread through the
 * registry's money command. Typing in the capitals box sets the command's reverse flag, and the
 * result goes into the other box. present puts failures in the problem label, except the too-large
 * amount, which gets a message box. A left click on the picture opens the help link through
 * eventFilter.
 */
#include "ui/tools/FrmMoney.hpp"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/commands/Registry.hpp"
#include "core/money/AmountInCapitals.hpp"
#include "ui/common/Controls.hpp"
#include "ui/common/ConversionPanel.hpp"
#include "ui/common/Links.hpp"
#include "ui/common/Messages.hpp"
#include "ui/common/QtText.hpp"

namespace xf::ui {

namespace {

// The picture of the window: a cheque corner with 壹贰叁 on it, drawn here.
QPixmap chequePicture() {
    // The pixmap is filled with transparency first, since a new QPixmap's pixels are undefined.
    QPixmap pixmap(96, 96);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xB2, 0x3A, 0x2E), 2));
    p.setBrush(QColor(0xFD, 0xF4, 0xE3));
    // The card sits 4 px in from the sides of the 96 px square, from y 10 down to y 86.
    p.drawRoundedRect(QRectF(4, 10, 88, 76), 6, 6);
    p.setPen(QPen(QColor(0xB2, 0x3A, 0x2E), 1, Qt::DashLine));
    // The dashed rule at y 62 lies between the 壹贰叁 area (y 18 to 58) and the caption below it (y
    // 64 to 84).
    p.drawLine(14, 62, 82, 62);
    QFont font = p.font();
    font.setPixelSize(22);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0xB2, 0x3A, 0x2E));
    p.drawText(QRect(4, 18, 88, 40), Qt::AlignCenter, QStringLiteral("壹贰叁"));
    font.setPixelSize(12);
    font.setBold(false);
    p.setFont(font);
    p.drawText(QRect(4, 64, 88, 20), Qt::AlignCenter, QStringLiteral("财务大写"));
    return pixmap;
}

}  // namespace

FrmMoney::FrmMoney(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FrmMoney"));
    setWindowTitle(QStringLiteral("财务数字转中文"));

    amount_ = namedLineEdit(QStringLiteral("TxtA"), QStringLiteral("输入阿拉伯数字金额，例如 1234.5"));
    capitals_ = namedLineEdit(
        QStringLiteral("TxtB"),
        QStringLiteral("中文大写金额；也可以在这里输入大写金额，换算回数字，例如 壹仟贰佰叁拾肆圆伍角整"));
    capitals_->setMinimumWidth(460);
    problem_ = new QLabel;
    problem_->setObjectName(QStringLiteral("LblProblem"));
    problem_->setStyleSheet(QStringLiteral("color: #B23A2E"));
    problem_->setWordWrap(true);

    copy_ = namedButton(QStringLiteral("复制(&C)"), QStringLiteral("Command1"),
                        QStringLiteral("把中文金额复制到剪贴板"));
    clear_ =
        namedButton(QStringLiteral("清除(&D)"), QStringLiteral("Command3"), QStringLiteral("清除两个文本框"));
    quit_ = namedButton(QStringLiteral("退出(&E)"), QStringLiteral("Command2"), QStringLiteral("退出程序"));

    picture_ = new QLabel;
    picture_->setObjectName(QStringLiteral("Picture1"));
    picture_->setPixmap(chequePicture());
    picture_->setToolTip(QStringLiteral("财务金额数字转换的帮助"));
    picture_->setCursor(Qt::PointingHandCursor);
    // The filter sends the picture's mouse events to eventFilter, which turns a left click into
    // the help link.
    picture_->installEventFilter(this);

    auto* boxes = new QGridLayout;
    boxes->addWidget(namedLabel(QStringLiteral("数字金额"), QStringLiteral("Label1"), amount_), 0, 0);
    boxes->addWidget(amount_, 0, 1);
    boxes->addWidget(namedLabel(QStringLiteral("中文金额"), QStringLiteral("Label2"), capitals_), 1, 0);
    boxes->addWidget(capitals_, 1, 1);
    boxes->addWidget(problem_, 2, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(copy_);
    buttons->addWidget(clear_);
    buttons->addWidget(quit_);

    auto* right = new QVBoxLayout;
    right->addLayout(boxes);
    right->addStretch();
    right->addLayout(buttons);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(picture_, 0, Qt::AlignTop);
    layout->addLayout(right, 1);
    // The window takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(amount_, capitals_);
    setTabOrder(capitals_, copy_);
    setTabOrder(copy_, clear_);
    setTabOrder(clear_, quit_);

    // Only what the user types converts: the text one box receives from the other does not
    // convert back.
    connect(amount_, &QLineEdit::textEdited, this, &FrmMoney::toCapitals);
    connect(capitals_, &QLineEdit::textEdited, this, &FrmMoney::toDigits);
    connect(copy_, &QPushButton::clicked, this, &FrmMoney::copyResult);
    connect(clear_, &QPushButton::clicked, this, &FrmMoney::clearBoxes);
    connect(quit_, &QPushButton::clicked, this, &FrmMoney::endProgram);
}

void FrmMoney::toCapitals() {
    convert(amount_, capitals_, false);
}

void FrmMoney::toDigits() {
    convert(capitals_, amount_, true);
}

void FrmMoney::convert(QLineEdit* typed, QLineEdit* target, bool reverse) {
    const Text value = tx(typed->text());
    // A box holding only spaces counts as empty, so it clears the other box and the problem label
    // instead of running the command.
    if (trimSpaces(value).empty()) {
        // Nothing typed yet: nothing to convert and nothing wrong.
        target->clear();
        problem_->clear();
        return;
    }
    // One short value: converted at once, on every keystroke.
    const Command& money = registeredCommand("money");
    CommandInput input = commandInput(money, value);
    // reverse is a flag that takes no value. Whatever set returns is ignored.
    if (reverse) (void)input.options.set("reverse", {});  // a flag the command has
    // The command runs on this thread, so the other box or the problem label is updated before the
    // slot returns.
    present(runCommand(money, input), target);
}

void FrmMoney::present(const Outcome& outcome, QLineEdit* target) {
    if (!outcome.failed()) {
        target->setText(qs(outcome.result.value_or(Text())));
        problem_->clear();
        return;
    }
    // An overflow is treated as too large only when its description is exactly
    // kAmountTooLargeMessage. Any other failure, overflow included, goes to the label.
    const bool tooLarge = outcome.failure->number == Failure::kOverflow &&
                          outcome.failure->description == toUtf8(kAmountTooLargeMessage);
    if (!tooLarge) return problem_->setText(failureText(outcome));
    // On failure the target box keeps its text. The label is cleared so that an earlier error does
    // not stay on screen beside the dialog.
    problem_->clear();
    showMessage(this, qs(kAmountTooLargeMessage), qs(kAmountTooLargeTitle), QMessageBox::Ok,
                QMessageBox::Information);
}

void FrmMoney::copyResult() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(capitals_->text());
}

void FrmMoney::clearBoxes() {
    amount_->clear();
    capitals_->clear();
    problem_->clear();
    // Focus returns to the amount box so the next amount can be typed straight away.
    amount_->setFocus();
}

void FrmMoney::endProgram() {
    // Every top-level window is closed before the event loop is told to quit, not only this one.
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

bool FrmMoney::eventFilter(QObject* watched, QEvent* event) {
    // Only a left-button release on the picture is consumed. All other events, including those of
    // other watched objects, go on to QWidget's handling.
    if (watched == picture_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        openLink(LinkId::Money);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace xf::ui
