/*
 * Shows the AES tool window and binds its widgets to AesCommands: the window implements the
 * AesPanel calls those commands make for their input (data text, password, key size, hex and
 * sealed modes), messages, file choices and file jobs. A button click runs the matching
 * AesCommands member unless a file job is busy. File work goes through runFileJob, which hands a
 * worker with its own cRijndael to the ConversionPanel and disables the command buttons until the
 * job finishes or is cancelled. pendingDone_ holds the commands' continuation while a job runs,
 * and whichever of finish or jobCancelled runs first takes it.
 */
#include "ui/crypto/AesWindow.hpp"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QVBoxLayout>
#include <memory>
#include <utility>
#include <vector>

#include "core/base/Failure.hpp"
#include "core/base/Numbers.hpp"
#include "ui/common/BackgroundJob.hpp"
#include "ui/common/Controls.hpp"
#include "ui/common/ConversionPanel.hpp"
#include "ui/common/FileDialog.hpp"
#include "ui/common/Messages.hpp"
#include "ui/common/QtText.hpp"
#include "ui/common/TextBinding.hpp"

namespace xf::ui {

namespace {

// One key-size entry: caption is what the list shows, bits becomes the item data that keySize()
// reads back through currentData().
struct KeySizeItem {
    const char* caption;
    int bits;
};

// cboKeySize: caption and item data.
constexpr KeySizeItem kKeySizes[] = {{"128 Bit", 128}, {"192 Bit", 192}, {"256 Bit", 256}};

// An unchecked check box owned by owner, with its object name taken as Latin-1.
QCheckBox* checkBox(QWidget* owner, const char* name, const QString& caption, const QString& tip) {
    auto* check = new QCheckBox(caption, owner);
    check->setObjectName(QString::fromLatin1(name));
    check->setToolTip(tip);
    return check;
}

// The longest text the data box takes, and what the user is told about a longer one.
constexpr std::size_t kTextBoxLimit = 65535;
constexpr TextView kTextTooLarge =
    u"Can not assign a String larger than 64k \r\n"
    u"to the Text property of a TextBox control.\r\n"
    u"If you need to support Strings longer than 64k,\r\n"
    u"you can use a RichTextBox control instead.";

// The count passes through double, which holds every whole number up to 2^53 exactly.
QString byteCount(std::uint64_t bytes) {
    return qs(numberText(static_cast<double>(bytes)));
}

}  // namespace

Text AesWindow::introduction() {
    return u"AES（高级加密标准）是目前广泛使用的分组密码：数据分组长度为128位，密钥长度可以是"
           u"128位、192位或256位，安全强度足以保护机密文档。本工具可以加密、解密这里的文字和任意"
           u"大小的文件，支持中英文混合的文本。\r\n";
}

// buildControls must run first, because it creates data_ and passwordBox_, which the next lines
// fill. The button handlers read panel_ only when clicked, so creating it afterwards is enough.
// The password comes from kPassPhraseSettingKey, or kDefaultPassPhrase when nothing is stored.
AesWindow::AesWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FrmRijndael"));
    setWindowTitle(QStringLiteral("顶级AES加密器"));
    buildControls();
    panel_ = new ConversionPanel(this);
    connect(panel_, &ConversionPanel::cancelled, this, &AesWindow::jobCancelled);
    data_->setText(introduction());
    const QSettings settings;
    passwordBox_->setText(
        settings.value(QString::fromLatin1(kPassPhraseSettingKey), qs(kDefaultPassPhrase)).toString());
    setStatus(u"");
    // The preferred size, but at least 560 by 380: a size hint of 500 by 420 gives 560 by 420.
    resize(sizeHint().expandedTo(QSize(560, 380)));
}

void AesWindow::buildControls() {
    auto* frame1 = new QGroupBox(QStringLiteral("数据区"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto* box = new QPlainTextEdit(frame1);
    box->setObjectName(QStringLiteral("Text1"));
    box->setToolTip(QStringLiteral("要加密的明文，或要解密的十六进制密文"));
    box->setTabChangesFocus(true);
    data_ = new TextBinding(box);
    auto* frameLayout = new QVBoxLayout(frame1);
    frameLayout->addWidget(box);

    passwordBox_ = new QLineEdit(this);
    passwordBox_->setObjectName(QStringLiteral("txtPassword"));
    passwordBox_->setToolTip(QStringLiteral("密钥：一段口令；十六进制模式下也可以是密钥本身的十六进制数字"));
    passwordBox_->setEchoMode(QLineEdit::Password);
    auto* chkShowKey =
        checkBox(this, "chkShowKey", QStringLiteral("显示密钥"), QStringLiteral("显示或隐藏密钥的文字"));
    // Only the echo mode changes, so password() returns the same text whether it is shown or
    // hidden.
    connect(chkShowKey, &QCheckBox::toggled, this, [this](bool shown) {
        passwordBox_->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    });

    keySizeList_ = new QComboBox(this);
    keySizeList_->setObjectName(QStringLiteral("cboKeySize"));
    keySizeList_->setToolTip(QStringLiteral("密钥的位数"));
    for (const KeySizeItem& item : kKeySizes)
        keySizeList_->addItem(QString::fromLatin1(item.caption), item.bits);
    keySizeList_->setCurrentIndex(0);

    blockSizeList_ = new QComboBox(this);
    blockSizeList_->setObjectName(QStringLiteral("cboBlockSize"));
    blockSizeList_->setToolTip(QStringLiteral("AES的数据分组固定为128位"));
    blockSizeList_->addItem(QStringLiteral("128 Bit"), 128);
    blockSizeList_->setCurrentIndex(0);
    // Disabled with a single entry, so blockSize() always reads 128.
    blockSizeList_->setEnabled(false);

    hexModeBox_ = checkBox(this, "Check1", QStringLiteral("十六进制"),
                           QStringLiteral("数据区的明文和密钥都按十六进制数字读取"));
    terminalFontBox_ =
        checkBox(this, "chkTerminal", QStringLiteral("终端字体"), QStringLiteral("数据区使用等宽字体"));
    connect(terminalFontBox_, &QCheckBox::toggled, this, &AesWindow::setTerminalFont);
    sealedFormatBox_ =
        checkBox(this, "chkSealed", QStringLiteral("安全格式(&S)"),
                 QStringLiteral("加密文件时使用安全格式：随机盐、scrypt 派生密钥、AES-256-GCM 分块认证，"
                                "口令错误或文件被改动都能发现。\n只有本程序能读取；不勾选时使用兼容的旧格式。"
                                "\n解密时自动识别两种格式。"));
    // Restored before the toggled connection exists, so loading the stored value does not write it
    // back; from then on each toggle is saved at once.
    sealedFormatBox_->setChecked(
        QSettings().value(QString::fromLatin1(kSealedFormatSettingKey), false).toBool());
    connect(sealedFormatBox_, &QCheckBox::toggled, this,
            [](bool on) { QSettings().setValue(QString::fromLatin1(kSealedFormatSettingKey), on); });

    auto* cmdEncrypt = namedButton(QStringLiteral("加密(&E)"), QStringLiteral("cmdEncrypt"),
                                   QStringLiteral("加密数据区的文字，结果以十六进制显示"), this);
    auto* cmdDecrypt = namedButton(QStringLiteral("解密(&D)"), QStringLiteral("cmdDecrypt"),
                                   QStringLiteral("解密数据区的十六进制密文"), this);
    auto* cmdFileEncrypt = namedButton(QStringLiteral("加密文件(&F)"), QStringLiteral("cmdFileEncrypt"),
                                       QStringLiteral("选择一个文件加密，另存为 .aes 文件"), this);
    auto* cmdFileDecrypt = namedButton(QStringLiteral("解密文件(&L)"), QStringLiteral("cmdFileDecrypt"),
                                       QStringLiteral("选择一个 .aes 文件解密并另存"), this);
    // commandButtons_ collects these buttons so that setCommandsEnabled can switch all four off
    // during a file job.
    const std::pair<QPushButton*, void (AesCommands::*)()> commands[] = {
        {cmdEncrypt, &AesCommands::EncryptText},
        {cmdDecrypt, &AesCommands::DecryptText},
        {cmdFileEncrypt, &AesCommands::EncryptFile},
        {cmdFileDecrypt, &AesCommands::DecryptFile},
    };
    for (const auto& [push, command] : commands) {
        // command is captured by an init-capture because a structured binding cannot be named in a
        // lambda capture before C++20; the pointer-to-member is then called on commands_ inside
        // attempt.
        connect(push, &QPushButton::clicked, this, [this, command = command] {
            // One file job at a time.
            if (panel_->isBusy()) return;
            attempt([&] { (commands_.*command)(); });
        });
        commandButtons_.push_back(push);
    }

    status_ = new QStatusBar(this);
    status_->setObjectName(QStringLiteral("Status"));
    status_->setSizeGripEnabled(false);

    auto* keyRow = new QHBoxLayout;
    keyRow->addWidget(namedLabel(QStringLiteral("密钥:"), QStringLiteral("Label1"), passwordBox_, this));
    keyRow->addWidget(passwordBox_, 1);
    keyRow->addWidget(chkShowKey);

    auto* optionRow = new QHBoxLayout;
    optionRow->addWidget(
        namedLabel(QStringLiteral("密钥长度:"), QStringLiteral("Label3"), keySizeList_, this));
    optionRow->addWidget(keySizeList_);
    optionRow->addSpacing(12);
    optionRow->addWidget(
        namedLabel(QStringLiteral("字区大小:"), QStringLiteral("Label2"), blockSizeList_, this));
    optionRow->addWidget(blockSizeList_);
    optionRow->addSpacing(12);
    optionRow->addWidget(hexModeBox_);
    optionRow->addWidget(terminalFontBox_);
    optionRow->addWidget(sealedFormatBox_);
    optionRow->addStretch();

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(cmdEncrypt);
    buttonRow->addWidget(cmdDecrypt);
    buttonRow->addStretch();
    buttonRow->addWidget(cmdFileEncrypt);
    buttonRow->addWidget(cmdFileDecrypt);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame1, 1);
    layout->addLayout(keyRow);
    layout->addLayout(optionRow);
    layout->addLayout(buttonRow);
    layout->addWidget(status_);

    // The chain follows the rows from top to bottom and leaves out the disabled block-size list.
    setTabOrder(box, passwordBox_);
    setTabOrder(passwordBox_, chkShowKey);
    setTabOrder(chkShowKey, keySizeList_);
    setTabOrder(keySizeList_, hexModeBox_);
    setTabOrder(hexModeBox_, terminalFontBox_);
    setTabOrder(terminalFontBox_, sealedFormatBox_);
    setTabOrder(sealedFormatBox_, cmdEncrypt);
    setTabOrder(cmdEncrypt, cmdDecrypt);
    setTabOrder(cmdDecrypt, cmdFileEncrypt);
    setTabOrder(cmdFileEncrypt, cmdFileDecrypt);
}

// Switching on records the family, bold flag and size in savedFont_ before the family becomes the
// system fixed font, and switching off restores those three. terminalFontBox_ starts unchecked, so
// the first toggle always switches on and savedFont_ is filled before it is read.
void AesWindow::setTerminalFont(bool on) {
    QPlainTextEdit* box = data_->edit();
    QFont font = box->font();
    if (on) {
        savedFont_ = {font.family(), font.bold(), static_cast<int>(toInt32(font.pointSizeF()))};
        font.setFamily(QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    } else {
        font.setFamily(savedFont_.family);
        font.setBold(savedFont_.bold);
        font.setPointSize(savedFont_.pointSize);
    }
    box->setFont(font);
}

// With WA_DeleteOnClose, which the registry sets, closing would also delete the window the running
// job reports back to.
void AesWindow::closeEvent(QCloseEvent* event) {
    // A running file job is cancelled through its progress dialog first.
    if (panel_->isBusy()) return event->ignore();
    QWidget::closeEvent(event);
}

Text AesWindow::data() {
    return data_->text();
}

// The limit counts Text units: 65535 are accepted, while 65536 bring up the information message
// instead.
void AesWindow::setData(Text text) {
    // ShowText: a text longer than the box holds is refused and the box keeps its text.
    if (text.size() > kTextBoxLimit) return informationMessage(Text(kTextTooLarge));
    data_->setText(std::move(text));
}

Text AesWindow::password() {
    return tx(passwordBox_->text());
}

int AesWindow::keySize() {
    return keySizeList_->currentData().toInt();
}

int AesWindow::blockSize() {
    return blockSizeList_->currentData().toInt();
}

bool AesWindow::hexMode() {
    return hexModeBox_->isChecked();
}

bool AesWindow::sealedFormat() {
    return sealedFormatBox_->isChecked();
}

void AesWindow::message(const Text& body) {
    showMessage(this, qs(body), applicationTitle());
}

void AesWindow::informationMessage(const Text& body) {
    showMessage(this, qs(body), applicationTitle(), QMessageBox::Ok, QMessageBox::Information);
}

// An empty status clears the bar, which is how the constructor starts.
void AesWindow::setStatus(TextView status) {
    status_->showMessage(qs(status));
    // Drawn now, before a long step starts.
    status_->repaint();
}

// The save dialog asks before it returns an existing file: that is the one question about
// replacing it.
Text AesWindow::chooseFile(const FileChoice& choice) {
    // An empty Text means the dialog was cancelled; suspectResultName checks for that.
    return tx(
        FileDialog(choice.save, qs(choice.title), qs(choice.filter), qs(choice.initialName), {}, {}, this));
}

Text AesWindow::suspectResultName(TextView destination) {
    // No is the default button, so only an explicit Yes reaches the save dialog. Every other path
    // returns an empty Text.
    if (showMessage(this, qs(kKeepSuspectQuestion), applicationTitle(), QMessageBox::Yes | QMessageBox::No,
                    QMessageBox::Warning, QMessageBox::No) != QMessageBox::Yes)
        return {};
    const Text name =
        chooseFile({true, u"可疑的解密结果另存为", u"*.*|*.*", proposedSuspectName(destination)});
    if (name.empty()) return {};
    // Only a new file: the suspect result never replaces anything.
    if (QFileInfo::exists(qs(name))) {
        message(suspectNameTaken(name));
        return {};
    }
    return name;
}

// The job runs on a cipher of its own, so that a cancelled job winding down on its worker shares
// nothing with the next one. Its messages wait until it is over.
void AesWindow::runFileJob(const FileJob& job, std::function<void(int)> done) {
    // The result starts at kFileRefused, so a job whose run throws reports refusal together with
    // the failure text.
    struct Outcome {
        int result = cRijndael::kFileRefused;
        std::vector<Text> messages;
    };
    // Shared by the worker and finish: the worker fills it, finish reads it once the job is over,
    // and the shared_ptr keeps it alive for whichever of the two lets go last.
    auto outcome = std::make_shared<Outcome>();
    const bool encrypting = job.direction == FileJob::Direction::Encrypt;
    const QString what = encrypting ? QStringLiteral("正在加密文件") : QStringLiteral("正在解密文件");
    const QString source = qs(job.source);
    // Captures copies only, so the worker never touches this window while it runs.
    const auto work = [job, outcome, what, source](JobControl& control) {
        cRijndael cipher;
        cipher.SetMessageSink([outcome](const Text& body) { outcome->messages.push_back(body); });
        // The sinks hold control by reference. They live on the local cipher, which is gone when
        // the lambda returns, so they never outlast the job's control. Each report moves the bar
        // and rewrites the label, as in 1048576 of 4194304 bytes.
        cipher.SetProgressSink([&control, what, source](std::uint64_t done, std::uint64_t total) {
            control.setProgress(done, total);
            control.setLabel(QStringLiteral("%1：%2\n已处理 %3 / %4 字节")
                                 .arg(what, source, byteCount(done), byteCount(total)));
        });
        cipher.SetCancelCheck([&control] { return control.cancelled(); });
        try {
            // A Failure keeps its own description, and any other standard exception is reported as
            // lack of memory.
            outcome->result = job.run(cipher);
        } catch (const Failure& failure) {
            outcome->messages.push_back(fromUtf8(failure.description));
        } catch (const std::exception&) {
            outcome->messages.push_back(u"处理文件时内存不足，操作已取消。");
        }
    };
    // This is stored before start, because a refused start below hands the result to it straight
    // away.
    pendingDone_ = std::move(done);
    // Re-enables the buttons, shows the collected messages in order, then passes the result on.
    // std::exchange empties pendingDone_, so after jobCancelled has delivered kFileCancelled there
    // is nothing left here to call.
    const auto finish = [this, outcome] {
        jobEnded();
        for (const Text& body : outcome->messages) message(body);
        if (auto then = std::exchange(pendingDone_, {})) then(outcome->result);
    };
    // Every way out (finish, jobCancelled or a refused start) turns the buttons back on.
    setCommandsEnabled(false);
    if (!panel_->start(what + QStringLiteral("：") + source, work, finish)) {
        setCommandsEnabled(true);
        if (auto then = std::exchange(pendingDone_, {})) then(cRijndael::kFileRefused);
    }
}

// 取消: the window is free at once; the abandoned job removes what it had begun to write.
void AesWindow::jobCancelled() {
    // Delivers kFileCancelled without waiting for the worker to wind down.
    jobEnded();
    if (auto then = std::exchange(pendingDone_, {})) then(cRijndael::kFileCancelled);
}

void AesWindow::jobEnded() {
    setCommandsEnabled(true);
}

void AesWindow::setCommandsEnabled(bool enabled) {
    for (QPushButton* push : commandButtons_) push->setEnabled(enabled);
}

}  // namespace xf::ui
