#include "ui/tools/FrmEscape.hpp"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/Failure.hpp"
#include "core/codec/Escapes.hpp"
#include "ui/common/BackgroundJob.hpp"
#include "ui/common/Controls.hpp"
#include "ui/common/Messages.hpp"
#include "ui/common/TextBinding.hpp"
#include "ui/tools/EncodingWindows.hpp"

namespace xf::ui {

namespace {

struct EscapeButton {
    const char16_t* caption;
    const char* name;
    const char16_t* tip;
    Text (*rule)(TextView);
};

// clang-format off
constexpr EscapeButton kButtons[] = {
    {u"HTML解码(&H)", "BtnHtmlDecode", u"把 &lt; &nbsp; &#20013; &#x4E2D; 等字符引用换回字符，不认识的保持原样", HtmlDecode},
    {u"JS转义(&J)",   "BtnJsEscape",   u"把非 ASCII 和控制字符写成 \\uXXXX，引号、反斜杠、换行写成 \\\" \\\\ \\n",  JsEscape},
    {u"JS还原(&U)",   "BtnJsUnescape", u"把 \\uXXXX、\\u{…}、\\xHH 和 \\n 等转义换回字符",                            JsUnescape},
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
    txtA_ = new TextBinding(boxA);
    txtB_ = new TextBinding(boxB);
    problem_ = problemLine(this);

    auto* buttons = new QHBoxLayout;
    QWidget* previous = boxB;
    for (const auto& entry : kButtons) {
        auto* button = namedButton(QString::fromUtf16(entry.caption), QString::fromLatin1(entry.name),
                                   QString::fromUtf16(entry.tip), this);
        buttons->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, rule = entry.rule] { convert(rule); });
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

    job_ = new BackgroundJob(this);
    pending_ = new PendingActions(*job_);
    setUpWindow(this, QStringLiteral("FrmEscape"), QStringLiteral("转义"), QSize(520, 420));
}

FrmEscape::~FrmEscape() {
    job_->cancel();  // a conversion still running is dropped before the window goes
}

bool FrmEscape::isBusy() const {
    return job_->busy();
}

void FrmEscape::convert(Text (*rule)(TextView)) {
    pending_->request(Convert, [this, rule] { start(rule); });
}

void FrmEscape::start(Text (*rule)(TextView)) {
    std::shared_ptr<const Text> source = txtA_->sharedText();  // kept by the job, not copied
    const size_t size = source->size();
    convertText(*job_, size, [source = std::move(source), rule] { return rule(*source); },
                [this](Text result, const QString& problem) {
                    if (problem.isEmpty()) attempt([&] { txtB_->setText(std::move(result)); });
                    encoding::showProblem(
                        problem_, problem.isEmpty() ? problem : QStringLiteral("无法转换：%1").arg(problem));
                });
}

}  // namespace xf::ui
