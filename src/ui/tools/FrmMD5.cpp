/*
 * Builds the digest window. For text, a change in TxtA, the algorithm or the encoding calls
 * hashText. That requests HashText, whose startHashingText runs the registry's hash command and
 * passes the digest to showDigest. showDigest fills TxtB, and fills TxtC only for MD5. For a file,
 * hashFile asks for a path, and startHashingFile digests it on the panel's job with progress and
 * cancel. It then names the file in LblSource and uses the same showDigest. applyCase and
 * backToMain are requests too, so they act on the finished digests.
 */
#include "ui/tools/FrmMD5.hpp"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <memory>
#include <optional>

#include "core/base/Failure.hpp"
#include "core/codec/Digests.hpp"
#include "core/codec/ToolText.hpp"
#include "ui/common/BackgroundJob.hpp"
#include "ui/common/Controls.hpp"
#include "ui/common/ConversionPanel.hpp"
#include "ui/common/FileDialog.hpp"
#include "ui/common/MainInput.hpp"
#include "ui/common/Messages.hpp"
#include "ui/common/QtText.hpp"
#include "ui/common/TextBinding.hpp"
#include "ui/tools/EncodingWindows.hpp"

namespace xf::ui {

FrmMD5::FrmMD5(QWidget* parent) : QWidget(parent, Qt::Window) {
    using namespace encoding;

    auto* boxA = textBox(this, QStringLiteral("TxtA"),
                         QStringLiteral("输入要计算MD5的字符，汉字按所选字节编码（默认GBK）计算"), 4);
    text_ = new TextBinding(boxA);
    // The digests are results: they can be selected and copied, not edited.
    digest_ = lineBox(this, QStringLiteral("TxtB"), QStringLiteral("32位MD5值"));
    shortMd5_ = lineBox(this, QStringLiteral("TxtC"), QStringLiteral("16位MD5值（32位值的第9到24位）"));
    digest_->setReadOnly(true);
    shortMd5_->setReadOnly(true);
    // The box is made as wide as 34 'D' characters, so a 32-digit MD5 digest fits with room to
    // spare.
    digest_->setMinimumWidth(QFontMetrics(digest_->font()).horizontalAdvance(QString(34, QLatin1Char('D'))));

    letterCase_[0] =
        namedOption(QStringLiteral("大写"), QStringLiteral("Opt_0"), QStringLiteral("MD5值用大写字母"), this);
    letterCase_[1] =
        namedOption(QStringLiteral("小写"), QStringLiteral("Opt_1"), QStringLiteral("MD5值用小写字母"), this);
    letterCase_[0]->setChecked(true);

    auto* btnMain = namedButton(QStringLiteral("回主操作框(&M)"), QStringLiteral("BtnMain"),
                                QStringLiteral("用原文和两个MD5值替换主操作框的内容，并关闭本窗口"), this);
    auto* btnClear = namedButton(QStringLiteral("清空文本(&D)"), QStringLiteral("BtnClear"),
                                 QStringLiteral("清空要加密的字符"), this);

    auto* btnFile =
        namedButton(QStringLiteral("文件(&F)…"), QStringLiteral("BtnFile"),
                    QStringLiteral("选择一个文件，按所选算法计算文件本身字节的摘要（任意大小）"), this);
    panel_ = new ConversionPanel(this);

    algorithm_ = new QComboBox(this);
    algorithm_->setObjectName(QStringLiteral("CboAlgorithm"));
    algorithm_->setToolTip(QStringLiteral("摘要算法；16位值只有MD5才有"));
    // Each item stores its DigestAlgorithm as int data, and chosenAlgorithm casts it back, so the
    // item order can differ from the enum order.
    for (const auto& info : digestAlgorithms())
        algorithm_->addItem(qs(info.label), static_cast<int>(info.algorithm));
    encoding_ = encodingList(this, QStringLiteral("字符按哪种编码写成字节再计算（默认GBK）"));
    problem_ = problemLine(this);
    auto* choices = new QHBoxLayout;
    choices->addWidget(
        namedLabel(QStringLiteral("算法(&A)："), QStringLiteral("LblAlgorithm"), algorithm_, this));
    choices->addWidget(algorithm_);
    choices->addWidget(
        namedLabel(QStringLiteral("字节编码(&C)："), QStringLiteral("LblEncoding"), encoding_, this));
    choices->addWidget(encoding_);
    choices->addStretch();
    choices->addWidget(btnFile);
    // LblSource starts empty and hidden. It is shown only for a file digest, and the next text
    // digest hides it again.
    source_ = namedLabel({}, QStringLiteral("LblSource"), nullptr, this);
    source_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    source_->hide();

    auto* digests = new QGridLayout;
    digests->addWidget(namedLabel(QStringLiteral("32位加密："), QStringLiteral("Label2_0"), nullptr, this), 0,
                       0);
    digests->addWidget(digest_, 0, 1);
    digests->addWidget(namedLabel(QStringLiteral("16位加密："), QStringLiteral("Label2_1"), nullptr, this), 1,
                       0);
    digests->addWidget(shortMd5_, 1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(letterCase_[0]);
    buttons->addWidget(letterCase_[1]);
    buttons->addStretch();
    buttons->addWidget(btnClear);
    buttons->addWidget(btnMain);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        namedLabel(QStringLiteral("请在下边输入要加密的字符："), QStringLiteral("Label1"), nullptr, this));
    layout->addWidget(boxA, 1);
    layout->addLayout(choices);
    layout->addWidget(problem_);
    layout->addWidget(source_);
    layout->addLayout(digests);
    layout->addLayout(buttons);

    setTabOrder(boxA, algorithm_);
    setTabOrder(algorithm_, encoding_);
    setTabOrder(encoding_, btnFile);
    setTabOrder(btnFile, digest_);
    setTabOrder(digest_, shortMd5_);
    setTabOrder(shortMd5_, letterCase_[0]);
    setTabOrder(letterCase_[0], letterCase_[1]);
    setTabOrder(letterCase_[1], btnClear);
    setTabOrder(btnClear, btnMain);

    connect(text_, &TextBinding::changed, this, &FrmMD5::hashText);
    for (QRadioButton* choice : letterCase_)
        connect(choice, &QRadioButton::clicked, this, &FrmMD5::applyCase);
    connect(btnClear, &QPushButton::clicked, this, [this] { text_->setText({}); });
    connect(btnMain, &QPushButton::clicked, this, &FrmMD5::backToMain);
    connect(btnFile, &QPushButton::clicked, this, &FrmMD5::hashFile);
    // The algorithm and encoding lists rehash the text and not a file, so changing either after a
    // file digest replaces it with the text's digest.
    connect(algorithm_, &QComboBox::currentIndexChanged, this, &FrmMD5::hashText);
    connect(encoding_, &QComboBox::currentIndexChanged, this, &FrmMD5::hashText);

    // Runs through the panel like any change, so the boxes start with the digest of an empty text.
    hashText();  // the digests of the empty text
    setUpWindow(this, QStringLiteral("FrmMD5"), QStringLiteral("Md5加密"), QSize(400, 320));
}

bool FrmMD5::isBusy() const {
    return panel_->isBusy();
}

DigestAlgorithm FrmMD5::chosenAlgorithm() const {
    return static_cast<DigestAlgorithm>(algorithm_->currentData().toInt());
}

void FrmMD5::hashText() {
    panel_->request(HashText, [this] { startHashingText(); });
}

void FrmMD5::startHashingText() {
    // A change always writes upper-case digits, whichever case is chosen.
    panel_->run(
        registeredCommand("hash"), text_->sharedText(),
        {{"algorithm", std::string(digestInfo(chosenAlgorithm()).name)},
         {"encoding", encoding::encodingChoice(encoding_)}},
        [this](Outcome outcome) {
            // The problem line is set from the outcome before the failure check. On failure, the
            // boxes and LblSource keep what they showed.
            showProblem(problem_, failureText(outcome));
            if (outcome.failed()) return;
            source_->hide();
            // A success without a result shows an empty digest.
            showDigest(qs(outcome.result.value_or(Text())));
        },
        QStringLiteral("正在计算大段文本的摘要，请稍候……"));
}

void FrmMD5::showDigest(const QString& digest) {
    // For any algorithm other than MD5, TxtC is disabled and emptied, since only MD5 has the
    // 16-digit form.
    const bool md5 = chosenAlgorithm() == DigestAlgorithm::Md5;
    digest_->setText(digest);
    shortMd5_->setEnabled(md5);
    // The 16-digit form is md5-16's rule on the digest just made, rather than a second digest.
    attempt([&] { shortMd5_->setText(md5 ? qs(md5ShortForm(tx(digest))) : QString()); });
}

void FrmMD5::hashFile() {
    const QString path = FileDialog(false, QStringLiteral("选择要计算摘要的文件"),
                                    QStringLiteral("所有文件|*"), {}, {}, {}, this);
    // An empty path, from a cancelled dialog, requests nothing.
    if (path.isEmpty()) return;
    panel_->request(HashFile, [this, path] { startHashingFile(path); });
}

void FrmMD5::startHashingFile(const QString& path) {
    // The algorithm is taken when the job starts and copied into both lambdas, so the label and
    // the digest agree even if the list changes during the job.
    const DigestAlgorithm algorithm = chosenAlgorithm();
    const QString name = QFileInfo(path).fileName();
    // The result is shared between the job, which runs away from the window's thread, and the
    // finish step. The shared_ptr keeps it alive for both, and it stays empty if the hashing gives
    // no value.
    auto digest = std::make_shared<std::optional<Text>>();
    panel_->start(
        QStringLiteral("正在计算文件“%1”的摘要……").arg(name),
        [digest, algorithm, file = QFile::encodeName(path).toStdString()](JobControl& control) {
            *digest = xf::hashFile(file, algorithm, [&control](uint64_t done, uint64_t total) {
                // Each progress report updates the dialog. Returning false once 取消 has been
                // pressed tells the hashing to stop.
                control.setProgress(done, total);
                return !control.cancelled();
            });
        },
        [this, digest, path, algorithm] {
            // With no digest, the finish step changes nothing, so the boxes, the problem line and
            // LblSource keep what they showed.
            if (!*digest) return;
            showProblem(problem_, {});
            source_->setText(
                QStringLiteral("下面是文件“%1”的 %2 摘要：").arg(path, qs(digestInfo(algorithm).label)));
            source_->show();
            showDigest(qs(**digest));
        });
}

void FrmMD5::applyCase() {
    panel_->request(ApplyCase, [this] {
        // The case is read when the request runs, so a click made during a job is applied to the
        // digest that job produced.
        const bool upper = letterCase_[0]->isChecked();
        // The shown digests are rewritten in the chosen case and not hashed again. New digests
        // always arrive in upper case, so only a click lowers them.
        attempt([&] { digest_->setText(qs(digestInCase(tx(digest_->text()), upper))); });
        attempt([&] { shortMd5_->setText(qs(digestInCase(tx(shortMd5_->text()), upper))); });
    });
}

void FrmMD5::backToMain() {
    panel_->request(BackToMain, [this] {
        attempt([&] {
            // The text and the two digests as shown, in their current case, form the replacement
            // for the main input.
            replaceMainInput(md5HandBack(text_->text(), tx(digest_->text()), tx(shortMd5_->text())));
        });
        close();
    });
}

}  // namespace xf::ui
