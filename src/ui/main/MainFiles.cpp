/*
 * Builds and runs the main window's file row and byte-encoding list. The constructor makes the
 * widgets, wires the buttons and the Ctrl+O and Ctrl+S shortcuts, and filters drag events on the
 * viewports of both edit boxes. Opening goes openFile, then loadFile (at once, or in the
 * background job for files over 4 MiB), then showLoaded, which fills the input box and records
 * opened_. reread and saveResult read opened_ later, so saving with "自动检测" follows the encoding
 * and byte-order mark of the last successful open. Saving encodes first, then asks about a changed
 * encoding, then asks for a path, and only then writes.
 */
#include "ui/main/MainFiles.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QUrl>
#include <memory>

#include "core/base/FileWriter.hpp"
#include "core/codec/Encodings.hpp"
#include "core/codec/TextFiles.hpp"
#include "core/detect/EncodingDetector.hpp"
#include "ui/common/BackgroundJob.hpp"
#include "ui/common/Controls.hpp"
#include "ui/common/FileDialog.hpp"
#include "ui/common/Messages.hpp"
#include "ui/common/QtText.hpp"
#include "ui/common/TextBinding.hpp"

namespace xf::ui {

namespace {

// QSettings key of the byte-encoding label: written on every change of the list, read once in the
// constructor.
constexpr char kByteEncodingKey[] = "ByteEncoding";
// Item data of the "自动检测" entry; every other entry carries an Encoding cast to int, and the code
// tells detection from a chosen encoding only by comparing with this value.
constexpr int kDetect = -1;
// Files up to this size are read at once; bigger ones through the background job.
constexpr qint64 kReadInWindowBytes = qint64{4} << 20;
// The one filter handed to FileDialog for both opening and saving.
const QString kTextFilter = QStringLiteral("文本文件(*.txt)|*.txt|所有文件(*.*)|*.*");

QComboBox* namedList(const QString& name, const QString& tip, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setToolTip(tip);
    return list;
}

// Why a file cannot be read, in words a user understands; empty when it can.
QString unreadableReason(const QFileInfo& file) {
    if (!file.exists()) return QStringLiteral("文件不存在。");
    if (file.isDir()) return QStringLiteral("这是一个文件夹，不是文件。");
    if (!file.isReadable()) return QStringLiteral("没有读取这个文件的权限。");
    return {};
}

// The first local file among the dragged URLs, or empty text.
QString droppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls()) return {};
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) return url.toLocalFile();
    }
    return {};
}

}  // namespace

MainFiles::MainFiles(QWidget* window, TextBinding* input, TextBinding* result)
    : QObject(window), window_(window), input_(input), result_(result) {
    byteEncoding_ = namedList(
        QStringLiteral("CboByteEncoding"),
        QStringLiteral("字->十六进制、十六进制->字、MD5编码和百度URL编码/解码按哪种编码处理字节"), window);
    for (const auto& info : byteEncodings()) byteEncoding_->addItem(qs(info.label));
    // A remembered label that is no longer among the items gives findText -1, and the list keeps
    // its first item.
    const QString remembered = QSettings().value(QString::fromLatin1(kByteEncodingKey)).toString();
    if (const int index = byteEncoding_->findText(remembered); index >= 0)
        byteEncoding_->setCurrentIndex(index);
    // Connected only after the restore, so setting the remembered index does not write the same
    // value back.
    connect(byteEncoding_, &QComboBox::currentTextChanged, this,
            [](const QString& label) { QSettings().setValue(QString::fromLatin1(kByteEncodingKey), label); });

    job_ = new BackgroundJob(window);
    row_ = new QWidget(window);
    row_->setObjectName(QStringLiteral("FileRow"));
    auto* open =
        namedButton(QStringLiteral("打开文件(&O)"), QStringLiteral("BtnOpenFile"),
                    QStringLiteral("把文本文件读入输入框（Ctrl+O；也可以把文件拖到输入框或结果框）"), row_);
    auto* save = namedButton(QStringLiteral("保存结果(&J)"), QStringLiteral("BtnSaveResult"),
                             QStringLiteral("把结果框的内容保存成文本文件（Ctrl+S）"), row_);
    fileEncoding_ = namedList(
        QStringLiteral("CboFileEncoding"),
        QStringLiteral("打开时按哪种编码读（自动检测：BOM，否则按用字识别 UTF-8、GBK、Big5、UTF-16 等）；"
                       "保存时按哪种编码写（自动检测时用打开文件的编码，没有打开文件时用UTF-8）"),
        row_);
    // Added first, so a new row starts on detection.
    fileEncoding_->addItem(QStringLiteral("自动检测"), kDetect);
    for (const auto& info : byteEncodings())
        fileEncoding_->addItem(qs(info.label), static_cast<int>(info.encoding));
    bom_ = new QCheckBox(QStringLiteral("BOM"), row_);
    bom_->setObjectName(QStringLiteral("ChkBom"));
    bom_->setToolTip(QStringLiteral("保存时在文件开头写入字节顺序标记（UTF-8、UTF-16、GB18030）"));
    lineBreak_ = namedList(QStringLiteral("CboLineBreak"), QStringLiteral("保存时的换行符"), row_);
    lineBreak_->addItem(QStringLiteral("LF 换行"), static_cast<int>(LineBreak::Lf));
    lineBreak_->addItem(QStringLiteral("CR LF 换行"), static_cast<int>(LineBreak::CrLf));
    reread_ = namedButton(QStringLiteral("重读"), QStringLiteral("BtnReread"),
                          QStringLiteral("按“文件编码”中选的编码重新读入刚打开的文件（识别错了时用）"), row_);
    // Stays disabled until showLoaded has recorded a file to read again.
    reread_->setEnabled(false);
    fileStatus_ = new QLabel(row_);
    fileStatus_->setObjectName(QStringLiteral("LabFileStatus"));
    fileStatus_->setAccessibleName(QStringLiteral("打开文件的编码"));

    auto* layout = new QHBoxLayout(row_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(open);
    layout->addWidget(save);
    layout->addWidget(
        namedLabel(QStringLiteral("文件编码(&X)："), QStringLiteral("LblFileEncoding"), fileEncoding_, row_));
    layout->addWidget(fileEncoding_);
    layout->addWidget(reread_);
    layout->addWidget(fileStatus_);
    layout->addWidget(bom_);
    layout->addWidget(lineBreak_);

    connect(open, &QPushButton::clicked, this, &MainFiles::chooseAndOpen);
    connect(save, &QPushButton::clicked, this, &MainFiles::saveResult);
    connect(reread_, &QPushButton::clicked, this, &MainFiles::reread);
    // QShortcut defaults to the window context, so Ctrl+O and Ctrl+S work whichever child of the
    // window has focus.
    connect(new QShortcut(QKeySequence::Open, window), &QShortcut::activated, this,
            &MainFiles::chooseAndOpen);
    connect(new QShortcut(QKeySequence::Save, window), &QShortcut::activated, this, &MainFiles::saveResult);
    // The filter sits on the viewport, where the edit boxes get their drag events, so a dropped
    // file is opened before the editor could insert its path as text.
    for (TextBinding* binding : {input_, result_}) {
        binding->edit()->viewport()->installEventFilter(this);
        binding->edit()->setAcceptDrops(true);
    }
}

void MainFiles::tell(const QString& body) {
    showMessage(window_, body, applicationTitle(), QMessageBox::Ok, QMessageBox::Warning);
}

bool MainFiles::openFile(const QString& path) {
    const QFileInfo info(path);
    // The checks come first so the message names a specific reason; a file that changes after them
    // still fails cleanly inside loadFile.
    if (const QString reason = unreadableReason(info); !reason.isEmpty()) {
        tell(QStringLiteral("无法读入文件“%1”：%2").arg(info.absoluteFilePath(), reason));
        return false;
    }
    // Read here on the window thread; the worker gets only this int, never the list.
    const int chosen = fileEncoding_->currentData().toInt();
    // A file of exactly 4194304 bytes is read at once; one byte more sends it to the background
    // job.
    if (info.size() <= kReadInWindowBytes) {
        LoadedFile loaded = loadFile(path, chosen, nullptr);
        return showLoaded(loaded);
    }
    // A big file is read and decoded off the window's thread, with progress and 取消.
    auto loaded = std::make_shared<LoadedFile>();
    return job_->start(
        QStringLiteral("正在读入文件：%1").arg(info.absoluteFilePath()),
        [loaded, path, chosen](JobControl& control) { *loaded = loadFile(path, chosen, &control); },
        [this, loaded] { showLoaded(*loaded); });
}

// Reads and decodes a file; any thread. `control`, when given, hears how far the reading got
// and may cancel it.
MainFiles::LoadedFile MainFiles::loadFile(const QString& path, int chosen, JobControl* control) {
    // Static and using only its arguments, so it can run on the worker thread.
    LoadedFile loaded;
    const QString shown = QFileInfo(path).absoluteFilePath();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        loaded.problem = QStringLiteral("无法读入文件“%1”：无法打开这个文件。").arg(shown);
        return loaded;
    }
    QByteArray bytes;
    EncodingDetector detector;
    const qint64 total = file.size();
    bytes.reserve(total);
    // Reading in 4 MiB pieces lets cancellation and progress be checked between pieces: a 10 MiB
    // file gives pieces of 4, 4 and 2 MiB and progress 4/10, 8/10, 10/10.
    constexpr qint64 kPiece = qint64{1} << 22;
    while (!file.atEnd()) {
        // A cancelled read returns with no text and no problem.
        if (control && control->cancelled()) return loaded;
        const QByteArray piece = file.read(kPiece);
        if (file.error() != QFileDevice::NoError) {
            loaded.problem = QStringLiteral("无法读入文件“%1”：读取时出错。").arg(shown);
            return loaded;
        }
        // An empty piece with no error ends the loop even if atEnd has not yet said so.
        if (piece.isEmpty()) break;
        bytes.append(piece);
        // The detector is fed piece by piece, only when detection was asked for.
        if (chosen == kDetect)
            detector.add(std::string_view(piece.constData(), static_cast<size_t>(piece.size())));
        if (control)
            control->setProgress(static_cast<std::uint64_t>(bytes.size()), static_cast<std::uint64_t>(total));
    }
    const std::string_view view(bytes.constData(), static_cast<size_t>(bytes.size()));
    Encoding encoding = Encoding::Utf8;
    if (chosen != kDetect) {
        // A chosen encoding shows just its label, with no confidence.
        encoding = static_cast<Encoding>(chosen);
        loaded.status = qs(encodingInfo(encoding).label);
        loaded.reason = QStringLiteral("按“文件编码”中选的 %1 读入").arg(loaded.status);
    } else {
        const EncodingGuess guess = detector.finish();
        encoding = guess.encoding;
        // Only detection can mark a file as ASCII; a file read in a chosen encoding never is, so
        // saving it in another encoding always asks first.
        loaded.file.ascii = guess.name == "ascii";
        // A guess with confidence 87 shows as the label followed by "（87%）".
        loaded.status = QStringLiteral("%1（%2%）").arg(qs(guess.label)).arg(guess.confidence);
        loaded.reason = QStringLiteral("自动检测为 %1，把握 %2%，%3：%4")
                            .arg(qs(guess.label))
                            .arg(guess.confidence)
                            .arg(qs(scriptName(guess.script)), qs(guess.reason));
    }
    // The byte-order mark is looked for separately, and kept only when it belongs to the encoding
    // actually used, so a mark of one encoding on a file read as another is not written back on
    // saving.
    const TextFileInfo marked = detectTextFile(view);
    loaded.file.path = path;
    loaded.file.encoding = encoding;
    loaded.file.byteOrderMark = marked.byteOrderMark && marked.encoding == encoding;
    const QString problem = problemOf([&] { loaded.text = readTextFile(view, encoding); });
    // A decoding problem replaces the result with a message telling the user to pick the encoding;
    // opened_ is then left as it was.
    if (!problem.isEmpty()) {
        loaded.problem =
            QStringLiteral("文件“%1”不能按 %2 编码读取：%3。请在“文件编码”中选择它的编码后再打开。")
                .arg(path, qs(encodingInfo(encoding).label), problem);
    }
    return loaded;
}

// Puts a read file into the input box, or tells why it could not be read.
bool MainFiles::showLoaded(LoadedFile& loaded) {
    // On a problem no box and no status changes, and opened_ still names the previous file.
    if (!loaded.problem.isEmpty()) {
        tell(loaded.problem);
        return false;
    }
    input_->setText(std::move(loaded.text));
    // opened_ is set only after the text is in the box, so reread and saving never refer to a file
    // whose reading failed.
    opened_ = loaded.file;
    reread_->setEnabled(true);
    fileStatus_->setText(loaded.status);
    fileStatus_->setToolTip(loaded.reason);
    fileStatus_->setAccessibleDescription(loaded.reason);
    // Emitted last, after the status label is up to date.
    emit opened();
    return true;
}

void MainFiles::reread() {
    // Goes through openFile with the encoding selected now, so a big file is read through the job
    // again.
    if (opened_) openFile(opened_->path);
}

bool MainFiles::agreesToEncoding(Encoding encoding) {
    // No question when nothing was opened, the opened file was ASCII, or the encodings match.
    if (!opened_ || opened_->ascii || opened_->encoding == encoding) return true;
    const QString from = qs(encodingInfo(opened_->encoding).label), to = qs(encodingInfo(encoding).label);
    const QString question = QStringLiteral(
                                 "打开的文件“%1”是 %2 编码，结果将按 %3 保存。\n要按 %3 保存吗？"
                                 "（想按原来的 %2 保存，请选“否”，再把“文件编码”选为“自动检测”或 %2。）")
                                 .arg(QFileInfo(opened_->path).fileName(), from, to);
    // No is the default button, so pressing Enter keeps the file unwritten.
    return showMessage(window_, question, applicationTitle(), QMessageBox::Yes | QMessageBox::No,
                       QMessageBox::Question, QMessageBox::No) == QMessageBox::Yes;
}

void MainFiles::chooseAndOpen() {
    const QString path = FileDialog(false, QStringLiteral("打开文件"), kTextFilter, {}, {}, {}, window_);
    // An empty path means the dialog was cancelled.
    if (!path.isEmpty()) openFile(path);
}

void MainFiles::saveResult() {
    const int chosen = fileEncoding_->currentData().toInt();
    TextFileInfo how;
    // "自动检测" writes the result back the way the opened file was written.
    const bool asOpened = chosen == kDetect && opened_ && !opened_->ascii;
    how.encoding = chosen != kDetect ? static_cast<Encoding>(chosen)
                   : asOpened        ? opened_->encoding
                                     : Encoding::Utf8;
    how.byteOrderMark =
        (bom_->isChecked() || (asOpened && opened_->byteOrderMark)) && hasByteOrderMark(how.encoding);
    how.lineBreak = static_cast<LineBreak>(lineBreak_->currentData().toInt());
    std::string bytes;
    // Encoding happens before any question or dialog, so a result that cannot be encoded is
    // reported before the user picks a path.
    const QString problem = problemOf([&] { bytes = textFileBytes(result_->text(), how); });
    if (!problem.isEmpty()) {
        tell(QStringLiteral("结果不能按 %1 编码保存：%2。请换一种文件编码（如 UTF-8）。")
                 .arg(qs(encodingInfo(how.encoding).label), problem));
        return;
    }
    if (!agreesToEncoding(how.encoding)) return;
    const QString path = FileDialog(true, QStringLiteral("保存结果"), kTextFilter, QStringLiteral("结果.txt"),
                                    QStringLiteral("txt"), {}, window_);
    if (path.isEmpty()) return;
    // The file is replaced whole or not at all.
    const QString failed = problemOf([&] {
        FileWriter writer(QFile::encodeName(path).toStdString());
        writer.write(bytes.data(), bytes.size());
        writer.commit();
    });
    if (!failed.isEmpty()) tell(QStringLiteral("结果没有保存：%1").arg(failed));
}

bool MainFiles::eventFilter(QObject* watched, QEvent* event) {
    // Both DragEnter and DragMove are accepted so the drop cursor stays valid across the whole
    // viewport; QDragEnterEvent derives from QDragMoveEvent, so one cast serves both.
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (!droppedFile(drag->mimeData()).isEmpty()) {
            drag->acceptProposedAction();
            // Returning true keeps the editor from handling the same drag.
            return true;
        }
    } else if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = droppedFile(drop->mimeData());
        if (!path.isEmpty()) {
            drop->acceptProposedAction();
            openFile(path);
            return true;
        }
    }
    // Drags without a local file, and all other events, go on to the editor's normal handling.
    return QObject::eventFilter(watched, event);
}

}  // namespace xf::ui
