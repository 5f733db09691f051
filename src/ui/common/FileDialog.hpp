#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

class QWidget;

namespace xf::ui {

// The longest initial file name the dialog accepts.
inline constexpr int kFileDialogNameLimit = 260;

// The common open/save file dialog. `filter` is a list of description|pattern pairs separated by
// "|" ("*.aes|*.aes|*.*|*.*"); `initialName` may be a full path, whose folder the dialog then
// opens. Returns the chosen full path, or empty text when the user cancels. An initial name longer
// than 260 characters is refused with a warning and gives empty text. The save dialog confirms
// overwriting an existing file.
QString FileDialog(bool save, const QString& title, const QString& filter, const QString& initialName = {},
                   const QString& defaultExtension = {}, const QString& initialDirectory = {},
                   QWidget* parent = nullptr);

// The name filters of the Qt dialog for a filter text of description|pattern pairs.
QStringList fileDialogFilters(const QString& filter);

struct FileDialogRequest {
    bool save = false;
    QString title;
    QString filter;
    QString initialName;
    QString defaultExtension;
    QString initialDirectory;
};

// Test hook: while a FileDialogRecorder lives, file dialogs are recorded instead of shown and
// answered with the queued paths (then with empty text, as a cancelled dialog).
class FileDialogRecorder {
public:
    FileDialogRecorder();
    ~FileDialogRecorder();
    FileDialogRecorder(const FileDialogRecorder&) = delete;
    FileDialogRecorder& operator=(const FileDialogRecorder&) = delete;

    void answerNext(const QString& path) { answers_.push_back(path); }
    const std::vector<FileDialogRequest>& requests() const { return requests_; }
    void clear() { requests_.clear(); }

private:
    friend QString FileDialog(bool, const QString&, const QString&, const QString&, const QString&,
                              const QString&, QWidget*);
    QString record(FileDialogRequest request);

    std::vector<FileDialogRequest> requests_;
    std::deque<QString> answers_;
};

}  // namespace xf::ui
