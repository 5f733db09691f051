/*
 * Lets the user paste text or open a file, then shows the encoding and script it appears to use,
 * the forms it can be read as, and a repaired version of garbled text. Opening a file guesses the
 * encoding from the raw bytes, decodes them and puts the text in the box. Each change to the box
 * runs analyse, which rebuilds the readings and the repair from the start of the text. A chosen
 * reading goes to the host's TxtA box; readings_ keeps the list's entries in row order so
 * applyReading can index it by row.
 */
#include "ui/detect/DetectWindow.hpp"

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/Failure.hpp"
#include "core/codec/TextFiles.hpp"
#include "core/detect/EncodingDetector.hpp"
#include "core/detect/Repair.hpp"
#include "core/detect/Script.hpp"
#include "ui/common/Controls.hpp"
#include "ui/common/FileDialog.hpp"
#include "ui/common/Messages.hpp"
#include "ui/common/QtText.hpp"
#include "ui/common/TextBinding.hpp"

namespace xf::ui {

namespace {

// The readings and the repair look at the start of a long text: enough to tell its form, and the
// window stays quick while the user types.
constexpr std::size_t kAnalysedUnits = 4096;
constexpr int kPreviewUnits = 60;

// Users can select and copy these facts, and long reasons wrap instead of widening the window.
QLabel* infoLabel(const QString& name, const QString& accessibleName, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAccessibleName(accessibleName);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setWordWrap(true);
    return label;
}

// The text is cut before line breaks are replaced, so the limit counts units of the result rather
// than shown characters. A 100-unit result shows its first 60 units and an ellipsis, and one of 60
// units or fewer shows no ellipsis.
QString preview(TextView text) {
    QString shown = qs(text.substr(0, kPreviewUnits));
    shown.replace(QStringLiteral("\r\n"), QStringLiteral(" ↵ "));
    return text.size() > kPreviewUnits ? shown + QStringLiteral("…") : shown;
}

}  // namespace

// host_ may be null: the apply button then stays disabled and applyReading does nothing.
DetectWindow::DetectWindow(Host* host, QWidget* parent) : QWidget(parent, Qt::Window), host_(host) {
    setObjectName(QStringLiteral("DetectWindow"));
    setWindowTitle(QStringLiteral("识别与修复"));

    auto* open =
        namedButton(QStringLiteral("打开文件(&O)…"), QStringLiteral("OpenFile"),
                    QStringLiteral("读入一个文件，识别它的编码（UTF-8、GBK、Big5、UTF-16…）和文字"), this);
    textBox_ = new QPlainTextEdit(this);
    textBox_->setObjectName(QStringLiteral("TxtText"));
    textBox_->setAccessibleName(QStringLiteral("要识别的文字"));
    textBox_->setToolTip(QStringLiteral("粘贴要识别的文字，或打开一个文件"));
    text_ = new TextBinding(textBox_);
    encoding_ = infoLabel(QStringLiteral("LabEncoding"), QStringLiteral("编码"), this);
    script_ = infoLabel(QStringLiteral("LabScript"), QStringLiteral("文字"), this);
    reason_ = infoLabel(QStringLiteral("LabReason"), QStringLiteral("理由"), this);
    encoding_->setText(QStringLiteral("（粘贴的文字没有编码；打开文件时在这里显示识别出的编码）"));

    readingList_ = new QListWidget(this);
    readingList_->setObjectName(QStringLiteral("LstReadings"));
    readingList_->setAccessibleName(QStringLiteral("可能的读法"));
    readingList_->setToolTip(
        QStringLiteral("这段文字可能的形式和读出的内容；双击或点“用到输入框”放进主窗口的输入框"));
    apply_ = namedButton(QStringLiteral("用到输入框(&Y)"), QStringLiteral("ApplyReading"),
                         QStringLiteral("把选中的读法的结果放进主窗口的输入框"), this);
    apply_->setEnabled(false);
    repaired_ = new QPlainTextEdit(this);
    repaired_->setObjectName(QStringLiteral("TxtRepaired"));
    repaired_->setReadOnly(true);
    repaired_->setAccessibleName(QStringLiteral("修复乱码后的文字"));
    repaired_->setToolTip(QStringLiteral("把乱码还原后的文字（没有乱码时与原文相同）"));
    repair_ = infoLabel(QStringLiteral("LabRepair"), QStringLiteral("乱码修复的说明"), this);

    auto* facts = new QGridLayout;
    facts->addWidget(namedLabel(QStringLiteral("编码："), QStringLiteral("LblEncoding"), nullptr, this), 0,
                     0);
    facts->addWidget(encoding_, 0, 1);
    facts->addWidget(namedLabel(QStringLiteral("文字："), QStringLiteral("LblScript"), nullptr, this), 1, 0);
    facts->addWidget(script_, 1, 1);
    facts->addWidget(namedLabel(QStringLiteral("理由："), QStringLiteral("LblReason"), nullptr, this), 2, 0);
    facts->addWidget(reason_, 2, 1);
    facts->setColumnStretch(1, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(namedLabel(QStringLiteral("文字(&T)："), QStringLiteral("LblText"), textBox_, this));
    top->addStretch(1);
    top->addWidget(open);
    auto* applyRow = new QHBoxLayout;
    applyRow->addStretch(1);
    applyRow->addWidget(apply_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(textBox_, 2);
    layout->addLayout(facts);
    layout->addWidget(
        namedLabel(QStringLiteral("可能的读法(&D)："), QStringLiteral("LblReadings"), readingList_, this));
    layout->addWidget(readingList_, 2);
    layout->addLayout(applyRow);
    layout->addWidget(
        namedLabel(QStringLiteral("修复乱码(&R)："), QStringLiteral("LblRepaired"), repaired_, this));
    layout->addWidget(repaired_, 1);
    layout->addWidget(repair_);

    connect(open, &QPushButton::clicked, this, &DetectWindow::chooseFile);
    connect(text_, &TextBinding::changed, this, &DetectWindow::analyse);
    connect(apply_, &QPushButton::clicked, this, &DetectWindow::applyReading);
    connect(readingList_, &QListWidget::itemActivated, this, &DetectWindow::applyReading);
    connect(readingList_, &QListWidget::currentRowChanged, this,
            [this](int row) { apply_->setEnabled(host_ && row >= 0); });
    // Run once here so the script, readings and repair fields are filled for the empty box.
    analyse();
    setMinimumSize(minimumSizeHint());
    resize(QSize(640, 620).expandedTo(minimumSizeHint()));
}

void DetectWindow::chooseFile() {
    const QString path =
        FileDialog(false, QStringLiteral("打开要识别的文件"),
                   QStringLiteral("文本文件(*.txt)|*.txt|所有文件(*.*)|*.*"), {}, {}, {}, this);
    if (!path.isEmpty()) openFile(path);
}

// Returns false when the file will not open or its bytes do not decode as the guessed encoding. In
// the second case the labels still show the guess and the failure, and the text box keeps its old
// text.
bool DetectWindow::openFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        showMessage(this, QStringLiteral("无法读入文件“%1”。").arg(QFileInfo(path).absoluteFilePath()),
                    windowTitle(), QMessageBox::Ok, QMessageBox::Warning);
        return false;
    }
    const QByteArray bytes = file.readAll();
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // The guess is made from the bytes alone; its label and confidence percentage are shown
    // whether or not decoding then succeeds.
    const EncodingGuess guess = detectEncoding(view);
    Text text;
    const QString problem = problemOf([&] { text = readTextFile(view, guess.encoding); });
    encoding_->setText(QStringLiteral("%1（把握 %2%）").arg(qs(guess.label)).arg(guess.confidence));
    reason_->setText(qs(guess.reason));
    if (!problem.isEmpty()) {
        reason_->setText(qs(guess.reason) +
                         QStringLiteral("；按 %1 读不通：%2").arg(qs(guess.label), problem));
        return false;
    }
    text_->setText(std::move(text));
    return true;
}

void DetectWindow::analyse() {
    // Only the start is analysed: a paste of 10000 units is classified, read and repaired from its
    // first 4096.
    const TextView text = TextView(text_->text()).substr(0, kAnalysedUnits);
    script_->setText(qs(scriptName(scriptOf(text))));
    // A non-empty text keeps the reason left from the last opened file.
    if (text_->text().empty()) reason_->clear();
    // Cleared first so that a failing readForms leaves an empty list rather than the previous
    // readings.
    readings_.clear();
    attempt([&] { readings_ = readForms(text); });
    readingList_->clear();
    for (const FormReading& reading : readings_) {
        auto* item = new QListWidgetItem(
            QStringLiteral("%1：%2").arg(qs(reading.description), preview(reading.result)), readingList_);
        item->setToolTip(QStringLiteral("步骤：%1").arg(QString::fromStdString(reading.recipe)));
    }
    // Rebuilding the list drops the selection, so the button stays off until a row is chosen
    // again.
    apply_->setEnabled(false);
    // The repair runs in an attempt of its own, so a failure here leaves the reading list already
    // built.
    attempt([&] {
        const Repaired repaired = repairGarbled(text);
        repaired_->setPlainText(qs(repaired.text));
        QString summary = qs(repairSummary(repaired));
        if (repaired.changed())
            summary += QStringLiteral("（步骤：%1）").arg(QString::fromStdString(repairRecipe(repaired)));
        repair_->setText(summary);
    });
}

void DetectWindow::applyReading() {
    const int row = readingList_->currentRow();
    // The bounds check keeps a row that no longer matches readings_ from indexing past its end.
    if (!host_ || row < 0 || row >= static_cast<int>(readings_.size())) return;
    host_->setText(Box::TxtA, readings_[static_cast<std::size_t>(row)].result);
}

}  // namespace xf::ui
