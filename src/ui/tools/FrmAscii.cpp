/*
 * Builds the ASCII converter window and runs its two conversions through a ConversionPanel. Each
 * box is reached through a TextBinding; a button click asks the panel for its action, and the
 * panel then calls convert, which hands the source text and a registry command to the panel's job
 * and writes the outcome into the target box. TxtB is the output of one conversion and the input
 * of the other.
 */
#include "ui/tools/FrmAscii.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/Failure.hpp"
#include "core/codec/ToolText.hpp"
#include "core/workbench/Host.hpp"
#include "ui/common/Controls.hpp"
#include "ui/common/ConversionPanel.hpp"
#include "ui/common/Messages.hpp"
#include "ui/common/QtText.hpp"
#include "ui/common/TextBinding.hpp"
#include "ui/tools/EncodingWindows.hpp"

namespace xf::ui {

FrmAscii::FrmAscii(QWidget* parent) : QWidget(parent, Qt::Window) {
    using namespace encoding;

    auto* boxA = textBox(this, QStringLiteral("TxtA"), QStringLiteral("输入要转换成ASCII码的字符串"), 3);
    auto* boxB =
        textBox(this, QStringLiteral("TxtB"),
                QStringLiteral("每个字符的ASCII码（汉字为负数），用/分割；也可以输入要还原的ASCII码"), 4);
    auto* boxC = textBox(this, QStringLiteral("TxtC"), QStringLiteral("由ASCII码还原出的字符串"), 3);
    // Tab in the last box moves the focus on to BtnMain instead of typing a tab.
    boxC->setTabChangesFocus(true);
    text_ = new TextBinding(boxA);
    codes_ = new TextBinding(boxB);
    restored_ = new TextBinding(boxC);

    auto* command1 = namedButton(QStringLiteral("转换成ACII码"), QStringLiteral("Command1"),
                                 QStringLiteral("把上面的字符串转换成ASCII码"), this);
    auto* command2 = namedButton(QStringLiteral("把ACII码还原"), QStringLiteral("Command2"),
                                 QStringLiteral("把ASCII码还原成字符串"), this);
    auto* btnMain = namedButton(QStringLiteral("回主操作框(&M)"), QStringLiteral("BtnMain"),
                                QStringLiteral("关闭本窗口，回到主操作框"), this);

    const auto rowWith = [](QWidget* left, QWidget* right) {
        auto* row = new QHBoxLayout;
        row->addWidget(left);
        row->addStretch();
        row->addWidget(right);
        return row;
    };

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        namedLabel(QStringLiteral("请输入要转换的字符串："), QStringLiteral("Label2_0"), nullptr, this));
    // Stretch factors 3, 4 and 3 share spare height in the same proportion as the boxes' line
    // counts.
    layout->addWidget(boxA, 3);
    layout->addLayout(rowWith(namedLabel(QStringLiteral("转换后的字符串(结果默认用/分割)："),
                                         QStringLiteral("Label2_1"), nullptr, this),
                              command1));
    layout->addWidget(boxB, 4);
    layout->addLayout(rowWith(
        namedLabel(QStringLiteral("还原后的结果："), QStringLiteral("Label2_2"), nullptr, this), command2));
    layout->addWidget(boxC, 3);
    layout->addLayout(rowWith(
        namedLabel(QStringLiteral("正在转化的字符："), QStringLiteral("Label1"), nullptr, this), btnMain));

    // Tab order follows the reading order: a box, its button, then the next box.
    setTabOrder(boxA, command1);
    setTabOrder(command1, boxB);
    setTabOrder(boxB, command2);
    setTabOrder(command2, boxC);
    setTabOrder(boxC, btnMain);

    panel_ = new ConversionPanel(this);
    connect(command1, &QPushButton::clicked, this, &FrmAscii::toCodes);
    connect(command2, &QPushButton::clicked, this, &FrmAscii::fromCodes);
    connect(btnMain, &QPushButton::clicked, this, &QWidget::close);

    setUpWindow(this, QStringLiteral("FrmAscii"), QStringLiteral("ASCII码转换器"), QSize(440, 520));
}

bool FrmAscii::isBusy() const {
    return panel_->isBusy();
}

void FrmAscii::toCodes() {
    // The lambda reads the boxes only when the panel runs it, so a click during a running job
    // converts the text as it is at that moment.
    panel_->request(ToCodes, [this] { convert(text_, codes_, "ansi-codes", kAsciiEmptyInputMessage); });
}

void FrmAscii::fromCodes() {
    panel_->request(FromCodes,
                    [this] { convert(codes_, restored_, "from-ansi-codes", kAsciiEmptyCodesMessage); });
}

void FrmAscii::convert(TextBinding* source, TextBinding* target, std::string_view command,
                       TextView emptyMessage) {
    // An empty source never reaches the command: the target is cleared and the warning shown.
    if (source->text().empty()) {
        // Nothing to convert: no result either, rather than one of an earlier text.
        attempt([&] { target->setText({}); });
        showMessage(this, qs(emptyMessage), qs(kMessageTitle), QMessageBox::Ok, QMessageBox::Warning);
        return;
    }
    // No options are passed; the callback gets the outcome when the job ends. A failure leaves the
    // target as it was, and a success without a result writes an empty text.
    panel_->run(registeredCommand(command), source->sharedText(), {}, [this, target](Outcome outcome) {
        if (outcome.failed()) {
            showMessage(this, failureText(outcome), qs(kMessageTitle), QMessageBox::Ok, QMessageBox::Warning);
            return;
        }
        attempt([&] { target->setText(std::move(outcome.result).value_or(Text())); });
    });
}

}  // namespace xf::ui
