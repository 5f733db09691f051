/*
 * Builds the area-code window and wires its two paths. Typing in TxtA or clicking a separator
 * option goes through the ConversionPanel, which runs the registered area-code-list command on the
 * shared text with the chosen separator and writes the listing into TxtB. TxtC is looked up on
 * every edit by running from-area-code straight away. BtnMain also goes through the panel, so it
 * waits for a listing still being made before appending it to the main input and closing.
 */
#include "ui/chinese/AreaCodeWindow.hpp"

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
#include "core/commands/Registry.hpp"
#include "ui/common/Controls.hpp"
#include "ui/common/ConversionPanel.hpp"
#include "ui/common/MainInput.hpp"
#include "ui/common/QtText.hpp"
#include "ui/common/TextBinding.hpp"

namespace xf::ui {

namespace {

// Pairs a radio caption with the value passed as the command's separator option; Opt_i is built
// from entry i.
struct SeparatorOption {
    const char16_t* caption;
    const char* choice;  // of area-code-list --separator: what closes each entry
};

// Opt_0 … Opt_2.
constexpr std::array<SeparatorOption, 3> SeparatorOptions = {{
    {u"回车分割", "line"},
    {u"逗号分割", "comma"},
    {u"空格分割", "space"},
}};
// Index 2, the third option, is checked at start and is also the choice used when none is checked.
constexpr size_t kDefaultOption = 2;

}  // namespace

AreaCodeWindow::AreaCodeWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FrmQWM"));
    setWindowTitle(QStringLiteral("区位码查询"));

    auto* boxA = namedTextEdit(QStringLiteral("TxtA"), QStringLiteral("输入汉字，区位码随输入显示在下边"));
    boxA->setTabChangesFocus(true);
    characters_ = new TextBinding(boxA);

    auto* boxB = namedTextEdit(QStringLiteral("TxtB"), QStringLiteral("每个汉字和它的区位码"));
    boxB->setTabChangesFocus(true);
    listing_ = new TextBinding(boxB);

    auto* options = new QGroupBox(QStringLiteral("分隔方式"));
    auto* optionRow = new QHBoxLayout(options);
    // separators_ and SeparatorOptions both hold three entries, so index i ties a button to its
    // choice.
    for (size_t i = 0; i < separators_.size(); ++i) {
        separators_[i] = namedOption(qs(SeparatorOptions[i].caption), QStringLiteral("Opt_%1").arg(i));
        optionRow->addWidget(separators_[i]);
        connect(separators_[i], &QRadioButton::clicked, this, &AreaCodeWindow::convert);
    }
    // setChecked does not emit clicked, so building the window starts no listing.
    separators_[kDefaultOption]->setChecked(true);

    code_ = namedLineEdit(QStringLiteral("TxtC"), QStringLiteral("例如 1601"));
    character_ = namedLineEdit(QStringLiteral("TxtD"), QStringLiteral("该区位码对应的字符"));
    character_->setReadOnly(true);
    codeProblem_ = problemLine(this);

    auto* reference = namedTextEdit(QStringLiteral("TxtE"));
    reference->setReadOnly(true);
    reference->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    reference->setTabChangesFocus(true);
    // The reference list is converted from canonical form once for display; the box is read-only,
    // so it never changes.
    reference->setPlainText(TextBinding::displayFromCanonical(AreaCodeReferenceText()));

    auto* btnMain = namedButton(QStringLiteral("回主操作框(&M)"), QStringLiteral("BtnMain"),
                                QStringLiteral("把转换结果加到主窗口的待操作字符框末尾"));

    auto* lookup = new QGridLayout;
    lookup->addWidget(namedLabel(QStringLiteral("四位区位码(数字)："), QStringLiteral("Label4"), code_), 0,
                      0);
    lookup->addWidget(code_, 0, 1);
    lookup->addWidget(namedLabel(QStringLiteral("区位码反差结果："), QStringLiteral("Label3"), character_), 1,
                      0);
    lookup->addWidget(character_, 1, 1);
    lookup->addWidget(codeProblem_, 2, 1);

    auto* left = new QVBoxLayout;
    left->addWidget(namedLabel(QStringLiteral("请在下边输入要转换的汉字："), QStringLiteral("Label1"), boxA));
    left->addWidget(boxA, 1);
    left->addWidget(namedLabel(QStringLiteral("区位码转换结果："), QStringLiteral("Label2"), boxB));
    left->addWidget(boxB, 2);
    left->addWidget(options);
    left->addLayout(lookup);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnMain);
    left->addLayout(buttons);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 3);
    layout->addWidget(reference, 2);

    // Made before the connections from TxtA and BtnMain; the option buttons cannot be clicked
    // before the constructor ends.
    panel_ = new ConversionPanel(this);
    connect(characters_, &TextBinding::changed, this, &AreaCodeWindow::convert);
    connect(code_, &QLineEdit::textChanged, this, &AreaCodeWindow::lookUpCode);
    connect(btnMain, &QPushButton::clicked, this, &AreaCodeWindow::backToMain);

    resize(760, 520);
}

bool AreaCodeWindow::isBusy() const {
    return panel_->isBusy();
}

std::string AreaCodeWindow::separatorChoice() const {
    for (size_t i = 0; i < separators_.size(); ++i) {
        // The first checked button gives the choice; the buttons in one group allow only one
        // checked at a time.
        if (separators_[i]->isChecked()) return SeparatorOptions[i].choice;
    }
    // Reached only when no button is checked.
    return SeparatorOptions[kDefaultOption].choice;
}

void AreaCodeWindow::convert() {
    // The panel either starts the listing now or holds the Convert request until the running one
    // ends.
    panel_->request(Convert, [this] { start(); });
}

void AreaCodeWindow::start() {
    // The separator is read when the listing starts, so an option clicked later is listed by its
    // own request. A failed command is reported through tellFailure and TxtB keeps its text; a
    // result with no value empties TxtB.
    panel_->run(registeredCommand("area-code-list"), characters_->sharedText(),
                {{"separator", separatorChoice()}}, [this](Outcome outcome) {
                    if (outcome.failed()) return tellFailure(this, failureText(outcome));
                    attempt([&] { listing_->setText(std::move(outcome.result).value_or(Text())); });
                });
}

void AreaCodeWindow::lookUpCode() {
    const Text code = tx(code_->text());
    // A code of only spaces counts as none typed.
    if (trimSpaces(code).empty()) {
        // No code typed: no character, and nothing wrong.
        character_->clear();
        return showProblem(codeProblem_, {});
    }
    // A code is a few characters: it is looked up at once, whatever runs.
    const Command& fromAreaCode = registeredCommand("from-area-code");
    // Runs in the window's thread, not through the panel, so a lookup never waits for a listing.
    const Outcome outcome = runCommand(fromAreaCode, commandInput(fromAreaCode, code));
    if (outcome.failed())
        return showProblem(codeProblem_, QStringLiteral("无法反查：%1").arg(failureText(outcome)));
    character_->setText(qs(outcome.result.value_or(Text())));
    // A found character clears any reason shown before.
    showProblem(codeProblem_, {});
}

void AreaCodeWindow::backToMain() {
    // The listing is read only when the request runs, so it is the one a listing in progress
    // finishes.
    panel_->request(BackToMain, [this] {
        attempt([&] { appendToMainInput(listing_->text()); });
        close();
    });
}

}  // namespace xf::ui
