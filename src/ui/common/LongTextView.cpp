/*
 * Shows a Text over a QPlainTextEdit's viewport. The text is cut into rows once, and QTextLayout
 * is used only on the rows being painted, hit-tested or measured. Each Row records where it starts
 * in the text and where it starts in the "shown" text, in which every line break is one character.
 * shownOffset, positionOfShown and shownText translate between the two for assistive technology.
 * Cursor and anchor are text positions; the key, mouse and selection methods move them, then
 * repaint and call announceCursor. The vertical scroll value is a row index, so painting,
 * positionAt and characterRect all stack row heights from firstVisibleRow downward.
 */
#include "ui/common/LongTextView.hpp"

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextLayout>
#include <algorithm>
#include <climits>

#include "ui/common/LongTextAccessible.hpp"
#include "ui/common/TextBinding.hpp"
#include "ui/common/TextPieces.hpp"

namespace xf::ui {

namespace {

// How far back from a full row's end a space is looked for to cut after.
constexpr size_t kRowSpaceSearch = 32;
// The line width of a box that does not wrap: wide enough for any row.
constexpr qreal kUnwrappedWidth = 1e7;

// Each character of the view is read as one QChar, and the QString keeps its own copy of them.
QString qstringOf(TextView text) {
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

// Assistive technology counts characters in an int.
int accessibleOffset(size_t shown) {
    // A shown offset past the int range is clamped instead of wrapping negative: 3,000,000,000
    // becomes 2,147,483,647.
    return static_cast<int>(std::min<size_t>(shown, INT_MAX));
}

}  // namespace

// The view is a child of the box's viewport and covers its rect. The event filter installed below
// keeps it covering that rect when the viewport is resized.
LongTextView::LongTextView(QPlainTextEdit* box)
    : QAbstractScrollArea(box->viewport()), box_(box), text_(std::make_shared<const Text>()) {
    setObjectName(QStringLiteral("LongText"));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setToolTip(box->toolTip());
    viewport()->setCursor(Qt::IBeamCursor);
    setGeometry(box->viewport()->rect());
    box->viewport()->installEventFilter(this);
    buildRows();
    installLongTextAccessible();
}

LongTextView::~LongTextView() = default;

void LongTextView::setText(std::shared_ptr<const Text> text) {
    // The old shown text is built only when assistive technology listens, because building it
    // walks every row.
    const bool announce = QAccessible::isActive();
    const QString before = announce ? shownText(0, shownLength_) : QString();
    text_ = std::move(text);
    // Cursor, anchor and widest_ describe the old text, so they are reset before the rows are
    // rebuilt.
    anchor_ = cursor_ = 0;
    widest_ = 0;
    buildRows();
    // The rows are rebuilt before the scroll bars are refit, since the vertical range comes from
    // rows_.size(). The vertical value is set only after the range fits the new rows.
    horizontalScrollBar()->setValue(0);
    updateScrollBars();
    verticalScrollBar()->setValue(0);
    viewport()->update();
    if (announce) {
        QAccessibleTextUpdateEvent changed(this, 0, before, shownText(0, shownLength_));
        QAccessible::updateAccessibility(&changed);
        announceCursor();
    }
}

// A gap between one row's end and the next row's start is a skipped line break, counted as one
// shown character whatever its length in the text. Pieces of one long line follow on with no gap.
// For rows {from 0, length 2} and {from 4, length 2} ("ab", CR LF, "cd"), the second row gets
// shownFrom 3 and shownLength_ becomes 5.
void LongTextView::buildRows() {
    rows_.clear();
    size_t shown = 0;
    forEachPiece(*text_, kRowLength, kRowSpaceSearch, [&](size_t from, size_t length, bool) {
        if (!rows_.empty() && rows_.back().from + rows_.back().length < from) ++shown;  // a line break
        rows_.push_back({from, length, shown});
        shown += length;
    });
    shownLength_ = shown;
}

bool LongTextView::breakAfter(size_t row) const {
    // A break shows as a one-character gap in shownFrom after this row. The last row never reports
    // one.
    return row + 1 < rows_.size() && rows_[row + 1].shownFrom > rows_[row].shownFrom + rows_[row].length;
}

size_t LongTextView::rowOfShown(size_t offset) const {
    // The row before the first row starting past `offset` holds it. An offset on a break belongs
    // to the row before it: in the CR LF example, offset 2 maps to row 0 and offset 3 to row 1.
    const auto after = std::upper_bound(rows_.begin(), rows_.end(), offset,
                                        [](size_t at, const Row& row) { return at < row.shownFrom; });
    return static_cast<size_t>(after - rows_.begin()) - 1;
}

size_t LongTextView::shownOffset(size_t position) const {
    const Row& row = rows_[rowOf(std::min(position, text_->size()))];
    // A position inside a skipped break is clamped to its row's end. Text position 3, between CR
    // and LF, gives row 0 and shown offset 0 + min(3, 2) = 2, which is the break.
    return row.shownFrom + std::min(position - row.from, row.length);
}

size_t LongTextView::positionOfShown(size_t offset) const {
    const Row& row = rows_[rowOfShown(std::min(offset, shownLength_))];
    // The shown offset of a break maps back to the end of the row before it, the text position of
    // its first break character.
    return row.from + std::min(offset - row.shownFrom, row.length);
}

QString LongTextView::shownText(size_t from, size_t to) const {
    to = std::min(to, shownLength_);
    QString shown;
    if (from >= to) return shown;
    // Each shown offset is one QChar, so to - from is the exact size needed.
    shown.reserve(static_cast<qsizetype>(to - from));
    for (size_t row = rowOfShown(from); row < rows_.size() && rows_[row].shownFrom < to; ++row) {
        const Row& here = rows_[row];
        const size_t start = std::max(from, here.shownFrom) - here.shownFrom;
        const size_t end = std::min(to, here.shownFrom + here.length) - here.shownFrom;
        // Only the part of each row inside [from, to) is copied. A "\n" is added only when the
        // break's own offset lies in the range. In the CR LF example, [1, 4) gives "b\nc".
        if (start < end) shown.append(qstringOf(rowText(row).substr(start, end - start)));
        const size_t breakAt = here.shownFrom + here.length;
        if (breakAfter(row) && breakAt >= from && breakAt < to) shown.append(QLatin1Char('\n'));
    }
    return shown;
}

std::pair<size_t, size_t> LongTextView::shownLineAt(size_t offset) const {
    const size_t row = rowOfShown(std::min(offset, shownLength_));
    const Row& here = rows_[row];
    // The row is laid out at the current width, so the answer follows the screen lines as wrapped
    // now. It falls back to the whole row when no QTextLine holds the column.
    const auto layout = layoutRow(row, lineWidth());
    const int column = static_cast<int>(std::min(offset - here.shownFrom, here.length));
    const QTextLine line = layout->lineForTextPosition(column);
    if (!line.isValid()) return {here.shownFrom, here.shownFrom + here.length};
    return {here.shownFrom + static_cast<size_t>(line.textStart()),
            here.shownFrom + static_cast<size_t>(line.textStart() + line.textLength())};
}

std::pair<size_t, size_t> LongTextView::shownParagraphAround(size_t offset, size_t reach) const {
    const size_t row = rowOfShown(std::min(offset, shownLength_));
    size_t first = row;
    while (first > 0 && !breakAfter(first - 1) && offset - rows_[first - 1].shownFrom <= reach) --first;
    size_t last = row;
    while (!breakAfter(last) && last + 1 < rows_.size() && rows_[last + 1].shownFrom - offset <= reach)
        ++last;
    const size_t end = rows_[last].shownFrom + rows_[last].length;
    // A following break adds one shown character, so the range takes the "\n" with it.
    return {rows_[first].shownFrom, breakAfter(last) ? end + 1 : end};
}

TextView LongTextView::rowText(size_t row) const {
    return TextView(*text_).substr(rows_[row].from, rows_[row].length);
}

size_t LongTextView::rowOf(size_t position) const {
    // A position inside a skipped break belongs to the row before the break, as in rowOfShown.
    const auto after = std::upper_bound(rows_.begin(), rows_.end(), position,
                                        [](size_t at, const Row& row) { return at < row.from; });
    return static_cast<size_t>(after - rows_.begin()) - 1;
}

size_t LongTextView::firstVisibleRow() const {
    // The scroll value counts rows, and it is clamped to the last row.
    return std::min(static_cast<size_t>(verticalScrollBar()->value()), rows_.size() - 1);
}

bool LongTextView::wraps() const {
    return box_->lineWrapMode() != QPlainTextEdit::NoWrap;
}

qreal LongTextView::lineWidth() const {
    const qreal margin = box_->document()->documentMargin();
    // The width is the viewport width less a margin on each side, and never below 1. An unwrapped
    // box gets a width no row reaches, so each row lays out as one line.
    return wraps() ? std::max<qreal>(1, viewport()->width() - 2 * margin) : kUnwrappedWidth;
}

// A new layout is built on every call, with the box's font and wrap mode, and its lines are
// stacked from y = 0. Callers keep it only for one row's work.
std::unique_ptr<QTextLayout> LongTextView::layoutRow(size_t row, qreal width) const {
    auto layout = std::make_unique<QTextLayout>(qstringOf(rowText(row)), box_->font());
    QTextOption option = box_->document()->defaultTextOption();
    option.setWrapMode(wraps() ? box_->wordWrapMode() : QTextOption::NoWrap);
    layout->setTextOption(option);
    layout->beginLayout();
    qreal y = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout->endLayout();
    return layout;
}

void LongTextView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QPalette& palette = box_->palette();
    // The whole damaged rect is cleared to the box's base colour before rows are drawn, so nothing
    // is left where no row lands.
    painter.fillRect(event->rect(), palette.base());
    painter.setPen(palette.text().color());
    const qreal margin = box_->document()->documentMargin();
    const qreal x = margin - horizontalScrollBar()->value();
    const qreal width = lineWidth();
    const size_t cursorRow = rowOf(cursor_);
    qreal y = margin;
    qreal widest = widest_;
    // Rows are drawn from the first visible one, each below the last at its laid-out height, until
    // one starts past the viewport's bottom.
    for (size_t row = firstVisibleRow(); row < rows_.size() && y < viewport()->height(); ++row) {
        const auto layout = layoutRow(row, width);
        const Row& shown = rows_[row];
        QList<QTextLayout::FormatRange> selection;
        // The selection is clipped to this row and given relative to the row's start. A line break
        // is not in any row, so it is never highlighted.
        const size_t from = std::max(selectionStart(), shown.from);
        const size_t to = std::min(selectionEnd(), shown.from + shown.length);
        if (from < to) {
            QTextLayout::FormatRange range;
            range.start = static_cast<int>(from - shown.from);
            range.length = static_cast<int>(to - from);
            range.format.setBackground(palette.highlight());
            range.format.setForeground(palette.highlightedText());
            selection.append(range);
        }
        layout->draw(&painter, QPointF(x, y), selection);
        // The cursor is drawn only while the view has keyboard focus.
        if (row == cursorRow && hasFocus())
            layout->drawCursor(&painter, QPointF(x, y), static_cast<int>(cursor_ - shown.from));
        widest = std::max(widest, layout->maximumWidth());
        y += layout->boundingRect().height();
    }
    // widest_ only grows, and the horizontal range is refit only when a row wider than any painted
    // before has just been drawn.
    if (widest > widest_) {
        widest_ = widest;
        updateScrollBars();
    }
}

size_t LongTextView::positionAt(QPoint point) const {
    const qreal margin = box_->document()->documentMargin();
    // The x is taken in row coordinates, so the horizontal scroll is added back.
    const qreal x = point.x() - margin + horizontalScrollBar()->value();
    const qreal width = lineWidth();
    qreal y = margin;
    for (size_t row = firstVisibleRow(); row < rows_.size(); ++row) {
        const auto layout = layoutRow(row, width);
        const qreal height = layout->boundingRect().height();
        // Rows are walked until one reaches below the point. The walk also stops at the last row,
        // or at the row that follows the viewport's bottom. A point below all text therefore lands
        // on the last row checked.
        if (point.y() < y + height || row + 1 == rows_.size() || y > viewport()->height()) {
            QTextLine line = layout->lineAt(layout->lineCount() - 1);
            for (int i = 0; i < layout->lineCount(); ++i) {
                // Within the row, the first screen line whose bottom is below the point is taken.
                // The row's last line is the default.
                if (point.y() < y + layout->lineAt(i).rect().bottom()) {
                    line = layout->lineAt(i);
                    break;
                }
            }
            return rows_[row].from + static_cast<size_t>(line.xToCursor(x));
        }
        y += height;
    }
    // This is reached only when no row is walked.
    return text_->size();
}

QRect LongTextView::characterRect(size_t position) const {
    position = std::min(position, text_->size());
    const size_t target = rowOf(position);
    const qreal margin = box_->document()->documentMargin();
    const qreal x = margin - horizontalScrollBar()->value();
    const qreal width = lineWidth();
    qreal y = margin;
    // Only rows from the first visible one down to the target are laid out. A target above the
    // first visible row, or below the viewport's bottom, gives an empty rect.
    for (size_t row = firstVisibleRow(); row <= target && y < viewport()->height(); ++row) {
        const auto layout = layoutRow(row, width);
        if (row == target) {
            const int column = static_cast<int>(std::min(position - rows_[row].from, rows_[row].length));
            const QTextLine line = layout->lineForTextPosition(column);
            if (!line.isValid()) return {};
            const qreal left = line.cursorToX(column);
            const qreal right =
                column < line.textStart() + line.textLength() ? line.cursorToX(column + 1) : left + 1;
            return QRectF(x + left, y + line.y(), std::max<qreal>(1, right - left), line.height())
                .toAlignedRect();
        }
        y += layout->boundingRect().height();
    }
    return {};
}

void LongTextView::updateScrollBars() {
    const qreal spacing = QFontMetricsF(box_->font()).lineSpacing();
    // The page step counts how many rows fit at one line spacing. A wrapped row takes more space
    // than that, so ensureVisible trusts only half a page.
    const int visible = std::max(1, static_cast<int>(viewport()->height() / spacing));
    // The range goes up to the last row, so any row, even the last, can be scrolled to the top.
    verticalScrollBar()->setRange(0, static_cast<int>(rows_.size() - 1));
    verticalScrollBar()->setPageStep(visible);
    verticalScrollBar()->setSingleStep(1);
    const qreal margin = box_->document()->documentMargin();
    // With wrapping there is nothing to scroll sideways. Otherwise the range is what the widest
    // painted row and both margins exceed the viewport by: 900 + 2×4 − 600 = 308.
    const int overflow = wraps() ? 0 : static_cast<int>(widest_ + 2 * margin) - viewport()->width();
    horizontalScrollBar()->setRange(0, std::max(0, overflow));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(20);
}

void LongTextView::scrollContentsBy(int, int) {
    // Nothing is shifted pixel by pixel. The next paint reads the new scroll values.
    viewport()->update();
}

void LongTextView::scrollToRow(size_t row) {
    verticalScrollBar()->setValue(static_cast<int>(std::min(row, rows_.size() - 1)));
}

void LongTextView::ensureCursorVisible() {
    ensureVisible(cursor_);
}

void LongTextView::ensureVisible(size_t position) {
    position = std::min(position, text_->size());
    const size_t row = rowOf(position);
    const size_t first = firstVisibleRow();
    // Rows may wrap onto several lines, so only the first few of a page are sure to be on screen.
    const auto sure = static_cast<size_t>(std::max(1, verticalScrollBar()->pageStep() / 2));
    if (row < first) {
        scrollToRow(row);
    } else if (row >= first + sure) {
        scrollToRow(row + 1 - sure);
    }
    // Only an unwrapped row needs horizontal scrolling. The view scrolls left to the position, or
    // right so that the position and two margins fit.
    if (!wraps()) {
        const auto layout = layoutRow(row, kUnwrappedWidth);
        const qreal at = layout->lineAt(0).cursorToX(static_cast<int>(position - rows_[row].from));
        QScrollBar* bar = horizontalScrollBar();
        const int margin = static_cast<int>(box_->document()->documentMargin());
        if (at < bar->value()) {
            bar->setValue(static_cast<int>(at));
        } else if (at + 2 * margin > bar->value() + viewport()->width()) {
            bar->setValue(static_cast<int>(at) + 2 * margin - viewport()->width());
        }
    }
}

void LongTextView::setSelection(size_t anchor, size_t position) {
    // Both ends are clamped to the text's size before use. The scroll comes before the repaint, so
    // the cursor is painted in its new place.
    anchor_ = std::min(anchor, text_->size());
    cursor_ = std::min(position, text_->size());
    ensureCursorVisible();
    viewport()->update();
    announceCursor();
}

void LongTextView::placeCursorAfterInsertion(size_t from, size_t to) {
    // The selection collapses at `to`. When the inserted text spans a page of rows or more, its
    // first row goes to the top, scrolled fully left. With a page of 20, an insert from row 10 to
    // row 40 shows row 10 at the top.
    anchor_ = cursor_ = std::min(to, text_->size());
    const size_t first = rowOf(std::min(from, cursor_));
    if (rowOf(cursor_) - first >= static_cast<size_t>(verticalScrollBar()->pageStep())) {
        scrollToRow(first);
        horizontalScrollBar()->setValue(0);
    } else {
        ensureCursorVisible();
    }
    viewport()->update();
    announceCursor();
}

void LongTextView::selectAll() {
    anchor_ = 0;
    // Unlike setSelection, this does not scroll.
    cursor_ = text_->size();
    viewport()->update();
    announceCursor();
}

void LongTextView::announceCursor() {
    if (!QAccessible::isActive()) return;
    // Text positions are turned into shown offsets, and clamped to int, before they are announced.
    // The cursor event goes first, then the selection with its start and end.
    QAccessibleTextCursorEvent moved(this, accessibleOffset(shownOffset(cursor_)));
    QAccessible::updateAccessibility(&moved);
    QAccessibleTextSelectionEvent selected(this, accessibleOffset(shownOffset(selectionStart())),
                                           accessibleOffset(shownOffset(selectionEnd())));
    QAccessible::updateAccessibility(&selected);
}

void LongTextView::copy() const {
    // An empty selection leaves the clipboard as it was, and so does a missing clipboard.
    if (selectionStart() == selectionEnd()) return;
    if (QClipboard* board = QGuiApplication::clipboard())
        board->setText(TextBinding::displayFromCanonical(
            TextView(*text_).substr(selectionStart(), selectionEnd() - selectionStart())));
}

void LongTextView::setVisible(bool visible) {
    // The scroll-bar policies are swapped before the view shows or hides itself.
    takeBoxScrollBars(visible);
    QAbstractScrollArea::setVisible(visible);
}

void LongTextView::takeBoxScrollBars(bool take) {
    // The flag keeps a second take from saving the box's already-hidden policies over its real
    // ones, which would lose them for the restore.
    if (take == holdsBoxScrollBars_) return;
    holdsBoxScrollBars_ = take;
    if (take) {
        boxVertical_ = box_->verticalScrollBarPolicy();
        boxHorizontal_ = box_->horizontalScrollBarPolicy();
        setVerticalScrollBarPolicy(boxVertical_);
        setHorizontalScrollBarPolicy(boxHorizontal_);
        box_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    } else {
        box_->setVerticalScrollBarPolicy(boxVertical_);
        box_->setHorizontalScrollBarPolicy(boxHorizontal_);
    }
}

void LongTextView::resizeEvent(QResizeEvent* event) {
    // The page step and the horizontal range depend on the viewport's size.
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

bool LongTextView::eventFilter(QObject* watched, QEvent* event) {
    // The view follows the box viewport's resizes so it keeps covering it. The event is passed on,
    // not consumed.
    if (watched == box_->viewport() && event->type() == QEvent::Resize) setGeometry(box_->viewport()->rect());
    return QAbstractScrollArea::eventFilter(watched, event);
}

void LongTextView::mousePressEvent(QMouseEvent* event) {
    // Only the left button places the cursor. Shift keeps the anchor, so the click extends the
    // selection.
    if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
    setFocus(Qt::MouseFocusReason);
    cursor_ = positionAt(event->position().toPoint());
    if (!(event->modifiers() & Qt::ShiftModifier)) anchor_ = cursor_;
    viewport()->update();
    announceCursor();
}

void LongTextView::mouseMoveEvent(QMouseEvent* event) {
    // This handles a drag with the left button held. The anchor stays and only the cursor follows
    // the point.
    if (!(event->buttons() & Qt::LeftButton)) return QAbstractScrollArea::mouseMoveEvent(event);
    QPoint point = event->position().toPoint();
    // Dragging past the top or the bottom scrolls a row at a time.
    if (point.y() < 0) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        // The point is pulled back inside the viewport, so it hits the top or bottom row now on
        // screen.
        point.setY(0);
    } else if (point.y() >= viewport()->height()) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        point.setY(viewport()->height() - 1);
    }
    cursor_ = positionAt(point);
    viewport()->update();
    announceCursor();
}

bool LongTextView::changesText(const QKeyEvent& key) const {
    if (key.matches(QKeySequence::Paste) || key.matches(QKeySequence::Cut) || key.matches(QKeySequence::Undo) ||
        key.matches(QKeySequence::Redo))
        return true;
    if (key.key() == Qt::Key_Tab && !box_->tabChangesFocus() && !(key.modifiers() & Qt::ControlModifier))
        return true;  // the box takes a tab as typed text
    switch (key.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        break;
    }
    const QString typed = key.text();
    // Printable text without Ctrl or Alt counts as typing. Shift+A gives "A" and counts; Ctrl+A
    // does not.
    return !typed.isEmpty() && typed.front().isPrint() && !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

void LongTextView::keyPressEvent(QKeyEvent* event) {
    // Copy and SelectAll are tested first, so their shortcuts are never taken as typing.
    if (event->matches(QKeySequence::Copy)) return copy();
    if (event->matches(QKeySequence::SelectAll)) return selectAll();
    if (changesText(*event)) {
        // A text-changing key is never handled here. It is reported only when the box is editable,
        // and dropped otherwise.
        if (!box_->isReadOnly()) emit editRequested(*event);
        return;
    }
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    const bool whole = event->modifiers() & Qt::ControlModifier;
    const size_t row = rowOf(cursor_);
    const Row& here = rows_[row];
    const size_t column = cursor_ - here.from;
    const auto page = static_cast<size_t>(verticalScrollBar()->pageStep());
    // Up, Down and the page keys move by rows, not screen lines, and keep the column clamped to
    // the target row's length. From column 100, Up onto a row of length 40 lands at column 40.
    const auto sameColumn = [&](size_t target) { return rows_[target].from + std::min(column, rows_[target].length); };
    size_t to = cursor_;
    switch (event->key()) {
    case Qt::Key_Left:
        // At a row's start, Left goes to the end of the previous row, so a line break is crossed
        // in one step.
        to = column > 0 ? cursor_ - 1 : row > 0 ? rows_[row - 1].from + rows_[row - 1].length : cursor_;
        break;
    case Qt::Key_Right:
        to = column < here.length ? cursor_ + 1 : row + 1 < rows_.size() ? rows_[row + 1].from : cursor_;
        break;
    case Qt::Key_Up:
        to = row > 0 ? sameColumn(row - 1) : 0;
        break;
    case Qt::Key_Down:
        to = row + 1 < rows_.size() ? sameColumn(row + 1) : text_->size();
        break;
    case Qt::Key_PageUp:
        to = sameColumn(row > page ? row - page : 0);
        break;
    case Qt::Key_PageDown:
        to = sameColumn(std::min(row + page, rows_.size() - 1));
        break;
    case Qt::Key_Home:
        to = whole ? 0 : here.from;
        break;
    case Qt::Key_End:
        to = whole ? text_->size() : here.from + here.length;
        break;
    default:
        // Keys not listed here go to the base class, and the cursor stays where it is.
        return QAbstractScrollArea::keyPressEvent(event);
    }
    setSelection(extend ? anchor_ : to, to);
}

bool LongTextView::focusNextPrevChild(bool next) {
    if (!box_->tabChangesFocus() && !box_->isReadOnly()) return false;  // Tab is typed, as in the box
    // The box beneath would keep Tab for itself, so the widget that follows it is looked up here,
    // passing over widgets that hand their focus on (the box itself hands it to this view).
    const auto step = [next](QWidget* widget) { return next ? widget->nextInFocusChain() : widget->previousInFocusChain(); };
    // Widgets are walked in focus-chain order until the walk comes back to this view. It returns
    // false when none takes Tab.
    for (QWidget* widget = step(this); widget != this; widget = step(widget)) {
        const bool takesTab = (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy() && widget->isEnabled() &&
                              widget->isVisibleTo(window()) && window()->isAncestorOf(widget);
        if (takesTab) {
            widget->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

void LongTextView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    // The menu is built fresh each time. Its first action runs copy and is enabled only while
    // something is selected.
    QAction* copying = menu.addAction(QStringLiteral("复制(&C)"), this, &LongTextView::copy);
    copying->setEnabled(selectionStart() != selectionEnd());
    menu.addAction(QStringLiteral("全选(&A)"), this, &LongTextView::selectAll);
    menu.exec(event->globalPos());
}

}  // namespace xf::ui
