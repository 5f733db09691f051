/*
 * Builds the half-width/full-width window and sends every user action through the ConversionPanel.
 * Typing and option clicks reach convert(), which asks the panel for one Convert action that runs
 * start(). start() picks the registry command from the checked option and lets the panel run it on
 * the input's shared text, writing the outcome into TxtB. Swapping and clearing both go through
 * showBoth(), which sets swapping_ so that no conversion starts while the two boxes are rewritten.
 * backToMain() waits its turn like a conversion, then hands the result on and closes the window.
 */
#include "ui/chinese/WidthWindow.hpp"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/base/Failure.hpp"
#include "ui/common/Clipboard.hpp"
#include "ui/common/Controls.hpp"
#include "ui/common/ConversionPanel.hpp"
#include "ui/common/MainInput.hpp"
#include "ui/common/QtText.hpp"
#include "ui/common/TextBinding.hpp"

namespace xf::ui {

namespace {

// What TxtB explains until the first conversion replaces it.
constexpr TextView kExplanation =
    u"1）全角---指一个字符占用两个标准字符位置。\r\n"
    u"汉字字符和规定了全角的英文字符及国标GB2312-80中的图形符号和特殊字符都是全角字符。"
    u"一般的系统命令是不用全角字符的，只是在作文字处理时才会使用全角字符。\r\n\r\n"
    u"2）半角---指一字符占用一个标准的字符位置。\r\n"
    u"通常的英文字母、数字键、符号键都是半角的，半角的显示内码都是一个字节。"
    u"在系统内部，以上三种字符是作为基本代码处理的，所以用户输入命令和参数时一般都使用半角。\r\n\r\n"
    u"3）全角与半角各在什么情况下使用？\r\n"
    u"全角占两个字节，半角占一个字节。半角全角主要是针对标点符号来说的，"
    u"全角标点占两个字节，半角占一个字节，而不管是半角还是全角，汉字都还是要占两个字节。"
    u"在编程序的源代码中只能使用半角标点（不包括字符串内部的数据）；"
    u"在不支持汉字等语言的计算机上只能使用半角标点（其实这种情况根本就不存在半角全角的概念）。\r\n\r\n"
    u"4）在下边输入字符，选择转换方向，结果会随输入显示在这里。";

// An option's caption paired with the name of the registered command it runs; a Directions index
// is also the matching direction_ index.
struct Direction {
    const char16_t* caption;
    const char* command;
};
// Opt_0, Opt_1.
constexpr std::array<Direction, 2> Directions = {
    {{u"半角转全角", "full-width"}, {u"全角转半角", "half-width"}}};

}  // namespace

// Qt::Window keeps this a top-level window even when it is given a parent.
WidthWindow::WidthWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FrmQBjiao"));
    setWindowTitle(QStringLiteral("字符半全角转换"));

    auto* boxA = namedTextEdit(QStringLiteral("TxtA"), QStringLiteral("要转换的字符"));
    // Tab moves the focus instead of typing a tab character into the text.
    boxA->setTabChangesFocus(true);
    input_ = new TextBinding(boxA);

    auto* boxB = namedTextEdit(QStringLiteral("TxtB"), QStringLiteral("转换结果"));
    boxB->setTabChangesFocus(true);
    result_ = new TextBinding(boxB);
    result_->setText(Text(kExplanation));

    auto* direction = new QGroupBox(QStringLiteral("转换方向"));
    auto* directionRow = new QHBoxLayout(direction);
    // The index names the buttons Opt_0 and Opt_1 in Directions order, and each click converts
    // again with the new direction.
    for (size_t i = 0; i < direction_.size(); ++i) {
        direction_[i] = namedOption(qs(Directions[i].caption), QStringLiteral("Opt_%1").arg(i));
        directionRow->addWidget(direction_[i]);
        connect(direction_[i], &QRadioButton::clicked, this, &WidthWindow::convert);
    }
    // Starting with Opt_0 checked makes start() use the full-width command until the user picks
    // the other option.
    direction_[0]->setChecked(true);

    auto* btnChange = namedButton(QStringLiteral("文本互换(&C)"), QStringLiteral("BtnChange"),
                                  QStringLiteral("交换上下两个文本框的内容"));
    auto* btnClear = namedButton(QStringLiteral("清空文本(&D)"), QStringLiteral("BtnClear"),
                                 QStringLiteral("清空上下两个文本框"));
    auto* btnMain = namedButton(QStringLiteral("拷贝结果至主操作框(&M)"), QStringLiteral("BtnMain"),
                                QStringLiteral("把转换结果加到主窗口的待操作字符框，并复制到剪贴板"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(direction);
    buttons->addStretch();
    buttons->addWidget(btnChange);
    buttons->addWidget(btnClear);
    buttons->addWidget(btnMain);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        namedLabel(QStringLiteral("请在下边输入要转换的字符："), QStringLiteral("Label1"), boxA));
    layout->addWidget(boxA, 1);
    layout->addWidget(namedLabel(QStringLiteral("转换结果："), QStringLiteral("Label2"), boxB));
    layout->addWidget(boxB, 2);
    layout->addLayout(buttons);

    panel_ = new ConversionPanel(this);
    connect(input_, &TextBinding::changed, this, &WidthWindow::convert);
    connect(btnChange, &QPushButton::clicked, this, &WidthWindow::swapTexts);
    connect(btnClear, &QPushButton::clicked, this, &WidthWindow::clearTexts);
    connect(btnMain, &QPushButton::clicked, this, &WidthWindow::backToMain);

    resize(720, 500);
}

bool WidthWindow::isBusy() const {
    return panel_->isBusy();
}

void WidthWindow::convert() {
    // Set only inside showBoth(), so rewriting the boxes there starts no conversion of a
    // half-changed pair.
    if (swapping_) return;
    // All waiting conversions share the key Convert, so many keystrokes during a long run lead to
    // a single conversion that reads TxtA as it is then.
    panel_->request(Convert, [this] { start(); });
}

void WidthWindow::start() {
    // There are only two options, so when Opt_0 is not checked, Opt_1 is.
    const char* command = Directions[direction_[0]->isChecked() ? 0 : 1].command;
    panel_->run(registeredCommand(command), input_->sharedText(), {}, [this](Outcome outcome) {
        if (outcome.failed()) return tellFailure(this, failureText(outcome));
        FailureWatch watch;
        // An outcome that carries no result empties TxtB.
        attempt([&] { result_->setText(std::move(outcome.result).value_or(Text())); });
        if (watch.failed()) tellFailure(this, QString::fromStdString(watch.problem()));
    });
}

void WidthWindow::showBoth(Text input, Text result) {
    // The input's old text is kept (shared, not copied) to come back if the result box cannot
    // take its new text. The text the input receives is not converted: the result box gets its
    // own text here.
    const std::shared_ptr<const Text> inputBefore = input_->sharedText();
    swapping_ = true;
    // For example, if TxtA refuses its text, nothing changes. If TxtA takes its text but TxtB
    // refuses, TxtA gets inputBefore back.
    const bool inputTaken = attempt([&] { input_->setText(std::move(input)); });
    const bool resultTaken = inputTaken && attempt([&] { result_->setText(std::move(result)); });
    if (inputTaken && !resultTaken) attempt([&] { input_->setText(*inputBefore); });
    swapping_ = false;
}

void WidthWindow::swapTexts() {
    // A swap asked for during a conversion waits, so it swaps the finished result with the input
    // instead of the old result.
    panel_->request(Swap, [this] {
        FailureWatch watch;
        // Both texts are made before either box changes.
        attempt([&] { showBoth(result_->text(), input_->text()); });
        if (watch.failed()) tellFailure(this, QString::fromStdString(watch.problem()));
    });
}

void WidthWindow::clearTexts() {
    panel_->cancel();  // the conversion of the text that goes would only fill the emptied box
    // Clearing is not queued: it empties both boxes at once, even while the panel is busy.
    showBoth({}, {});
}

void WidthWindow::backToMain() {
    panel_->request(BackToMain, [this] {
        // The result is read when the action runs, so a queued click takes the result of the
        // conversion that just ended.
        const Text result = result_->text();
        attempt([&] {
            if (MainInput* main = mainInput()) {
                Text combined = main->inputText();
                // Two CRLFs leave a blank line between the old content and the result. An empty
                // main input still gets them: "" plus "ＡＢ" gives "\r\n\r\nＡＢ".
                combined.append(CRLF);
                combined.append(CRLF);
                combined.append(result);
                main->setInputText(std::move(combined));
            }
        });
        // The clipboard copy and close() happen even when there is no main input or it refused the
        // text.
        attempt([&] { putOnClipboard(result); });
        close();
    });
}

}  // namespace xf::ui
