#pragma once

#include <QObject>
#include <QPlainTextEdit>

#include "core/base/Text.hpp"

namespace xf::ui {

// Keeps the exact text the program put into a multi-line box. The box shows it with ordinary
// line breaks; the canonical text keeps CR LF pairs (and any lone CR or LF) as they were written,
// so a command that reads the box sees exactly what the previous command wrote. After a user edit
// the canonical text is rebuilt, lazily, from the box with CR LF line breaks.
class TextBinding final : public QObject {
    Q_OBJECT
public:
    explicit TextBinding(QPlainTextEdit* edit);

    QPlainTextEdit* edit() const { return edit_; }

    Text text() const;
    void setText(Text text);

    // The selection, with its line breaks as CR LF; empty when nothing is selected.
    Text selectedText() const;
    void replaceSelection(const Text& text);

    // The canonical form of what a user sees or types: every line break becomes CR LF.
    static Text canonicalFromDisplay(const QString& shown);
    // What the box shows for a canonical text: CR LF, lone CR and lone LF each become a line break.
    static QString displayFromCanonical(TextView text);

signals:
    // Emitted after every change of the text, by the program or by the user.
    void changed();

private:
    QPlainTextEdit* edit_;
    mutable Text canonical_;
    mutable bool stale_ = false;
    bool writing_ = false;
};

}  // namespace xf::ui
