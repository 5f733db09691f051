/*
 * Builds the identity-number window: a 15-character number typed in TxtA is upgraded to the
 * 18-digit form in read-only TxtB. Each change of TxtA passes through limitLength, which warns and
 * truncates past 15 characters. Enter in TxtA and a click on Command1 both reach convert, which
 * rejects any other length and otherwise calls strID_Card. BtnMain merely closes the window.
 */
#include "ui/tools/IdCardWindow.hpp"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/Failure.hpp"
#include "core/identity/IdCard.hpp"
#include "core/workbench/Host.hpp"
#include "ui/common/Controls.hpp"
#include "ui/common/Messages.hpp"
#include "ui/common/QtText.hpp"

namespace xf::ui {

namespace {

// Serves as both the typing cap in limitLength and the exact length required by convert.
constexpr qsizetype kOldNumberLength = 15;
constexpr char16_t kLengthMessage[] = u"身份证位数应该为15位数字。";

}  // namespace

IdCardWindow::IdCardWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FrmSFZ"));
    setWindowTitle(QStringLiteral("身份证15位转18位"));

    oldNumberBox_ = namedLineEdit(QStringLiteral("TxtA"), QStringLiteral("15位的老身份证号码"));
    newNumberBox_ = namedLineEdit(QStringLiteral("TxtB"), QStringLiteral("升级后的18位身份证号码"));
    newNumberBox_->setReadOnly(true);
    for (QLineEdit* box : {oldNumberBox_, newNumberBox_}) {
        QFont font = box->font();
        font.setPointSizeF(font.pointSizeF() * 1.3);
        box->setFont(font);
        // Fonts are scaled by 1.3 before measuring, so the minimum width of 24 zero widths is
        // taken at the enlarged size and fits the 18-digit result.
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 24);
    }

    auto* oldNumberCaption =
        namedLabel(QStringLiteral("请在下边15位身份证："), QStringLiteral("Label1"), oldNumberBox_);
    auto* newNumberCaption =
        namedLabel(QStringLiteral("你的18位身份证号码："), QStringLiteral("Label2"), newNumberBox_);

    convertButton_ = namedButton(QStringLiteral("开始转换(&T)"), QStringLiteral("Command1"),
                                 QStringLiteral("把15位身份证号码升级为18位"));
    convertButton_->setDefault(true);
    closeButton_ = namedButton(QStringLiteral("回主操作框(&M)"), QStringLiteral("BtnMain"),
                               QStringLiteral("关闭本窗口，回到主窗口"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(convertButton_);
    buttons->addWidget(closeButton_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(oldNumberCaption);
    layout->addWidget(oldNumberBox_);
    layout->addWidget(newNumberCaption);
    layout->addWidget(newNumberBox_);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    // Fixing the size to the layout's hint stops the user from resizing the window.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(oldNumberBox_, &QLineEdit::textChanged, this, &IdCardWindow::limitLength);
    connect(oldNumberBox_, &QLineEdit::returnPressed, this, &IdCardWindow::convert);
    connect(convertButton_, &QPushButton::clicked, this, &IdCardWindow::convert);
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
}

// Either answer of the box does the same.
void IdCardWindow::wrongLength() {
    showMessage(this, QString::fromUtf16(kLengthMessage), qs(kMessageTitle),
                QMessageBox::Ok | QMessageBox::Cancel);
}

void IdCardWindow::limitLength() {
    if (oldNumberBox_->text().size() <= kOldNumberLength) return;
    wrongLength();
    // Truncating to 15 characters emits textChanged again and re-enters this method, which then
    // returns immediately since the length is 15; end(false) places the cursor at the end with no
    // selection.
    oldNumberBox_->setText(oldNumberBox_->text().left(kOldNumberLength));
    oldNumberBox_->end(false);
}

void IdCardWindow::convert() {
    // Length is the only check here; a non-digit reaches the catch below as a type-mismatch
    // Failure, shown as the digits-only message while TxtB stays unchanged.
    if (oldNumberBox_->text().size() != kOldNumberLength) {
        wrongLength();
        return;
    }
    try {
        newNumberBox_->setText(qs(strID_Card(tx(oldNumberBox_->text()))));
    } catch (const Failure& failure) {
        if (failure.number == Failure::kTypeMismatch)
            showMessage(this, qs(kIdCardDigitsOnlyMessage), qs(kMessageTitle));
    }
}

}  // namespace xf::ui
