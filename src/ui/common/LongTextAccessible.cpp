/*
 * Gives screen readers a text interface onto a LongTextView, answering in the view's shown offsets
 * and converting to and from its positions through shownOffset and positionOfShown. A factory,
 * installed once per run, builds this interface for an object whose class name is LongTextView.
 * Name and description come from the box the view stands in for. Words, sentences and paragraphs
 * are measured in a small document built from the paragraph around the offset, so the whole text
 * is never copied for them.
 */
#include "ui/common/LongTextAccessible.hpp"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <climits>

#include "ui/common/LongTextView.hpp"

namespace xf::ui {

namespace {

// How far either side of an offset a word, a sentence or a paragraph is looked for.
constexpr size_t kReach = 4096;

// Shown offsets above INT_MAX are clamped, since the accessibility API counts in int.
int offsetOf(size_t shown) {
    return static_cast<int>(std::min<size_t>(shown, INT_MAX));
}

// Negative offsets from a client become 0.
size_t shownOf(int offset) {
    return static_cast<size_t>(std::max(offset, 0));
}

QAccessibleInterface* longTextFactory(const QString& key, QObject* object) {
    // The class name is matched before the cast, so other objects get no interface from this
    // factory.
    if (key != QLatin1String(LongTextView::staticMetaObject.className())) return nullptr;
    auto* view = qobject_cast<LongTextView*>(object);
    return view ? new LongTextAccessible(view) : nullptr;
}

}  // namespace

void installLongTextAccessible() {
    // The static makes repeated calls install the factory only once.
    static const bool installed = [] {
        QAccessible::installFactory(longTextFactory);
        return true;
    }();
    (void)installed;
}

LongTextAccessible::LongTextAccessible(LongTextView* view)
    : QAccessibleWidget(view, QAccessible::EditableText) {}

LongTextView* LongTextAccessible::view() const {
    return static_cast<LongTextView*>(widget());
}

// Only the text interface is answered here; every other interface goes to QAccessibleWidget.
void* LongTextAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString LongTextAccessible::text(QAccessible::Text kind) const {
    // The value is the whole shown text, from offset 0 to shownLength.
    if (kind == QAccessible::Value) return view()->shownText(0, view()->shownLength());
    // The view stands in for the box, so it is named and described as the box is (by its label
    // too, where the box has one).
    if (QAccessibleInterface* box = QAccessible::queryAccessibleInterface(view()->box()))
        return box->text(kind);
    return QAccessibleWidget::text(kind);
}

// Editable and read-only follow the box's read-only flag; the view always reports multi-line,
// selectable text.
QAccessible::State LongTextAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    const bool readOnly = view()->box()->isReadOnly();
    state.editable = !readOnly;
    state.readOnly = readOnly;
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

void LongTextAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    // Only selection 0 exists, and only when its start and end differ; otherwise both offsets stay
    // 0.
    if (selectionIndex != 0 || selectionCount() == 0) return;
    *startOffset = offsetOf(view()->shownOffset(view()->selectionStart()));
    *endOffset = offsetOf(view()->shownOffset(view()->selectionEnd()));
}

int LongTextAccessible::selectionCount() const {
    return view()->selectionStart() != view()->selectionEnd() ? 1 : 0;
}

void LongTextAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);  // the view holds one selection, as the box does
}

void LongTextAccessible::removeSelection(int selectionIndex) {
    // Collapsing the selection onto the cursor removes it without moving the cursor.
    if (selectionIndex == 0) view()->setSelection(view()->cursorPosition(), view()->cursorPosition());
}

void LongTextAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0) return;
    view()->setSelection(view()->positionOfShown(shownOf(startOffset)),
                         view()->positionOfShown(shownOf(endOffset)));
}

int LongTextAccessible::cursorPosition() const {
    return offsetOf(view()->shownOffset(view()->cursorPosition()));
}

// The cursor is set as an empty selection at the converted position.
void LongTextAccessible::setCursorPosition(int position) {
    const size_t at = view()->positionOfShown(shownOf(position));
    view()->setSelection(at, at);
}

QString LongTextAccessible::text(int startOffset, int endOffset) const {
    return view()->shownText(shownOf(startOffset), shownOf(endOffset));
}

int LongTextAccessible::characterCount() const {
    return offsetOf(view()->shownLength());
}

std::pair<int, int> LongTextAccessible::boundariesAt(int offset,
                                                     QAccessible::TextBoundaryType boundaryType) const {
    const size_t at = shownOf(offset);
    // NoBoundary spans the whole text; lines come straight from the view's own line layout.
    if (boundaryType == QAccessible::NoBoundary) return {0, characterCount()};
    if (boundaryType == QAccessible::LineBoundary) {
        const auto [start, end] = view()->shownLineAt(at);
        return {offsetOf(start), offsetOf(end)};
    }
    // Characters, words, sentences and paragraphs are found by the rules the box finds them by,
    // in a document that holds only the text line around the offset.
    const auto [from, to] = view()->shownParagraphAround(at, kReach);
    // The paragraph around the offset, at most kReach either side, becomes a throwaway document:
    // with from = 1000, offset 1003 puts the cursor at 3, and a word found at 2..6 is answered as
    // 1002..1006.
    QTextDocument around(view()->shownText(from, to));
    QTextCursor cursor(&around);
    cursor.setPosition(static_cast<int>(at - from));
    const auto [start, end] = QAccessible::qAccessibleTextBoundaryHelper(cursor, boundaryType);
    return {offsetOf(from) + start, offsetOf(from) + end};
}

// Fills both out offsets with the range and returns its text.
QString LongTextAccessible::answer(std::pair<int, int> range, int* startOffset, int* endOffset) const {
    *startOffset = range.first;
    *endOffset = range.second;
    return text(range.first, range.second);
}

QString LongTextAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = -1;
    // An offset equal to characterCount, the end of the text, is allowed; an offset out of range
    // leaves both out offsets at -1 and gives empty text.
    if (offset < 0 || offset > characterCount()) return {};
    return answer(boundariesAt(offset, boundaryType), startOffset, endOffset);
}

QString LongTextAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = -1;
    if (offset < 0 || offset > characterCount()) return {};
    // The stretch before is the one holding the character just before this stretch's start; the
    // first stretch has none.
    const int start = boundariesAt(offset, boundaryType).first;
    if (start <= 0) return {};
    return answer(boundariesAt(start - 1, boundaryType), startOffset, endOffset);
}

QString LongTextAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = -1;
    const int count = characterCount();
    // Unlike textAtOffset, an offset equal to count is refused, since nothing follows the end.
    if (offset < 0 || offset >= count) return {};
    // The stretch that ends here may also claim the offset just past it (a line its end), so the
    // search goes on to the first stretch that starts after the offset.
    for (int at = boundariesAt(offset, boundaryType).second; at < count; ++at) {
        const auto next = boundariesAt(at, boundaryType);
        if (next.first > offset) return answer(next, startOffset, endOffset);
    }
    return {};
}

QRect LongTextAccessible::characterRect(int offset) const {
    const QRect drawn = view()->characterRect(view()->positionOfShown(shownOf(offset)));
    // A position the view draws nowhere gives an empty rect and no answer; otherwise the rect is
    // moved to screen coordinates.
    if (drawn.isEmpty()) return {};
    return {view()->viewport()->mapToGlobal(drawn.topLeft()), drawn.size()};
}

int LongTextAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint local = view()->viewport()->mapFromGlobal(point);
    // Points outside the viewport give -1.
    if (!view()->viewport()->rect().contains(local)) return -1;
    return offsetOf(view()->shownOffset(view()->positionAt(local)));
}

void LongTextAccessible::scrollToSubstring(int startIndex, int /*endIndex*/) {
    // Only the start of the substring is scrolled into view.
    view()->ensureVisible(view()->positionOfShown(shownOf(startIndex)));
}

QString LongTextAccessible::attributes(int /*offset*/, int* startOffset, int* endOffset) const {
    // Plain text: one run without attributes of its own.
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

}  // namespace xf::ui
