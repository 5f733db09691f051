/*
 * Builds an area-code window that calls AreaCodeListing itself. A change in TxtA or a separator
 * click asks PendingActions for a Convert. start empties TxtB, takes the separator text of the
 * checked option and has convertText run the listing on the shared input through the
 * BackgroundJob. TxtC is turned into a character on each edit with AreaCodeToChar in the window's
 * own thread. BtnMain appends TxtB to the main input after any running listing ends.
 */
#include "ui/chinese/FrmQWM.hpp"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/base/Failure.hpp"
#include "core/chinese/AreaCode.hpp"
#include "ui/common/BackgroundJob.hpp"
#include "ui/common/Controls.hpp"
#include "ui/common/MainInput.hpp"
#include "ui/common/QtText.hpp"
#include "ui/common/TextBinding.hpp"

namespace xf::ui {

namespace {

// The separator here is the text that closes each listed entry.
struct SeparatorOption {
    const char16_t* caption;
    TextView separator;
};

// Opt_0 … Opt_2: what closes each entry of the listing.
constexpr std::array<SeparatorOption, 3> SeparatorOptions = {{
    {u"回车分割", CRLF},
    {u"逗号分割", u"，"},
    {u"空格分割", u"\u3000"},
}};
// Index 2, the third option, starts checked.
constexpr size_t kDefaultOption = 2;

}  // namespace

FrmQWM::FrmQWM(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FrmQWM"));
    setWindowTitle(QStringLiteral("区位码查询"));

    txtA_ = namedTextEdit(QStringLiteral("TxtA"), QStringLiteral("输入汉字，区位码随输入显示在下边"));
    txtA_->setTabChangesFocus(true);
    bindingA_ = new TextBinding(txtA_);

    txtB_ = namedTextEdit(QStringLiteral("TxtB"), QStringLiteral("每个汉字和它的区位码"));
    txtB_->setTabChangesFocus(true);
    bindingB_ = new TextBinding(txtB_);

    auto* options = new QGroupBox(QStringLiteral("分隔方式"));
    auto* optionRow = new QHBoxLayout(options);
    for (size_t i = 0; i < opt_.size(); ++i) {
        opt_[i] = namedOption(qs(SeparatorOptions[i].caption), QStringLiteral("Opt_%1").arg(i));
        optionRow->addWidget(opt_[i]);
        connect(opt_[i], &QRadioButton::clicked, this, &FrmQWM::convert);
    }
    // setChecked emits no clicked, so building the window makes no listing.
    opt_[kDefaultOption]->setChecked(true);

    txtC_ = namedLineEdit(QStringLiteral("TxtC"), QStringLiteral("例如 1601"));
    txtD_ = namedLineEdit(QStringLiteral("TxtD"), QStringLiteral("该区位码对应的字符"));
    txtD_->setReadOnly(true);

    txtE_ = namedTextEdit(QStringLiteral("TxtE"));
    txtE_->setReadOnly(true);
    txtE_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtE_->setTabChangesFocus(true);
    // The reference text is converted from canonical form once; the box is read-only.
    txtE_->setPlainText(TextBinding::displayFromCanonical(AreaCodeReferenceText()));

    btnMain_ = namedButton(QStringLiteral("回主操作框(&M)"), QStringLiteral("BtnMain"),
                           QStringLiteral("把转换结果加到主窗口的待操作字符框末尾"));

    auto* lookup = new QGridLayout;
    lookup->addWidget(namedLabel(QStringLiteral("四位区位码(数字)："), QStringLiteral("Label4"), txtC_), 0,
                      0);
    lookup->addWidget(txtC_, 0, 1);
    lookup->addWidget(namedLabel(QStringLiteral("区位码反差结果："), QStringLiteral("Label3"), txtD_), 1, 0);
    lookup->addWidget(txtD_, 1, 1);

    auto* left = new QVBoxLayout;
    left->addWidget(
        namedLabel(QStringLiteral("请在下边输入要转换的汉字："), QStringLiteral("Label1"), txtA_));
    left->addWidget(txtA_, 1);
    left->addWidget(namedLabel(QStringLiteral("区位码转换结果："), QStringLiteral("Label2"), txtB_));
    left->addWidget(txtB_, 2);
    left->addWidget(options);
    left->addLayout(lookup);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnMain_);
    left->addLayout(buttons);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 3);
    layout->addWidget(txtE_, 2);

    job_ = new BackgroundJob(this);
    // Requests wait on this job: a change or BtnMain during a listing runs after it ends.
    pending_ = new PendingActions(*job_);
    connect(bindingA_, &TextBinding::changed, this, &FrmQWM::convert);
    connect(txtC_, &QLineEdit::textChanged, this, &FrmQWM::lookUpCode);
    connect(btnMain_, &QPushButton::clicked, this, &FrmQWM::backToMain);

    resize(760, 520);
}

FrmQWM::~FrmQWM() {
    job_->cancel();  // a listing still being made is dropped before the window goes
}

bool FrmQWM::isBusy() const {
    return job_->busy();
}

void FrmQWM::convert() {
    pending_->request(Convert, [this] { start(); });
}

void FrmQWM::start() {
    // The listing empties first, so a text that cannot be listed leaves no stale listing behind.
    attempt([&] { bindingB_->setText({}); });
    TextView separator;
    // The loop does not stop early, so it keeps the last checked option's separator; radio buttons
    // in one group allow only one.
    for (size_t i = 0; i < opt_.size(); ++i) {
        if (opt_[i]->isChecked()) separator = SeparatorOptions[i].separator;
    }
    std::shared_ptr<const Text> input = bindingA_->sharedText();  // kept by the job, not copied
    // The length passed to convertText decides whether the listing runs on a worker behind a
    // progress dialog.
    const size_t size = input->size();
    convertText(
        *job_, size, [input = std::move(input), separator] { return AreaCodeListing(*input, separator); },
        [this](Text result, const QString& problem) {
            // A problem leaves TxtB empty, since start cleared it.
            if (problem.isEmpty()) attempt([&] { bindingB_->setText(std::move(result)); });
        });
}

void FrmQWM::lookUpCode() {
    txtD_->clear();  // a code without a character leaves no earlier character behind
    // The character found for the code becomes a one-character text in TxtD.
    attempt([&] { txtD_->setText(qs(Text(1, AreaCodeToChar(tx(txtC_->text()))))); });
}

void FrmQWM::backToMain() {
    pending_->request(BackToMain, [this] {
        // Runs when the request is served, so a listing still being made is finished and appended
        // whole.
        attempt([&] { appendToMainInput(bindingB_->text()); });
        close();
    });
}

}  // namespace xf::ui
