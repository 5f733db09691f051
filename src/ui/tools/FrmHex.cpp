/*
 * Builds the hexadecimal converter, with four boxes, three separator options, an encoding list and
 * BtnMain. Typing in TxtA, clicking an option, typing in TxtC or changing the encoding all go
 * through run(). run() files a request with the panel under its Conversion value, so one listing
 * and one decoding can each wait behind a running job. start() runs hex-list or from-hex with the
 * options in force at that moment. BackToMain is a third action key placed after both conversions,
 * so a hand-back waits for them instead of replacing them.
 */
#include "ui/tools/FrmHex.hpp"

#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/base/Failure.hpp"
#include "ui/common/Controls.hpp"
#include "ui/common/ConversionPanel.hpp"
#include "ui/common/MainInput.hpp"
#include "ui/common/Messages.hpp"
#include "ui/common/TextBinding.hpp"
#include "ui/tools/EncodingWindows.hpp"

namespace xf::ui {

namespace {

// One separator radio button: its caption, the value passed as hex-list's separator option, and
// its tooltip.
struct SeparatorOption {
    const char16_t* caption;
    const char* choice;  // of hex-list --separator
    const char16_t* tip;
};

// Opt (0) … (2), in the order they stand in the window.
constexpr SeparatorOption kSeparatorOptions[] = {
    {u"回车分割", "line", u"每个字符的编码占一行"},
    {u"逗号分割", "comma", u"各字符的编码之间用全角逗号“，”分开"},
    {u"空格分割", "space", u"各字符的编码之间用全角空格分开"},
};

}  // namespace

FrmHex::FrmHex(QWidget* parent) : QWidget(parent, Qt::Window) {
    using namespace encoding;
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    auto* boxA = textBox(this, QStringLiteral("TxtA"), QStringLiteral("输入要查看十六进制编码的字符"), 3);
    auto* boxB =
        textBox(this, QStringLiteral("TxtB"), QStringLiteral("每个字符及其所选编码的字节（十六进制）"), 6);
    auto* boxC =
        textBox(this, QStringLiteral("TxtC"), QStringLiteral("输入十六进制数字，每两位表示一个字节"), 2);
    auto* boxD = textBox(this, QStringLiteral("TxtD"), QStringLiteral("这些字节按所选编码还原成的字符"), 2);
    boxB->setFont(fixed);
    boxC->setFont(fixed);
    boxB->setTabChangesFocus(true);
    boxC->setTabChangesFocus(true);
    boxD->setTabChangesFocus(true);
    characters_ = new TextBinding(boxA);
    listing_ = new TextBinding(boxB);
    digits_ = new TextBinding(boxC);
    decoded_ = new TextBinding(boxD);

    auto* options = new QHBoxLayout;
    options->addWidget(
        namedLabel(QStringLiteral("十六进制转换结果："), QStringLiteral("Label2"), nullptr, this));
    options->addStretch();
    // separators_ has three slots, and each is indexed into kSeparatorOptions, so the table needs
    // at least that many rows.
    for (size_t i = 0; i < separators_.size(); ++i) {
        const auto& entry = kSeparatorOptions[i];
        // The object names Opt_0, Opt_1 and Opt_2 come from the index, so they follow the table
        // order.
        separators_[i] = namedOption(QString::fromUtf16(entry.caption), QStringLiteral("Opt_%1").arg(i),
                                     QString::fromUtf16(entry.tip), this);
        options->addWidget(separators_[i]);
        connect(separators_[i], &QRadioButton::clicked, this, &FrmHex::listCharacters);
    }
    // The space separator starts checked. setChecked does not emit clicked, so no listing is
    // requested here.
    separators_[2]->setChecked(true);
    encoding_ = encodingList(this, QStringLiteral("字符按哪种编码写成字节（默认GBK）"));
    listingProblem_ = problemLine(this);
    digitsProblem_ = problemLine(this);
    auto* encodingRow = new QHBoxLayout;
    encodingRow->addWidget(
        namedLabel(QStringLiteral("字节编码(&C)："), QStringLiteral("LblEncoding"), encoding_, this));
    encodingRow->addWidget(encoding_);
    encodingRow->addStretch();

    auto* btnMain = namedButton(QStringLiteral("回主操作框(&M)"), QStringLiteral("BtnMain"),
                                QStringLiteral("把转换结果添加到主操作框的末尾，并关闭本窗口"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnMain);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        namedLabel(QStringLiteral("请在下边输入要转换的汉字："), QStringLiteral("Label1"), nullptr, this));
    layout->addWidget(boxA, 3);
    layout->addLayout(encodingRow);
    layout->addLayout(options);
    layout->addWidget(boxB, 6);
    layout->addWidget(listingProblem_);
    layout->addWidget(
        namedLabel(QStringLiteral("十六进制(数字)："), QStringLiteral("Label4"), nullptr, this));
    layout->addWidget(boxC, 2);
    layout->addWidget(namedLabel(QStringLiteral("字符反差结果："), QStringLiteral("Label3"), nullptr, this));
    layout->addWidget(boxD, 2);
    layout->addWidget(digitsProblem_);
    layout->addLayout(buttons);

    setTabOrder(boxA, encoding_);
    setTabOrder(encoding_, separators_[0]);
    setTabOrder(separators_[0], separators_[1]);
    setTabOrder(separators_[1], separators_[2]);
    setTabOrder(separators_[2], boxB);
    setTabOrder(boxB, boxC);
    setTabOrder(boxC, boxD);
    setTabOrder(boxD, btnMain);

    panel_ = new ConversionPanel(this);
    // Every slot goes through panel_, so the connections are made only after it exists.
    connect(characters_, &TextBinding::changed, this, &FrmHex::listCharacters);
    connect(digits_, &TextBinding::changed, this, &FrmHex::decodeDigits);
    connect(btnMain, &QPushButton::clicked, this, &FrmHex::backToMain);
    // Both outputs depend on the encoding, so a change of encoding converts the two boxes again.
    connect(encoding_, &QComboBox::currentIndexChanged, this, &FrmHex::convertBoth);

    setUpWindow(this, QStringLiteral("FrmHex"), QStringLiteral("十六进制转换器"), QSize(460, 600));
}

// Gives the choice of the checked option, for example "comma" when Opt_1 is checked. It gives an
// empty string if none is checked.
std::string FrmHex::separatorChoice() const {
    for (size_t i = 0; i < separators_.size(); ++i)
        if (separators_[i]->isChecked()) return kSeparatorOptions[i].choice;
    return {};
}

bool FrmHex::isBusy() const {
    return panel_->isBusy();
}

void FrmHex::listCharacters() {
    run(Listing);
}

void FrmHex::decodeDigits() {
    run(Digits);
}

// The conversion is both the panel's action key and the work to do, so a second listing request
// replaces a waiting listing but does not replace a waiting decoding.
void FrmHex::run(Conversion conversion) {
    panel_->request(conversion, [this, conversion] { start(conversion); });
}

void FrmHex::start(Conversion conversion) {
    // The encoding is read when the job begins, so a conversion that waited uses the encoding
    // chosen by then.
    const std::string encoding = encoding::encodingChoice(encoding_);
    if (conversion == Listing) {
        panel_->run(registeredCommand("hex-list"), characters_->sharedText(),
                    {{"separator", separatorChoice()}, {"encoding", encoding}},
                    [this](Outcome outcome) { showOutcome(std::move(outcome), listing_, listingProblem_); });
    } else {
        panel_->run(registeredCommand("from-hex"), digits_->sharedText(), {{"encoding", encoding}},
                    [this](Outcome outcome) { showOutcome(std::move(outcome), decoded_, digitsProblem_); });
    }
}

// These are two separate requests with separate keys, so neither one drops the other while a job
// runs.
void FrmHex::convertBoth() {
    listCharacters();
    decodeDigits();
}

void FrmHex::backToMain() {
    // While the listing is being made, it is handed back once it is ready.
    panel_->request(BackToMain, [this] {
        // The listing is read inside the request, so it is the text the pending listing produced,
        // not what TxtB showed at the click.
        attempt([&] { appendToMainInput(listing_->text()); });
        close();
    });
}

}  // namespace xf::ui
