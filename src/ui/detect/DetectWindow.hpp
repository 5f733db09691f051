#pragma once

#include <QWidget>
#include <vector>

#include "core/base/Text.hpp"
#include "core/readings/Forms.hpp"
#include "core/workbench/Host.hpp"

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace xf::ui {

class TextBinding;

// 识别与修复: what a text is. A file opened here (OpenFile) is read through the encoding detection:
// LabEncoding names the encoding with its confidence, LabScript the script, LabReason why; the text
// then stands in TxtText, where a pasted text may stand as well. For the text in TxtText:
// - LstReadings lists the forms it may be in (hexadecimal, Base64, %XX, escapes, the other
//   script, garbled bytes), each with a preview; ApplyReading (or a double click) puts the chosen
//   reading into the main window's input box;
// - TxtRepaired shows the text with its garbling (乱码) undone and LabRepair the chain undone and
//   what was lost.
class DetectWindow final : public QWidget {
    Q_OBJECT
public:
    // `host` is the main window, whose input box a reading is applied to (none: nothing to apply to).
    explicit DetectWindow(Host* host, QWidget* parent = nullptr);

    // Reads the file's bytes through the detection into the window; false (after a message) when it
    // cannot be read.
    bool openFile(const QString& path);

private:
    void chooseFile();
    void analyse();
    void applyReading();

    Host* host_;
    QPlainTextEdit* textBox_ = nullptr;
    TextBinding* text_ = nullptr;
    QLabel* encoding_ = nullptr;
    QLabel* script_ = nullptr;
    QLabel* reason_ = nullptr;
    QListWidget* readingList_ = nullptr;
    QPushButton* apply_ = nullptr;
    QPlainTextEdit* repaired_ = nullptr;
    QLabel* repair_ = nullptr;
    std::vector<FormReading> readings_;
};

}  // namespace xf::ui
