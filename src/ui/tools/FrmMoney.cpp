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

#include "core/money/DaXie.hpp"
#include "core/money/MoneyPanel.hpp"
#include "ui/common/Controls.hpp"
#include "ui/common/Links.hpp"
#include "ui/common/Messages.hpp"
#include "ui/common/QtText.hpp"

namespace xf::ui {

namespace {

// The picture of the window: a cheque corner with 壹贰叁 on it, drawn here.
QPixmap chequePicture() {
    QPixmap pixmap(96, 96);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xB2, 0x3A, 0x2E), 2));
    p.setBrush(QColor(0xFD, 0xF4, 0xE3));
    p.drawRoundedRect(QRectF(4, 10, 88, 76), 6, 6);
    p.setPen(QPen(QColor(0xB2, 0x3A, 0x2E), 1, Qt::DashLine));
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

    txtA_ = namedLineEdit(QStringLiteral("TxtA"), QStringLiteral("输入阿拉伯数字金额，例如 1234.5"));
    txtB_ = namedLineEdit(
        QStringLiteral("TxtB"),
        QStringLiteral("中文大写金额；也可以在这里输入大写金额，换算回数字，例如 壹仟贰佰叁拾肆圆伍角整"));
    txtB_->setMinimumWidth(460);
    problem_ = new QLabel;
    problem_->setObjectName(QStringLiteral("LblProblem"));
    problem_->setStyleSheet(QStringLiteral("color: #B23A2E"));
    problem_->setWordWrap(true);

    command1_ = namedButton(QStringLiteral("复制(&C)"), QStringLiteral("Command1"),
                            QStringLiteral("把中文金额复制到剪贴板"));
    command3_ =
        namedButton(QStringLiteral("清除(&D)"), QStringLiteral("Command3"), QStringLiteral("清除两个文本框"));
    command2_ =
        namedButton(QStringLiteral("退出(&E)"), QStringLiteral("Command2"), QStringLiteral("退出程序"));

    picture1_ = new QLabel;
    picture1_->setObjectName(QStringLiteral("Picture1"));
    picture1_->setPixmap(chequePicture());
    picture1_->setToolTip(QStringLiteral("财务金额数字转换的帮助"));
    picture1_->setCursor(Qt::PointingHandCursor);
    picture1_->installEventFilter(this);

    auto* boxes = new QGridLayout;
    boxes->addWidget(namedLabel(QStringLiteral("数字金额"), QStringLiteral("Label1"), txtA_), 0, 0);
    boxes->addWidget(txtA_, 0, 1);
    boxes->addWidget(namedLabel(QStringLiteral("中文金额"), QStringLiteral("Label2"), txtB_), 1, 0);
    boxes->addWidget(txtB_, 1, 1);
    boxes->addWidget(problem_, 2, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(command1_);
    buttons->addWidget(command3_);
    buttons->addWidget(command2_);

    auto* right = new QVBoxLayout;
    right->addLayout(boxes);
    right->addStretch();
    right->addLayout(buttons);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(picture1_, 0, Qt::AlignTop);
    layout->addLayout(right, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(txtA_, txtB_);
    setTabOrder(txtB_, command1_);
    setTabOrder(command1_, command3_);
    setTabOrder(command3_, command2_);

    // Only what the user types converts: the text one box receives from the other does not
    // convert back.
    connect(txtA_, &QLineEdit::textEdited, this, &FrmMoney::toCapitals);
    connect(txtB_, &QLineEdit::textEdited, this, &FrmMoney::toDigits);
    connect(command1_, &QPushButton::clicked, this, &FrmMoney::copyResult);
    connect(command3_, &QPushButton::clicked, this, &FrmMoney::clearBoxes);
    connect(command2_, &QPushButton::clicked, this, &FrmMoney::endProgram);
}

void FrmMoney::toCapitals() {
    present(capitalsView(tx(txtA_->text())), txtB_);
}

void FrmMoney::toDigits() {
    present(digitsView(tx(txtB_->text())), txtA_);
}

void FrmMoney::present(const MoneyView& view, QLineEdit* target) {
    target->setText(qs(view.result));
    problem_->setText(qs(view.problem));
    if (view.tooLarge)
        showMessage(this, qs(kAmountTooLargeMessage), qs(kAmountTooLargeTitle), QMessageBox::Ok,
                    QMessageBox::Information);
}

void FrmMoney::copyResult() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(txtB_->text());
}

void FrmMoney::clearBoxes() {
    txtA_->clear();
    txtB_->clear();
    problem_->clear();
    txtA_->setFocus();
}

void FrmMoney::endProgram() {
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

bool FrmMoney::eventFilter(QObject* watched, QEvent* event) {
    if (watched == picture1_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        openLink(LinkId::Money);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace xf::ui
