/*
 * Shows Qt's open or save dialog for a filter text of description|pattern pairs or, while a
 * FileDialogRecorder lives, records the request and answers it from that recorder's queue. A
 * recorder registers itself in a file-wide pointer when made, and clears it when destroyed only if
 * it is still the registered one, so the newest recorder wins.
 */
#include "ui/common/FileDialog.hpp"

#include <QFileDialog>
#include <QFileInfo>

#include "ui/common/Messages.hpp"

namespace xf::ui {

namespace {
FileDialogRecorder* activeRecorder = nullptr;
}

QStringList fileDialogFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Pairs are read two at a time, and a trailing description without a pattern is dropped:
    // "AES|*.aes|All|*.*" gives "AES (*.aes)" and "All (*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // "*.*" means every file here; Qt's "*.*" would ask for a dot in the name.
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns) {
            pattern = pattern.trimmed();
            if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
        }
        filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(QLatin1Char(' ')));
    }
    return filters;
}

QString FileDialog(bool save, const QString& title, const QString& filter, const QString& initialName,
                   const QString& defaultExtension, const QString& initialDirectory, QWidget* parent) {
    // The length is checked before the recorder, so a too-long name is refused and never recorded,
    // even in tests.
    if (initialName.size() > kFileDialogNameLimit) {
        showMessage(parent, QStringLiteral("Filename Length Overflow"),
                    applicationTitle() + QStringLiteral(" - FileDialog Function"), QMessageBox::Ok,
                    QMessageBox::Warning);
        return {};
    }
    if (activeRecorder)
        return activeRecorder->record({save, title, filter, initialName, defaultExtension, initialDirectory});

    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(fileDialogFilters(filter));
    if (!defaultExtension.isEmpty()) dialog.setDefaultSuffix(defaultExtension);
    if (!initialDirectory.isEmpty()) dialog.setDirectory(initialDirectory);
    if (!initialName.isEmpty()) {
        const QFileInfo proposed(initialName);
        // An absolute initial name overrides initialDirectory with its own folder; only its
        // file-name part is preselected.
        if (proposed.isAbsolute()) dialog.setDirectory(proposed.absolutePath());
        dialog.selectFile(proposed.fileName());
    }
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.front();
}

FileDialogRecorder::FileDialogRecorder() {
    activeRecorder = this;
}

FileDialogRecorder::~FileDialogRecorder() {
    if (activeRecorder == this) activeRecorder = nullptr;
}

QString FileDialogRecorder::record(FileDialogRequest request) {
    requests_.push_back(std::move(request));
    // With nothing queued the request is still kept, and empty text answers it as a cancelled
    // dialog would.
    if (answers_.empty()) return {};
    QString answer = answers_.front();
    answers_.pop_front();
    return answer;
}

}  // namespace xf::ui
