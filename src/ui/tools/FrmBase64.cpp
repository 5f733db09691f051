#include "ui/tools/FrmBase64.hpp"

#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/Failure.hpp"
#include "core/codec/Base64.hpp"
#include "core/codec/ToolText.hpp"
#include "ui/common/BackgroundJob.hpp"
#include "ui/common/Controls.hpp"
#include "ui/common/Links.hpp"
#include "ui/common/Messages.hpp"
#include "ui/common/QtText.hpp"
#include "ui/common/TextBinding.hpp"
#include "ui/tools/EncodingWindows.hpp"

namespace xf::ui {

FrmBase64::FrmBase64(QWidget* parent) : QWidget(parent, Qt::Window) {
    using namespace encoding;

    auto* boxA = textBox(this, QStringLiteral("TxtA"), QStringLiteral("要编码的原信息"), 3);
    auto* boxB = textBox(this, QStringLiteral("TxtB"),
                         QStringLiteral("Base64编码信息；也可以粘贴要解码的Base64文本"), 3);
    auto* boxC = textBox(this, QStringLiteral("TxtC"), QStringLiteral("由编码信息解码得到的文字"), 3);
    boxB->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    boxC->setTabChangesFocus(true);
    txtA_ = new TextBinding(boxA);
    txtB_ = new TextBinding(boxB);
    txtC_ = new TextBinding(boxC);
    txtA_->setText(base64Welcome(tx(linkUrl(LinkId::Help).toString())));

    auto* command1 = namedButton(QStringLiteral("编码(&E)"), QStringLiteral("Command1"),
                                 QStringLiteral("把原信息编码成Base64"), this);
    auto* command2 = namedButton(QStringLiteral("解码(&D)"), QStringLiteral("Command2"),
                                 QStringLiteral("把编码信息解码成文字"), this);
    auto* command3 = namedButton(QStringLiteral("退出(&Q)"), QStringLiteral("Command3"),
                                 QStringLiteral("关闭本窗口"), this);
    encoding_ = encodingList(this, QStringLiteral("原信息按哪种编码写成字节（默认GBK）"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(namedLabel(QStringLiteral("字节编码(&C)："), QStringLiteral("LblEncoding"), encoding_, this));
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

    setTabOrder(boxA, boxB);
    setTabOrder(boxB, boxC);
    setTabOrder(boxC, encoding_);
    setTabOrder(encoding_, command1);
    setTabOrder(command1, command2);
    setTabOrder(command2, command3);

    job_ = new BackgroundJob(this);
    connect(command1, &QPushButton::clicked, this, &FrmBase64::encode);
    connect(command2, &QPushButton::clicked, this, &FrmBase64::decode);
    connect(command3, &QPushButton::clicked, this, &QWidget::close);

    setUpWindow(this, QStringLiteral("FrmBase64"), QStringLiteral("Base64编码、解码器"), QSize(480, 500));
}

FrmBase64::~FrmBase64() {
    job_->cancel();  // a conversion still running is dropped before the window goes
}

bool FrmBase64::isBusy() const {
    return job_->busy();
}

void FrmBase64::encode() {
    // A character the chosen encoding cannot hold is reported; the encoded box keeps what it showed.
    convert(txtA_->sharedText(), txtB_, QStringLiteral("无法编码：%1"), base64::encodeText);
}

void FrmBase64::decode() {
    // A text that is not Base64, or bytes the encoding cannot read, are reported with the position
    // of the first wrong character or byte; the decoded box keeps what it showed.
    convert(txtB_->sharedText(), txtC_, QStringLiteral("无法解码：%1"), base64::decodeText);
}

void FrmBase64::convert(std::shared_ptr<const Text> input, TextBinding* target, const QString& pattern,
                        Text (*rule)(TextView, Encoding)) {
    if (isBusy()) return;
    const Encoding encoding = encodingOf();
    const size_t size = input->size();
    convertText(
        *job_, size, [input = std::move(input), encoding, rule] { return rule(*input, encoding); },
        [this, target, pattern](Text result, const QString& problem) {
            if (problem.isEmpty()) target->setText(std::move(result));
            report(pattern, problem);
        });
}

Encoding FrmBase64::encodingOf() const {
    return encoding::chosenEncoding(encoding_);
}

void FrmBase64::report(const QString& pattern, const QString& problem) {
    if (!problem.isEmpty())
        showMessage(this, pattern.arg(problem), applicationTitle(), QMessageBox::Ok, QMessageBox::Warning);
}

}  // namespace xf::ui
