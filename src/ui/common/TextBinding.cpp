#include "ui/common/TextBinding.hpp"

#include <QTextCursor>

#include "ui/common/QtText.hpp"

namespace xf::ui {

TextBinding::TextBinding(QPlainTextEdit* edit) : QObject(edit), edit_(edit) {
    canonical_ = canonicalFromDisplay(edit_->toPlainText());
    connect(edit_, &QPlainTextEdit::textChanged, this, [this] {
        if (!writing_) stale_ = true;
        emit changed();
    });
}

Text TextBinding::text() const {
    if (stale_) {
        canonical_ = canonicalFromDisplay(edit_->toPlainText());
        stale_ = false;
    }
    return canonical_;
}

void TextBinding::setText(Text text) {
    writing_ = true;
    canonical_ = std::move(text);
    stale_ = false;
    edit_->setPlainText(displayFromCanonical(canonical_));
    writing_ = false;
}

Text TextBinding::selectedText() const {
    const QTextCursor cursor = edit_->textCursor();
    if (!cursor.hasSelection()) return {};
    QString shown = cursor.selectedText();
    shown.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    shown.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return canonicalFromDisplay(shown);
}

void TextBinding::replaceSelection(const Text& text) {
    QTextCursor cursor = edit_->textCursor();
    cursor.insertText(displayFromCanonical(text));
    edit_->setTextCursor(cursor);
}

Text TextBinding::canonicalFromDisplay(const QString& shown) {
    Text out;
    out.reserve(static_cast<size_t>(shown.size()) + static_cast<size_t>(shown.count(QLatin1Char('\n'))));
    for (QChar c : shown) {
        if (c == QLatin1Char('\n')) {
            out += CRLF;
        } else {
            out.push_back(c.unicode());
        }
    }
    return out;
}

QString TextBinding::displayFromCanonical(TextView text) {
    QString shown;
    shown.reserve(static_cast<qsizetype>(text.size()));
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == CR) {
            shown.append(QLatin1Char('\n'));
            if (i + 1 < text.size() && text[i + 1] == LF) ++i;
        } else {
            shown.append(QChar(c));
        }
    }
    return shown;
}

}  // namespace xf::ui
