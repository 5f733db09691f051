#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "core/base/Text.hpp"
#include "core/codec/Encodings.hpp"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace xf::ui {

class BackgroundJob;
class JobControl;
class TextBinding;

// The main window's files and byte encoding:
// - CboByteEncoding, the encoding of the byte commands (GBK first), remembered between runs;
// - BtnOpenFile (打开文件) loads a file into the input box in the encoding CboFileEncoding names
//   ("自动检测": a byte-order mark, else the encoding detection finds, Big5 and UTF-16 included),
//   line breaks as the box holds them; a file dropped on either box is opened the same way;
//   LabFileStatus then shows the encoding it was read in (with the detection's confidence, and
//   its reason as the tooltip), and BtnReread (重读) reads the same file again in the encoding
//   CboFileEncoding names now, for when the guess was wrong;
// - BtnSaveResult (保存结果) writes the result box in the encoding of CboFileEncoding: with
//   "自动检测", the encoding (and byte-order mark) of the file opened last, UTF-8 when none was;
//   another encoding than the opened file's is written only after the user says yes to it. A
//   byte-order mark is written when ChkBom is ticked, the line breaks are those CboLineBreak names,
//   and the file is replaced whole or not at all.
// What cannot be read or written is told in a message naming the file; nothing is lost.
class MainFiles final : public QObject {
    Q_OBJECT
public:
    MainFiles(QWidget* window, TextBinding* input, TextBinding* result);

    QComboBox* byteEncodingList() const { return byteEncoding_; }
    // The row of file controls, to be placed in the window's layout.
    QWidget* fileRow() const { return row_; }

    // Loads the file into the input box; false (after a message) when it cannot be read. A file
    // over 4 MiB is read off the window's thread: true then means the reading started, and what
    // goes wrong later is told when it ends.
    bool openFile(const QString& path);
    void chooseAndOpen();  // BtnOpenFile click
    void saveResult();     // BtnSaveResult click
    void reread();         // BtnReread click

signals:
    // A file was read into the input box.
    void opened();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // How the file opened last was written; an ASCII file reads the same in every encoding.
    struct OpenedFile {
        QString path;
        Encoding encoding = Encoding::Utf8;
        bool ascii = false;
        bool byteOrderMark = false;
    };
    struct LoadedFile {
        Text text;
        QString problem;  // empty: the text was read
        OpenedFile file;
        QString status;  // the encoding as LabFileStatus shows it
        QString reason;  // why the encoding was chosen
    };
    static LoadedFile loadFile(const QString& path, int chosen, JobControl* control);
    bool showLoaded(LoadedFile& loaded);
    void tell(const QString& body);
    // Whether the result may be written in `encoding`: yes unless a file of another encoding was
    // opened and the user, asked, says no.
    bool agreesToEncoding(Encoding encoding);

    QWidget* window_;
    TextBinding* input_;
    TextBinding* result_;
    QComboBox* byteEncoding_ = nullptr;
    QComboBox* fileEncoding_ = nullptr;
    QComboBox* lineBreak_ = nullptr;
    QCheckBox* bom_ = nullptr;
    QPushButton* reread_ = nullptr;
    QLabel* fileStatus_ = nullptr;
    QWidget* row_ = nullptr;
    std::optional<OpenedFile> opened_;
    BackgroundJob* job_ = nullptr;
};

}  // namespace xf::ui
