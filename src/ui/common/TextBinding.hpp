#pragma once

#include <QObject>
#include <QPlainTextEdit>
#include <QKeyEvent>
#include <QTextCursor>
#include <memory>
#include <vector>

#include "core/base/Text.hpp"

namespace xf::ui {

class BackgroundJob;
class LongTextView;

// Keeps the exact text the program put into a multi-line box. The box shows it with ordinary
// line breaks; the canonical text keeps CR LF pairs (and any lone CR or LF) as they were written,
// so a command that reads the box sees exactly what the previous command wrote. After a user edit
// the canonical text is rebuilt, lazily, from the box with CR LF line breaks.
//
// A box lays out a whole paragraph before it shows any of it, and the time that takes grows with
// the square of the paragraph's length. So a line longer than kLongestShownLine is shown in
// pieces, each its own paragraph, cut after a space where one is near: the box then lays out only
// the few pieces on screen, and a text of any size shows at once. The breaks between pieces are
// the box's own (soft breaks): the canonical text, the selection and what the keyboard copies
// never hold them.
//
// A text longer than kShownAtOnce is not put into the box's document at all: a LongTextView over
// the box shows it, laying out only the rows on screen, so it appears at once whatever its size.
// Pasting, cutting or deleting a selection there changes the text itself and the view stays. When
// the user starts to type (in a box that is not read-only), the text is laid into a new document
// away from the window's thread (through the window's BackgroundJob rules: progress after a
// moment, 取消 keeps the view) and the key is applied once the box shows it.
class TextBinding final : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype kLongestShownLine = 4096;
    static constexpr size_t kShownAtOnce = size_t{1} << 20;

    explicit TextBinding(QPlainTextEdit* edit);

    QPlainTextEdit* edit() const { return edit_; }

    // The box's exact text; the reference holds until the text next changes.
    const Text& text() const;
    // The same text, shared: a job can keep it for as long as it runs without copying it.
    std::shared_ptr<const Text> sharedText() const;
    void setText(Text text);
    // Whether a long text is still being prepared for editing in the box.
    bool showing() const;
    // The view that shows a text longer than kShownAtOnce; null while the box shows its text itself.
    LongTextView* longView() const;

    // The selection, with its line breaks as CR LF; empty when nothing is selected.
    Text selectedText() const;
    void replaceSelection(const Text& text);

    // The canonical form of what a user sees or types: every line break becomes CR LF.
    static Text canonicalFromDisplay(const QString& shown);
    // What the box shows for a canonical text: CR LF, lone CR and lone LF each become a line break
    // (long lines stay whole here; the box itself cuts them into pieces).
    static QString displayFromCanonical(TextView text);

signals:
    // Emitted after every change of the text, by the program or by the user.
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Prepared;
    // What the clipboard holds, read as any input from outside is (core/base/InputText): every LF
    // alone is a CR LF.
    static Text pastedText();
    // Shows canonical_, the cursor at the canonical position `cursor`, after the text just inserted
    // from `insertedFrom`: in the box, or in the long view for a long text (which shows a long
    // insertion from its start).
    void show(size_t cursor, size_t insertedFrom);
    void showLong(size_t cursor, size_t insertedFrom);
    void hideLong();
    // Lays canonical_ into a new document away from the window's thread, for editing; the
    // selection runs from `anchor` to `cursor` (positions in the document).
    void layOutDocument(int anchor, int cursor);
    // The user began to change a text the long view shows.
    void startEditing(const QKeyEvent& key);
    // Keeps the text the box shows now, for a 取消 while a long text is being prepared.
    void keepShownText();
    void adopt(Prepared& prepared);
    // Inserts a canonical text at the cursor, long lines cut into pieces.
    void insertShown(QTextCursor& cursor, TextView text);
    // The document positions of the soft breaks still in the box, in order.
    std::vector<int> softBreakPositions() const;
    // The canonical text of the document range [from, to): soft breaks dropped, others CR LF.
    Text canonicalOfRange(int from, int to) const;
    // The selection as a user copies it: soft breaks dropped, other breaks "\n".
    QString selectionForClipboard() const;

    QPlainTextEdit* edit_;
    // Shared with the job that lays it out, so a long text is never copied for it.
    using SharedText = std::shared_ptr<const Text>;
    mutable SharedText canonical_;
    mutable bool stale_ = false;
    bool writing_ = false;
    // Each selects one soft break; an edit that removes the break collapses its cursor.
    std::vector<QTextCursor> softBreaks_;
    BackgroundJob* job_ = nullptr;  // lays out long texts; created on first use
    bool readOnlyBeforeJob_ = false;
    bool replacingJob_ = false;
    SharedText shownText_;  // what the box still shows while a long text is being prepared
    LongTextView* longView_ = nullptr;     // created on first use
    std::unique_ptr<QKeyEvent> pendingKey_;  // applied once a long text can be edited
};

}  // namespace xf::ui
