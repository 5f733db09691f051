#pragma once

#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <memory>
#include <utility>
#include <vector>

#include "core/base/Text.hpp"

class QPlainTextEdit;
class QTextLayout;

namespace xf::ui {

// Shows a very long text without handing it to a text document: the text is cut into rows (its
// lines, long ones in pieces of at most kRowLength characters) and only the rows on screen are
// laid out and painted, so a text of any size is shown at once and scrolls freely. It lies over
// the viewport of the box it stands in for and takes that box's font, wrapping and palette.
// The user can scroll, select with the mouse or the keyboard, select all and copy; positions and
// selections are those of the text itself (a CR LF pair is one line break). A key that would
// change the text is not applied here but reported through editRequested. While it shows, it
// takes the box's scroll bars' place (the box's own are hidden, so only one of each shows).
// Assistive technology reads it as it reads the box (ui/common/LongTextAccessible.hpp): the text
// as shown, every line break one "\n", at "shown offsets".
class LongTextView final : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr size_t kRowLength = 256;

    explicit LongTextView(QPlainTextEdit* box);
    ~LongTextView() override;

    QPlainTextEdit* box() const { return box_; }

    // Shows `text` from its first line, the cursor at its start.
    void setText(std::shared_ptr<const Text> text);
    const Text& text() const { return *text_; }

    size_t cursorPosition() const { return cursor_; }
    size_t anchorPosition() const { return anchor_; }
    size_t selectionStart() const { return std::min(anchor_, cursor_); }
    size_t selectionEnd() const { return std::max(anchor_, cursor_); }
    // Selects from `anchor` to `position` (the cursor), and scrolls the cursor into view.
    void setSelection(size_t anchor, size_t position);
    // Puts the cursor at `to`, after a text inserted at `from`, and shows that text from its start
    // when it runs over more than a page (a long paste is read from its beginning, not its end).
    void placeCursorAfterInsertion(size_t from, size_t to);
    // Scrolls, when needed, so that the text at `position` is on screen.
    void ensureVisible(size_t position);
    void selectAll();
    // Puts the selection on the clipboard, its line breaks as "\n".
    void copy() const;

    size_t rowCount() const { return rows_.size(); }
    // The text shown on a row, without its line break.
    TextView rowText(size_t row) const;
    size_t firstVisibleRow() const;
    // The text position under a point of the viewport.
    size_t positionAt(QPoint point) const;
    // Where the character at `position` is drawn in the viewport; empty when it is not on screen.
    QRect characterRect(size_t position) const;

    // The text as shown: each line break (CR LF, lone CR, lone LF) one "\n".
    size_t shownLength() const { return shownLength_; }
    size_t shownOffset(size_t position) const;
    size_t positionOfShown(size_t offset) const;
    QString shownText(size_t from, size_t to) const;
    // The shown offsets [start, end) of the line on screen that holds `offset` (its line break left out).
    std::pair<size_t, size_t> shownLineAt(size_t offset) const;
    // The shown offsets [start, end) of the text line that holds `offset`, with its line break when
    // it has one; a line longer than `reach` characters on either side of `offset` is cut there.
    std::pair<size_t, size_t> shownParagraphAround(size_t offset, size_t reach) const;

signals:
    // The user pressed a key that changes the text (typing, deleting, pasting, cutting) in a box
    // that is not read-only; the key is passed on so that it can be applied once the text can be
    // edited.
    void editRequested(const QKeyEvent& key);

protected:
    void setVisible(bool visible) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        size_t from;       // its first character in the text
        size_t length;     // its characters, without a line break
        size_t shownFrom;  // its first character in the text as shown
    };
    void buildRows();
    size_t rowOf(size_t position) const;
    size_t rowOfShown(size_t offset) const;
    bool breakAfter(size_t row) const;
    std::unique_ptr<QTextLayout> layoutRow(size_t row, qreal width) const;
    qreal lineWidth() const;
    bool wraps() const;
    void updateScrollBars();
    void scrollToRow(size_t row);
    void ensureCursorVisible();
    bool changesText(const QKeyEvent& key) const;
    void takeBoxScrollBars(bool take);
    // Tells assistive technology where the cursor and the selection are now.
    void announceCursor();

    QPlainTextEdit* box_;
    std::shared_ptr<const Text> text_;
    std::vector<Row> rows_;
    size_t shownLength_ = 0;
    size_t anchor_ = 0;
    size_t cursor_ = 0;
    bool holdsBoxScrollBars_ = false;
    Qt::ScrollBarPolicy boxVertical_ = Qt::ScrollBarAsNeeded;
    Qt::ScrollBarPolicy boxHorizontal_ = Qt::ScrollBarAsNeeded;
    qreal widest_ = 0;  // the widest row painted so far (for the horizontal scroll bar)
};

}  // namespace xf::ui
