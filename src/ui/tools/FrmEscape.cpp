/*
 * Builds the escape window, which has two text boxes, one button for each row of kButtons, a
 * problem line and a close button. A button's click passes the registry command of its row to
 * convert. That asks the panel to run the command on TxtA's text, either at once or after the
 * running conversion. The outcome is written into TxtB, or into the problem line on failure. Tab
 * moves through the two boxes, then the buttons in table order, then the close button.
 */
#include "ui/tools/FrmEscape.hpp"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/common/Controls.hpp"
#include "ui/common/ConversionPanel.hpp"
#include "ui/common/Messages.hpp"
#include "ui/common/TextBinding.hpp"
#include "ui/tools/EncodingWindows.hpp"

namespace xf::ui {

namespace {

// One row per conversion button: the caption with its & mnemonic, the object name, the tooltip and
// the registry command its click runs.
struct EscapeButton {
    const char16_t* caption;
    const char* name;
    const char16_t* tip;
    std::string_view command;
};

// clang-format off
constexpr EscapeButton kButtons[] = {
    {u"HTML解码(&H)", "BtnHtmlDecode", u"把 &lt; &nbsp; &#20013; &#x4E2D; 等字符引用换回字符，不认识的保持原样", "html-decode"},
    {u"JS转义(&J)",   "BtnJsEscape",   u"把非 ASCII 和控制字符写成 \\uXXXX，引号、反斜杠、换行写成 \\\" \\\\ \\n",  "js-escape"},
    {u"JS还原(&U)",   "BtnJsUnescape", u"把 \\uXXXX、\\u{…}、\\xHH 和 \\n 等转义换回字符",                            "js-unescape"},
};
// clang-format on

}  // namespace

FrmEscape::FrmEscape(QWidget* parent) : QWidget(parent, Qt::Window) {
    using namespace encoding;

    auto* boxA = textBox(this, QStringLiteral("TxtA"), QStringLiteral("要解码或转义的文字"), 6);
    auto* boxB = textBox(this, QStringLiteral("TxtB"), QStringLiteral("转换结果"), 6);
    boxB->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    boxA->setTabChangesFocus(true);
    boxB->setTabChangesFocus(true);
    source_ = new TextBinding(boxA);
    result_ = new TextBinding(boxB);
    problem_ = problemLine(this);

    auto* buttons = new QHBoxLayout;
    QWidget* previous = boxB;
    // Adding a row to kButtons adds a button, a tab stop and a click connection with no other
    // change.
    for (const auto& entry : kButtons) {
        auto* button = namedButton(QString::fromUtf16(entry.caption), QString::fromLatin1(entry.name),
                                   QString::fromUtf16(entry.tip), this);
        buttons->addWidget(button);
        // The captured string_view points into the constexpr table's literals, so it stays valid
        // for as long as the window can be clicked.
        connect(button, &QPushButton::clicked, this, [this, command = entry.command] { convert(command); });
        // Chaining each button after the previous one keeps the tab order the same as the table
        // order, starting after TxtB.
        setTabOrder(previous, button);
        previous = button;
    }
    buttons->addStretch();
    auto* close = namedButton(QStringLiteral("退出(&Q)"), QStringLiteral("BtnClose"),
                              QStringLiteral("关闭本窗口"), this);
    buttons->addWidget(close);
    setTabOrder(previous, close);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(namedLabel(QStringLiteral("原文(&S)："), QStringLiteral("Label1"), boxA, this));
    layout->addWidget(boxA, 1);
    layout->addWidget(namedLabel(QStringLiteral("结果(&R)："), QStringLiteral("Label2"), boxB, this));
    layout->addWidget(boxB, 1);
    layout->addWidget(problem_);
    layout->addLayout(buttons);
    setTabOrder(boxA, boxB);

    panel_ = new ConversionPanel(this);
    setUpWindow(this, QStringLiteral("FrmEscape"), QStringLiteral("转义"), QSize(520, 420));
}

bool FrmEscape::isBusy() const {
    return panel_->isBusy();
}

void FrmEscape::convert(std::string_view command) {
    // Every button shares the single action Convert, so the buttons compete for one waiting slot
    // on the panel rather than queuing one request each.
    panel_->request(Convert, [this, command] {
        // The source text is taken when the job starts, not when the button was clicked, and these
        // commands get no options.
        panel_->run(registeredCommand(command), source_->sharedText(), {}, [this](Outcome outcome) {
            showOutcome(std::move(outcome), result_, problem_, QStringLiteral("无法转换："));
        });
    });
}

}  // namespace xf::ui
