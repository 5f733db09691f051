/*
 * Builds the window that upgrades a 15-character identity number in TxtA to the 18-digit form
 * shown read-only in TxtB. Every edit of TxtA goes through limitLength, which warns and cuts
 * longer text back to 15 characters. Enter in TxtA or a click on Command1 runs convert, which
 * warns on any other length and otherwise passes the text to strID_Card. BtnMain only closes the
 * window.
 */
#include "ui/tools/FrmSFZ.hpp"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/Failure.hpp"
#include "core/money/IdCard.hpp"
#include "core/workbench/Host.hpp"
#include "ui/common/Controls.hpp"
#include "ui/common/Messages.hpp"
#include "ui/common/QtText.hpp"

namespace xf::ui {

namespace {

// Both the cap that limitLength enforces while typing and the exact length convert demands.
constexpr qsizetype kOldNumberLength = 15;
constexpr char16_t kLengthMessage[] = u"身份证位数应该为15位数字。";

}  // namespace

FrmSFZ::FrmSFZ(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FrmSFZ"));
    setWindowTitle(QStringLiteral("身份证15位转18位"));

    txtA_ = namedLineEdit(QStringLiteral("TxtA"), QStringLiteral("15位的老身份证号码"));
    txtB_ = namedLineEdit(QStringLiteral("TxtB"), QStringLiteral("升级后的18位身份证号码"));
    txtB_->setReadOnly(true);
    for (QLineEdit* box : {txtA_, txtB_}) {
        QFont font = box->font();
        // Both boxes grow by the same factor, so a 12-point font becomes 15.6 points; the minimum
        // width of 24 zero widths, measured after the change, leaves the 18 digits room at that
        // size.
        font.setPointSizeF(font.pointSizeF() * 1.3);
        box->setFont(font);
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 24);
    }

    auto* label1 = namedLabel(QStringLiteral("请在下边15位身份证："), QStringLiteral("Label1"), txtA_);
    auto* label2 = namedLabel(QStringLiteral("你的18位身份证号码："), QStringLiteral("Label2"), txtB_);

    command1_ = namedButton(QStringLiteral("开始转换(&T)"), QStringLiteral("Command1"),
                            QStringLiteral("把15位身份证号码升级为18位"));
    command1_->setDefault(true);
    btnMain_ = namedButton(QStringLiteral("回主操作框(&M)"), QStringLiteral("BtnMain"),
                           QStringLiteral("关闭本窗口，回到主窗口"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(command1_);
    buttons->addWidget(btnMain_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label1);
    layout->addWidget(txtA_);
    layout->addWidget(label2);
    layout->addWidget(txtB_);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    // The window stays at its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(txtA_, &QLineEdit::textChanged, this, &FrmSFZ::limitLength);
    connect(txtA_, &QLineEdit::returnPressed, this, &FrmSFZ::convert);
    connect(command1_, &QPushButton::clicked, this, &FrmSFZ::convert);
    connect(btnMain_, &QPushButton::clicked, this, &QWidget::close);
}

// Either answer of the box does the same.
void FrmSFZ::wrongLength() {
    showMessage(this, QString::fromUtf16(kLengthMessage), qs(kMessageTitle),
                QMessageBox::Ok | QMessageBox::Cancel);
}

void FrmSFZ::limitLength() {
    if (txtA_->text().size() <= kOldNumberLength) return;
    wrongLength();
    // Cutting to the first 15 characters changes the text again and re-enters limitLength, which
    // returns at once because the length is now 15; end(false) puts the cursor after the last
    // character without selecting.
    txtA_->setText(txtA_->text().left(kOldNumberLength));
    txtA_->end(false);
}

void FrmSFZ::convert() {
    // Only the length is checked here; a non-digit character surfaces as the type-mismatch Failure
    // below, and since setText is never reached TxtB keeps its old text.
    if (txtA_->text().size() != kOldNumberLength) {
        wrongLength();
        return;
    }
    try {
        txtB_->setText(qs(strID_Card(tx(txtA_->text()))));
    } catch (const Failure& failure) {
        if (failure.number == Failure::kTypeMismatch)
            showMessage(this, qs(kIdCardDigitsOnlyMessage), qs(kMessageTitle));
    }
}

}  // namespace xf::ui
