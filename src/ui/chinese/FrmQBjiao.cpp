/*
 * Builds the half/full-width conversion window. A change in TxtA or a direction click asks
 * PendingActions for a Convert, which runs start: convertText converts the shared input with
 * ToFullWidth or ToHalfWidth on the BackgroundJob and writes the result into TxtB. Swap and
 * BtnMain go through the same PendingActions, so they wait for a running conversion, while
 * BtnClear cancels the job and empties both boxes at once. swapping_ keeps the swap's own change
 * to TxtA from queueing a conversion.
 */
#include "ui/chinese/FrmQBjiao.hpp"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/base/Failure.hpp"
#include "core/chinese/Width.hpp"
#include "ui/common/BackgroundJob.hpp"
#include "ui/common/Clipboard.hpp"
#include "ui/common/Controls.hpp"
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

// Captions for Opt_0 and Opt_1 in that order; Opt_0 means full width.
constexpr std::array<const char16_t*, 2> DirectionCaptions = {u"半角转全角", u"全角转半角"};

}  // namespace

FrmQBjiao::FrmQBjiao(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FrmQBjiao"));
    setWindowTitle(QStringLiteral("字符半全角转换"));

    txtA_ = namedTextEdit(QStringLiteral("TxtA"), QStringLiteral("要转换的字符"));
    txtA_->setTabChangesFocus(true);
    bindingA_ = new TextBinding(txtA_);

    txtB_ = namedTextEdit(QStringLiteral("TxtB"), QStringLiteral("转换结果"));
    txtB_->setTabChangesFocus(true);
    bindingB_ = new TextBinding(txtB_);
    // TxtB starts with the explanation, and the first conversion overwrites it.
    bindingB_->setText(Text(kExplanation));

    auto* direction = new QGroupBox(QStringLiteral("转换方向"));
    auto* directionRow = new QHBoxLayout(direction);
    for (size_t i = 0; i < opt_.size(); ++i) {
        opt_[i] = namedOption(qs(DirectionCaptions[i]), QStringLiteral("Opt_%1").arg(i));
        directionRow->addWidget(opt_[i]);
        connect(opt_[i], &QRadioButton::clicked, this, &FrmQBjiao::convert);
    }
    // Opt_0 starts checked, and setChecked emits no clicked, so nothing is converted until the
    // user types or clicks.
    opt_[0]->setChecked(true);

    btnChange_ = namedButton(QStringLiteral("文本互换(&C)"), QStringLiteral("BtnChange"),
                             QStringLiteral("交换上下两个文本框的内容"));
    btnClear_ = namedButton(QStringLiteral("清空文本(&D)"), QStringLiteral("BtnClear"),
                            QStringLiteral("清空上下两个文本框"));
    btnMain_ = namedButton(QStringLiteral("拷贝结果至主操作框(&M)"), QStringLiteral("BtnMain"),
                           QStringLiteral("把转换结果加到主窗口的待操作字符框，并复制到剪贴板"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(direction);
    buttons->addStretch();
    buttons->addWidget(btnChange_);
    buttons->addWidget(btnClear_);
    buttons->addWidget(btnMain_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        namedLabel(QStringLiteral("请在下边输入要转换的字符："), QStringLiteral("Label1"), txtA_));
    layout->addWidget(txtA_, 1);
    layout->addWidget(namedLabel(QStringLiteral("转换结果："), QStringLiteral("Label2"), txtB_));
    layout->addWidget(txtB_, 2);
    layout->addLayout(buttons);

    job_ = new BackgroundJob(this);
    // Requests are tied to this job, so each one is held while a conversion runs.
    pending_ = new PendingActions(*job_);
    // Only TxtA's changes are connected; editing TxtB starts nothing.
    connect(bindingA_, &TextBinding::changed, this, &FrmQBjiao::convert);
    connect(btnChange_, &QPushButton::clicked, this, &FrmQBjiao::swapTexts);
    connect(btnClear_, &QPushButton::clicked, this, &FrmQBjiao::clearTexts);
    connect(btnMain_, &QPushButton::clicked, this, &FrmQBjiao::backToMain);

    resize(720, 500);
}

FrmQBjiao::~FrmQBjiao() {
    job_->cancel();  // a conversion still running is dropped before the window goes
}

bool FrmQBjiao::isBusy() const {
    return job_->busy();
}

void FrmQBjiao::convert() {
    // True only while swapTexts puts TxtB's text into TxtA.
    if (swapping_) return;
    pending_->request(Convert, [this] { start(); });
}

void FrmQBjiao::start() {
    std::shared_ptr<const Text> input = bindingA_->sharedText();  // kept by the job, not copied
    // convertText gets the length, which decides whether the conversion runs on a worker behind a
    // progress dialog.
    const size_t size = input->size();
    convertText(
        *job_, size,
        [input = std::move(input), full = opt_[0]->isChecked()] { return full ? ToFullWidth(*input) : ToHalfWidth(*input); },
        [this](Text result, const QString& problem) {
            // A problem leaves TxtB as it was.
            if (problem.isEmpty()) attempt([&] { bindingB_->setText(std::move(result)); });
        });
}

void FrmQBjiao::swapTexts() {
    // The remembered text goes down in place of the conversion of what comes up, so that text is
    // not converted.
    pending_->request(Swap, [this] {
        // Read before TxtA is overwritten, because this is what goes into TxtB.
        const Text remembered = bindingA_->text();
        swapping_ = true;
        attempt([&] { bindingA_->setText(bindingB_->text()); });
        // Reset before TxtB is set; TxtB's changes start no conversion anyway.
        swapping_ = false;
        attempt([&] { bindingB_->setText(remembered); });
    });
}

void FrmQBjiao::clearTexts() {
    job_->cancel();  // the conversion of the text that goes would only fill the emptied box
    attempt([&] { bindingA_->setText({}); });
    attempt([&] { bindingB_->setText({}); });
}

void FrmQBjiao::backToMain() {
    pending_->request(BackToMain, [this] {
        // Read when the request runs, after any conversion in progress has written TxtB.
        const Text result = bindingB_->text();
        attempt([&] {
            if (MainInput* main = mainInput()) {
                // A main input "abc" and a result "XYZ" give "abc", two CRLF, then "XYZ". When
                // mainInput() returns null nothing is appended, but the clipboard still gets the
                // result and the window still closes.
                Text combined = main->inputText();
                combined.append(CRLF);
                combined.append(CRLF);
                combined.append(result);
                main->setInputText(std::move(combined));
            }
        });
        attempt([&] { putOnClipboard(result); });
        close();
    });
}

}  // namespace xf::ui
