#include "ui/common/TextBinding.hpp"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextDocumentLayout>
#include <QPointer>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>
#include <QThread>
#include <algorithm>
#include <limits>
#include <memory>

#include "core/base/InputText.hpp"
#include "ui/common/BackgroundJob.hpp"
#include "ui/common/LongTextView.hpp"
#include "ui/common/QtText.hpp"
#include "ui/common/TextPieces.hpp"

namespace xf::ui {

namespace {

// How far back from a full piece's end a space is looked for to cut after.
constexpr size_t kSpaceSearch = 256;

// A canonical text as the box shows it: every line break one '\n', long lines cut into pieces.
struct Shown {
    QString text;
    std::vector<qsizetype> softBreaks;  // positions in `text` of the '\n's that cut a long line
};

Shown shownOf(TextView text) {
    Shown shown;
    shown.text.reserve(static_cast<qsizetype>(text.size() + text.size() / TextBinding::kLongestShownLine + 1));
    bool first = true;
    bool cutBefore = false;  // the piece before ended inside its line
    forEachPiece(text, TextBinding::kLongestShownLine, kSpaceSearch, [&](size_t from, size_t length, bool endsLine) {
        if (!first) {
            if (cutBefore) shown.softBreaks.push_back(shown.text.size());
            shown.text.append(QLatin1Char('\n'));
        }
        first = false;
        cutBefore = !endsLine;
        shown.text.append(reinterpret_cast<const QChar*>(text.data() + from), static_cast<qsizetype>(length));
    });
    return shown;
}

// While it lives, the document's changes and new cursors wait to be laid out. A cursor placed
// outside an edit block lays out the whole block it stands in at once (to know its x position),
// so placing one in each of thousands of 4096-character pieces would shape the entire text; the
// insertion of many pieces likewise lays out each piece as it goes.
class EditBlock {
public:
    explicit EditBlock(QTextDocument* document) : cursor_(document) { cursor_.beginEditBlock(); }
    ~EditBlock() { cursor_.endEditBlock(); }
    EditBlock(const EditBlock&) = delete;
    EditBlock& operator=(const EditBlock&) = delete;

private:
    QTextCursor cursor_;
};

// The position in the box's document of a position in a canonical text it shows.
int displayPosition(TextView text, size_t canonical) {
    if (canonical == 0) return 0;
    const qsizetype shown = shownOf(text.substr(0, canonical)).text.size();
    return static_cast<int>(std::min<qsizetype>(shown, std::numeric_limits<int>::max()));
}

QTextCursor selectingCharacter(QTextDocument* document, int position) {
    QTextCursor cursor(document);
    cursor.setPosition(position);
    cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
    return cursor;
}

}  // namespace

TextBinding::TextBinding(QPlainTextEdit* edit) : QObject(edit), edit_(edit) {
    canonical_ = std::make_shared<const Text>(canonicalFromDisplay(edit_->toPlainText()));
    connect(edit_, &QPlainTextEdit::textChanged, this, [this] {
        if (!writing_) stale_ = true;
        emit changed();
    });
    edit_->installEventFilter(this);
    edit_->viewport()->installEventFilter(this);  // before any window's own filter there
}

const Text& TextBinding::text() const {
    if (stale_) {
        canonical_ = std::make_shared<const Text>(softBreaks_.empty()
                                                      ? canonicalFromDisplay(edit_->toPlainText())
                                                      : canonicalOfRange(0, edit_->document()->characterCount() - 1));
        stale_ = false;
    }
    return *canonical_;
}

std::shared_ptr<const Text> TextBinding::sharedText() const {
    text();  // brings canonical_ up to date with the user's edits
    return canonical_;
}

// A long text's document, laid out away from the window's thread.
struct TextBinding::Prepared {
    std::unique_ptr<QTextDocument> document;
    std::vector<QTextCursor> softBreaks;
    int anchor = 0;
    int cursor = 0;
};

void TextBinding::setText(Text text) {
    keepShownText();
    canonical_ = std::make_shared<const Text>(std::move(text));
    stale_ = false;
    show(0, 0);
}

bool TextBinding::showing() const {
    return job_ && job_->busy();
}

LongTextView* TextBinding::longView() const {
    return longView_ && !longView_->isHidden() ? longView_ : nullptr;
}

void TextBinding::keepShownText() {
    if (showing()) return;  // the box still shows the text kept when the job started
    text();  // brings canonical_ up to date with the user's edits
    shownText_ = canonical_;
    readOnlyBeforeJob_ = edit_->isReadOnly();
}

void TextBinding::show(size_t cursor, size_t insertedFrom) {
    if (showing()) {
        replacingJob_ = true;
        job_->cancel();
        replacingJob_ = false;
        edit_->setReadOnly(readOnlyBeforeJob_);
    }
    pendingKey_.reset();
    shownText_.reset();
    if (canonical_->size() > kShownAtOnce) return showLong(cursor, insertedFrom);
    hideLong();
    writing_ = true;
    softBreaks_.clear();
    const Shown shown = shownOf(*canonical_);
    edit_->setPlainText(shown.text);
    {
        const EditBlock block(edit_->document());
        for (const qsizetype at : shown.softBreaks)
            softBreaks_.push_back(selectingCharacter(edit_->document(), static_cast<int>(at)));
    }
    QTextCursor moved = edit_->textCursor();
    moved.setPosition(std::min(displayPosition(*canonical_, cursor), edit_->document()->characterCount() - 1));
    edit_->setTextCursor(moved);
    writing_ = false;
}

void TextBinding::showLong(size_t cursor, size_t insertedFrom) {
    if (!longView_) {
        longView_ = new LongTextView(edit_);
        QWidget::setTabOrder(edit_, longView_);  // the view takes the box's place when tabbing
        connect(longView_, &LongTextView::editRequested, this, &TextBinding::startEditing);
    }
    {
        // The box's own document lets its old text go; the view shows the new one.
        const QSignalBlocker quiet(edit_);
        writing_ = true;
        softBreaks_.clear();
        edit_->setPlainText(QString());
        writing_ = false;
    }
    const bool focused = edit_->hasFocus();
    longView_->show();  // first, so that it knows how many rows a page holds
    longView_->setText(canonical_);
    longView_->placeCursorAfterInsertion(insertedFrom, cursor);
    edit_->setFocusProxy(longView_);
    if (focused) longView_->setFocus();
    emit changed();
}

void TextBinding::hideLong() {
    if (!longView()) return;
    const bool focused = longView_->hasFocus();
    edit_->setFocusProxy(nullptr);
    longView_->hide();
    longView_->setText(std::make_shared<const Text>());
    if (focused) edit_->setFocus();
}

void TextBinding::startEditing(const QKeyEvent& key) {
    if (showing() || !longView()) return;
    // Pasting, cutting and deleting a selection are one change each: made to the text itself, and
    // the view stays. Typing goes into a document, laid out once for all the keys that follow.
    const bool selection = longView_->selectionStart() != longView_->selectionEnd();
    if (key.matches(QKeySequence::Paste)) return replaceSelection(pastedText());
    if (selection && key.matches(QKeySequence::Cut)) {
        longView_->copy();
        return replaceSelection({});
    }
    if (selection && (key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete)) return replaceSelection({});
    pendingKey_ = std::make_unique<QKeyEvent>(key.type(), key.key(), key.modifiers(), key.text(),
                                              key.isAutoRepeat(), key.count());
    keepShownText();
    layOutDocument(displayPosition(*canonical_, longView_->anchorPosition()),
                   displayPosition(*canonical_, longView_->cursorPosition()));
}

void TextBinding::layOutDocument(int anchor, int cursor) {
    if (!job_) {
        job_ = new BackgroundJob(edit_);
        connect(job_, &BackgroundJob::cancelled, this, [this] {
            pendingKey_.reset();
            if (replacingJob_) return;
            // 取消: the box keeps showing its old text, and that is its text again.
            canonical_ = shownText_ ? std::move(shownText_) : std::make_shared<const Text>();
            shownText_.reset();
            edit_->setReadOnly(readOnlyBeforeJob_);
            emit changed();
        });
    }
    edit_->setReadOnly(true);
    auto prepared = std::make_shared<Prepared>();
    prepared->anchor = anchor;
    prepared->cursor = cursor;
    QThread* home = thread();
    const QTextDocument* current = edit_->document();
    job_->start(
        QStringLiteral("正在准备编辑大段文本，请稍候……"),
        [prepared, text = canonical_, home, font = current->defaultFont(),
         option = current->defaultTextOption(), margin = current->documentMargin()](JobControl& control) {
            const Shown shown = shownOf(*text);
            if (control.cancelled()) return;
            auto document = std::make_unique<QTextDocument>();
            document->setDocumentLayout(new QPlainTextDocumentLayout(document.get()));
            document->setDefaultFont(font);
            document->setDefaultTextOption(option);
            document->setDocumentMargin(margin);
            document->setUndoRedoEnabled(false);
            {
                const EditBlock block(document.get());
                QTextCursor(document.get()).insertText(shown.text);
                for (const qsizetype at : shown.softBreaks)
                    prepared->softBreaks.push_back(selectingCharacter(document.get(), static_cast<int>(at)));
            }
            document->setUndoRedoEnabled(true);
            // The editor that takes the document clears every block's layout object, creating
            // those that do not exist yet: for a text of many lines that is most of its cost, so
            // they are created here, away from the window's thread.
            for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) block.layout();
            document->moveToThread(home);
            prepared->document = std::move(document);
        },
        [this, prepared] { adopt(*prepared); });
}

void TextBinding::adopt(Prepared& prepared) {
    // The editor may delete its old document itself when it takes the new one (it does for a
    // document that is its child), so the old one is only watched, never assumed alive.
    const QPointer<QTextDocument> old = edit_->document();
    QTextDocument* document = prepared.document.release();
    document->setParent(edit_);
    writing_ = true;
    {
        // The text is the same as before: only the pending key, if any, changes it.
        const QSignalBlocker quiet(edit_);
        edit_->setDocument(document);
    }
    softBreaks_ = std::move(prepared.softBreaks);
    QTextCursor cursor(document);
    const int last = document->characterCount() - 1;
    cursor.setPosition(std::min(prepared.anchor, last));
    cursor.setPosition(std::min(prepared.cursor, last), QTextCursor::KeepAnchor);
    edit_->setTextCursor(cursor);
    writing_ = false;
    if (old && old->parent() == edit_) old->deleteLater();  // a document this binding made earlier
    edit_->setReadOnly(readOnlyBeforeJob_);
    shownText_.reset();
    hideLong();
    edit_->setFocus();
    if (const std::unique_ptr<QKeyEvent> key = std::move(pendingKey_)) QCoreApplication::sendEvent(edit_, key.get());
}

Text TextBinding::selectedText() const {
    if (showing()) return {};  // the new text is shown without a selection
    if (const LongTextView* view = longView())
        return Text(TextView(*canonical_).substr(view->selectionStart(), view->selectionEnd() - view->selectionStart()));
    const QTextCursor cursor = edit_->textCursor();
    if (!cursor.hasSelection()) return {};
    if (!softBreaks_.empty()) return canonicalOfRange(cursor.selectionStart(), cursor.selectionEnd());
    QString shown = cursor.selectedText();
    shown.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    shown.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return canonicalFromDisplay(shown);
}

void TextBinding::replaceSelection(const Text& text) {
    if (const LongTextView* view = longView(); view && !showing()) {
        const size_t from = view->selectionStart();
        Text edited = *canonical_;
        edited.replace(from, view->selectionEnd() - from, text);
        canonical_ = std::make_shared<const Text>(std::move(edited));
        stale_ = false;
        show(from + text.size(), from);
        return;
    }
    if (showing() || text.size() > static_cast<size_t>(kLongestShownLine)) {
        // The whole text is shown anew (a long one away from the window's thread), the cursor
        // after what was inserted. While a new text is being prepared, its cursor is at its start.
        keepShownText();
        size_t from = 0;
        size_t length = 0;
        if (!showing()) {
            const QTextCursor cursor = edit_->textCursor();
            canonical_ = std::make_shared<const Text>(
                canonicalOfRange(0, edit_->document()->characterCount() - 1));  // as after any edit
            from = canonicalOfRange(0, cursor.selectionStart()).size();
            length = canonicalOfRange(cursor.selectionStart(), cursor.selectionEnd()).size();
        }
        Text edited = *canonical_;
        edited.replace(from, length, text);
        canonical_ = std::make_shared<const Text>(std::move(edited));
        stale_ = false;
        show(from + text.size(), from);
        return;
    }
    QTextCursor cursor = edit_->textCursor();
    insertShown(cursor, text);
    edit_->setTextCursor(cursor);
}

void TextBinding::insertShown(QTextCursor& cursor, TextView text) {
    cursor.removeSelectedText();
    const int base = cursor.position();
    const Shown shown = shownOf(text);
    cursor.insertText(shown.text);
    for (const qsizetype at : shown.softBreaks)
        softBreaks_.push_back(selectingCharacter(edit_->document(), base + static_cast<int>(at)));
}

std::vector<int> TextBinding::softBreakPositions() const {
    const QTextDocument* document = edit_->document();
    std::vector<int> positions;
    positions.reserve(softBreaks_.size());
    for (const QTextCursor& cursor : softBreaks_) {
        const int at = cursor.selectionStart();
        if (cursor.selectionEnd() == at + 1 && document->characterAt(at) == QChar::ParagraphSeparator)
            positions.push_back(at);
    }
    std::sort(positions.begin(), positions.end());
    return positions;
}

Text TextBinding::canonicalOfRange(int from, int to) const {
    const std::vector<int> soft = softBreakPositions();
    auto nextSoft = std::lower_bound(soft.begin(), soft.end(), from);
    Text out;
    for (QTextBlock block = edit_->document()->findBlock(from); block.isValid() && block.position() < to;
         block = block.next()) {
        const int separator = block.position() + block.length() - 1;
        const int start = std::max(from, block.position());
        const int end = std::min(to, separator);
        const QString line = block.text();
        out.append(reinterpret_cast<const char16_t*>(line.utf16()) + (start - block.position()),
                   static_cast<size_t>(end - start));
        if (separator >= to || !block.next().isValid()) break;
        while (nextSoft != soft.end() && *nextSoft < separator) ++nextSoft;
        if (nextSoft == soft.end() || *nextSoft != separator) out += CRLF;
    }
    return out;
}

QString TextBinding::selectionForClipboard() const {
    const QTextCursor cursor = edit_->textCursor();
    return qs(canonicalOfRange(cursor.selectionStart(), cursor.selectionEnd()))
        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

bool TextBinding::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_->viewport()) {
        // Under the long view the box's own document is empty: nothing may be dropped into it.
        const bool drag = event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove ||
                          event->type() == QEvent::Drop;
        if (drag && longView()) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
    if (watched != edit_ || event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool copy = key->matches(QKeySequence::Copy);
    const bool cut = key->matches(QKeySequence::Cut) && !edit_->isReadOnly();
    if ((copy || cut) && !softBreaks_.empty() && edit_->textCursor().hasSelection()) {
        // The box's own copy would keep the soft breaks as line breaks.
        if (QClipboard* board = QGuiApplication::clipboard()) board->setText(selectionForClipboard());
        if (cut) edit_->textCursor().removeSelectedText();
        return true;
    }
    if (key->matches(QKeySequence::Paste) && !edit_->isReadOnly()) {
        // A pasted long line is cut into pieces like every other text the box shows.
        const Text pasted = pastedText();
        if (pasted.size() <= static_cast<size_t>(kLongestShownLine))
            return QObject::eventFilter(watched, event);
        replaceSelection(pasted);
        edit_->ensureCursorVisible();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

Text TextBinding::pastedText() {
    const QClipboard* board = QGuiApplication::clipboard();
    return inputLineBreaks(tx(board ? board->text() : QString()));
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
