/*
 * Builds the WAP converter window: TxtA and TxtB are wrapped in TextBindings, and each edit of
 * TxtA or click on an option calls convert, which asks the ConversionPanel to run start. start
 * feeds TxtA's shared text to the registered wap-encode or wap-decode command and writes the
 * result into TxtB. Exchange and BackToMain also go through the panel's request, while clear
 * cancels the panel first. The exchanging_ flag links exchange to convert, muting the conversion
 * that writing into TxtA would otherwise start.
 */
#include "ui/tools/FrmWAP.hpp"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/base/Failure.hpp"
#include "core/codec/ToolText.hpp"
#include "ui/common/Controls.hpp"
#include "ui/common/ConversionPanel.hpp"
#include "ui/common/MainInput.hpp"
#include "ui/common/TextBinding.hpp"
#include "ui/tools/EncodingWindows.hpp"

namespace xf::ui {

FrmWAP::FrmWAP(QWidget* parent) : QWidget(parent, Qt::Window) {
    using namespace encoding;
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    auto* boxA = textBox(this, QStringLiteral("TxtA"), QStringLiteral("要转换的WAP页面源代码"), 8);
    auto* boxB = textBox(this, QStringLiteral("TxtB"), QStringLiteral("转换后的WAP页面源代码"), 12);
    boxA->setFont(fixed);
    boxB->setFont(fixed);
    // Without wrapping and in a fixed-width font, each line of page source stays one line in
    // either box.
    boxA->setLineWrapMode(QPlainTextEdit::NoWrap);
    boxB->setLineWrapMode(QPlainTextEdit::NoWrap);
    source_ = new TextBinding(boxA);
    converted_ = new TextBinding(boxB);
    // TxtB opens showing the sample pages until the first conversion replaces them.
    converted_->setText(wapSamplePages());

    direction_[0] =
        namedOption(QStringLiteral("GB2312转UTF-8"), QStringLiteral("Opt_0"),
                    QStringLiteral("汉字等字符写成十六进制字符引用（&#x4E2D;），声明改为utf-8"), this);
    direction_[1] = namedOption(QStringLiteral("UTF-8转GB2312"), QStringLiteral("Opt_1"),
                                QStringLiteral("十六进制字符引用还原成文字，声明改为gb2312"), this);
    // With Opt_0 checked, start uses wap-encode until Opt_1 is chosen.
    direction_[0]->setChecked(true);

    auto* btnChange = namedButton(QStringLiteral("文本互换(&C)"), QStringLiteral("BtnChange"),
                                  QStringLiteral("交换上下两个文本框的内容"), this);
    auto* btnClear = namedButton(QStringLiteral("清空文本(&D)"), QStringLiteral("BtnClear"),
                                 QStringLiteral("清空两个文本框"), this);
    auto* btnMain = namedButton(QStringLiteral("回主操作框(&M)"), QStringLiteral("BtnMain"),
                                QStringLiteral("把转换结果添加到主操作框的末尾，并关闭本窗口"), this);

    auto* options = new QHBoxLayout;
    options->addWidget(namedLabel(QStringLiteral("转换结果："), QStringLiteral("LabResult"), nullptr, this));
    options->addStretch();
    options->addWidget(direction_[0]);
    options->addWidget(direction_[1]);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnChange);
    buttons->addWidget(btnClear);
    buttons->addStretch();
    buttons->addWidget(btnMain);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(namedLabel(QStringLiteral("源代码："), QStringLiteral("LabSource"), nullptr, this));
    // Extra height is shared 2 to 3 between source and result, so TxtB grows more.
    layout->addWidget(boxA, 2);
    layout->addLayout(options);
    layout->addWidget(boxB, 3);
    layout->addLayout(buttons);

    setTabOrder(boxA, direction_[0]);
    setTabOrder(direction_[0], direction_[1]);
    setTabOrder(direction_[1], boxB);
    setTabOrder(boxB, btnChange);
    setTabOrder(btnChange, btnClear);
    setTabOrder(btnClear, btnMain);

    panel_ = new ConversionPanel(this);
    connect(source_, &TextBinding::changed, this, &FrmWAP::convert);
    // A click on either option reconverts the current source in the newly chosen direction.
    for (QRadioButton* choice : direction_) connect(choice, &QRadioButton::clicked, this, &FrmWAP::convert);
    connect(btnChange, &QPushButton::clicked, this, &FrmWAP::exchange);
    connect(btnClear, &QPushButton::clicked, this, &FrmWAP::clear);
    connect(btnMain, &QPushButton::clicked, this, &FrmWAP::backToMain);

    setUpWindow(this, QStringLiteral("FrmWAP"), QStringLiteral("WAP编码转换器"), QSize(680, 580));
}

bool FrmWAP::isBusy() const {
    return panel_->isBusy();
}

void FrmWAP::convert() {
    // exchanging_ is true only while exchange writes into TxtA, so a change signal raised by that
    // write queues no conversion.
    if (exchanging_) return;
    panel_->request(Convert, [this] { start(); });
}

void FrmWAP::start() {
    // The direction is read when start actually runs, which may be after the panel finishes
    // earlier work, not when convert asked for it.
    const char* command = direction_[0]->isChecked() ? "wap-encode" : "wap-decode";
    panel_->run(registeredCommand(command), source_->sharedText(), {}, [this](Outcome outcome) {
        // On failure TxtB keeps its previous text and the message goes to the user.
        if (outcome.failed()) return tellFailure(this, failureText(outcome));
        // A successful outcome with no result empties TxtB instead of leaving the old conversion.
        attempt([&] { converted_->setText(std::move(outcome.result).value_or(Text())); });
    });
}

void FrmWAP::exchange() {
    // The source goes down in place of its conversion, so converting the text that comes up would
    // only be overwritten: it is not converted.
    panel_->request(Exchange, [this] {
        // TxtA's text is copied before it is overwritten, so it can still be moved down into TxtB
        // afterwards.
        const Text source = source_->text();
        exchanging_ = true;
        attempt([&] { source_->setText(converted_->text()); });
        exchanging_ = false;
        attempt([&] { converted_->setText(source); });
    });
}

void FrmWAP::clear() {
    panel_->cancel();  // the conversion of the text that goes would only fill the emptied box
    attempt([&] { source_->setText({}); });
    attempt([&] { converted_->setText({}); });
}

void FrmWAP::backToMain() {
    panel_->request(BackToMain, [this] {
        // Queued behind any running conversion, so the text appended is TxtB as that conversion
        // left it; the window closes only after the append.
        attempt([&] { appendToMainInput(converted_->text()); });
        close();
    });
}

}  // namespace xf::ui
