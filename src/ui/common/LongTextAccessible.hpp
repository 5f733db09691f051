#pragma once

#include <QAccessibleWidget>
#include <utility>

namespace xf::ui {

class LongTextView;

// What assistive technology (a screen reader) reads from a LongTextView: what it reads from an
// ordinary box. The text is the text as shown, every line break one "\n" (so a CR LF pair is one
// character, as in the box), read by offsets in it: the number of characters, any stretch of
// text, the character, word, sentence, line or paragraph at an offset, the caret and the
// selection, which it can also set. The name and description are the box's. Lines are the lines
// on screen; a word, a sentence or a paragraph is looked for within a few thousand characters of
// the offset, so that a screen reader's questions about a text of any size are answered at once.
class LongTextAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit LongTextAccessible(LongTextView* view);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    LongTextView* view() const;
    // The [start, end) of the stretch of `boundaryType` that holds `offset` (0 ≤ offset < count).
    std::pair<int, int> boundariesAt(int offset, QAccessible::TextBoundaryType boundaryType) const;
    QString answer(std::pair<int, int> range, int* startOffset, int* endOffset) const;
};

// Makes QAccessible answer with a LongTextAccessible for every LongTextView (once per program).
void installLongTextAccessible();

}  // namespace xf::ui
