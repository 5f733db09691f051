#pragma once

#include <QObject>
#include <QString>

#include "core/base/Text.hpp"

class QCheckBox;
class QComboBox;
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
//   ("自动检测": a byte-order mark, else valid UTF-8, else GB18030), line breaks as the box holds
//   them; a file dropped on either box is opened the same way;
// - BtnSaveResult (保存结果) writes the result box in the encoding of CboFileEncoding (UTF-8 when
//   it says "自动检测"), with a byte-order mark when ChkBom is ticked and the line breaks
//   CboLineBreak names, replacing the file whole or not at all.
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

signals:
    // A file was read into the input box.
    void opened();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct LoadedFile {
        Text text;
        QString problem;  // empty: the text was read
    };
    static LoadedFile loadFile(const QString& path, int chosen, JobControl* control);
    bool showLoaded(LoadedFile& loaded);
    void tell(const QString& body);

    QWidget* window_;
    TextBinding* input_;
    TextBinding* result_;
    QComboBox* byteEncoding_ = nullptr;
    QComboBox* fileEncoding_ = nullptr;
    QComboBox* lineBreak_ = nullptr;
    QCheckBox* bom_ = nullptr;
    QWidget* row_ = nullptr;
    BackgroundJob* job_ = nullptr;
};

}  // namespace xf::ui
