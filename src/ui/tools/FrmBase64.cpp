/*
 * Builds the Base64 window: TxtA's text is encoded into TxtB, and TxtB's Base64 decoded into TxtC,
 * in the byte encoding chosen in CboEncoding. Both go through a ConversionPanel: a click asks for
 * its action, and the panel runs convert, which hands the text, a registry command and the
 * encoding option to the job and then writes the outcome into the target box or reports the
 * failure.
 */
#include "ui/tools/FrmBase64.hpp"

#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/Failure.hpp"
#include "ui/common/Controls.hpp"
#include "ui/common/ConversionPanel.hpp"
#include "ui/common/Messages.hpp"
#include "ui/common/TextBinding.hpp"
#include "ui/tools/EncodingWindows.hpp"

namespace xf::ui {

Text FrmBase64::sample() {
    // The text TxtA holds when the window opens.
    return u"欢迎使用中国星帆在线的Base64编码、解码器。示例文字：中文 English 12345";
}

FrmBase64::FrmBase64(QWidget* parent) : QWidget(parent, Qt::Window) {
    using namespace encoding;

    auto* boxA = textBox(this, QStringLiteral("TxtA"), QStringLiteral("要编码的原信息"), 3);
    auto* boxB = textBox(this, QStringLiteral("TxtB"),
                         QStringLiteral("Base64编码信息；也可以粘贴要解码的Base64文本"), 3);
    auto* boxC = textBox(this, QStringLiteral("TxtC"), QStringLiteral("由编码信息解码得到的文字"), 3);
    // Base64 is shown in a fixed-width font.
    boxB->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Tab in TxtC moves the focus on instead of typing a tab.
    boxC->setTabChangesFocus(true);
    source_ = new TextBinding(boxA);
    encoded_ = new TextBinding(boxB);
    decoded_ = new TextBinding(boxC);
    // A sample in words only: an address here would be a path of this machine (the help page's
    // folder), which means nothing to anyone the encoded text is sent to.
    source_->setText(sample());

    auto* command1 = namedButton(QStringLiteral("编码(&E)"), QStringLiteral("Command1"),
                                 QStringLiteral("把原信息编码成Base64"), this);
    auto* command2 = namedButton(QStringLiteral("解码(&D)"), QStringLiteral("Command2"),
                                 QStringLiteral("把编码信息解码成文字"), this);
    auto* command3 = namedButton(QStringLiteral("退出(&Q)"), QStringLiteral("Command3"),
                                 QStringLiteral("关闭本窗口"), this);
    encoding_ = encodingList(this, QStringLiteral("原信息按哪种编码写成字节（默认GBK）"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(
        namedLabel(QStringLiteral("字节编码(&C)："), QStringLiteral("LblEncoding"), encoding_, this));
    buttons->addWidget(encoding_);
    buttons->addStretch();
    buttons->addWidget(command1);
    buttons->addWidget(command2);
    buttons->addWidget(command3);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(namedLabel(QStringLiteral("原信息："), QStringLiteral("Label1"), nullptr, this));
    layout->addWidget(boxA);
    layout->addWidget(namedLabel(QStringLiteral("编码信息："), QStringLiteral("Label2"), nullptr, this));
    layout->addWidget(boxB);
    layout->addWidget(namedLabel(QStringLiteral("解码信息："), QStringLiteral("Label3"), nullptr, this));
    layout->addWidget(boxC);
    layout->addLayout(buttons);

    // Tab goes through the three boxes, then the encoding list and the buttons from left to right.
    setTabOrder(boxA, boxB);
    setTabOrder(boxB, boxC);
    setTabOrder(boxC, encoding_);
    setTabOrder(encoding_, command1);
    setTabOrder(command1, command2);
    setTabOrder(command2, command3);

    panel_ = new ConversionPanel(this);
    connect(command1, &QPushButton::clicked, this, &FrmBase64::encode);
    connect(command2, &QPushButton::clicked, this, &FrmBase64::decode);
    connect(command3, &QPushButton::clicked, this, &QWidget::close);

    setUpWindow(this, QStringLiteral("FrmBase64"), QStringLiteral("Base64编码、解码器"), QSize(480, 500));
}

bool FrmBase64::isBusy() const {
    return panel_->isBusy();
}

void FrmBase64::encode() {
    // A character the chosen encoding cannot hold is reported.
    panel_->request(Encode, [this] { convert(source_, encoded_, "base64", QStringLiteral("无法编码：%1")); });
}

void FrmBase64::decode() {
    // A text that is not Base64, or bytes the encoding cannot read, are reported with the position
    // of the first wrong character or byte.
    panel_->request(Decode,
                    [this] { convert(encoded_, decoded_, "base64-decode", QStringLiteral("无法解码：%1")); });
}

void FrmBase64::convert(TextBinding* source, TextBinding* target, std::string_view command,
                        const QString& pattern) {
    // Unlike the ASCII window, an empty source is passed on to the command as it is. The encoding
    // goes by the name a command's --encoding takes, such as gbk.
    panel_->run(registeredCommand(command), source->sharedText(),
                {{"encoding", encoding::encodingChoice(encoding_)}},
                [this, target, pattern](Outcome outcome) {
                    // The failure text fills %1 of the pattern, so the message reads 无法编码： or
                    // 无法解码： followed by the reason; a success without a result writes an empty
                    // text.
                    if (outcome.failed()) {
                        showMessage(this, pattern.arg(failureText(outcome)), applicationTitle(),
                                    QMessageBox::Ok, QMessageBox::Warning);
                        return;
                    }
                    attempt([&] { target->setText(std::move(outcome.result).value_or(Text())); });
                });
}

}  // namespace xf::ui
