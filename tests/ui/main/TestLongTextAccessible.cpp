/*
 * Checks that a screen reader reads LongTextView as it reads a QPlainTextEdit filled through
 * TextBinding. Helpers fetch a widget's accessible text interface and collect the text and
 * half-open offsets answered for an "at", "before" or "after" query. Small texts are compared with
 * the box offset by offset for every boundary type, and then for caret and selection. A fixed
 * sample checks the before/after answers against known offsets. A listing bigger than
 * TextBinding::kShownAtOnce checks that the binding hands over to a LongTextView whose offsets are
 * those of the shown text, with each CR LF counted as one character, for both keyboard and
 * screen-reader selection.
 */
#include <QAccessible>
#include <QPlainTextEdit>
#include <QtTest>
#include <vector>

#include "ui/common/LongTextView.hpp"
#include "ui/common/QtText.hpp"
#include "ui/common/TextBinding.hpp"

using namespace xf;
using namespace xf::ui;

namespace {

// Yields null when the object has no accessible interface, or when that interface has no text
// interface.
QAccessibleTextInterface* textOf(QObject* object) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible ? accessible->textInterface() : nullptr;
}

// One answer of a text query: the text and its range [start, end). The defaulted == compares all
// three fields, so a difference in the offsets alone fails the comparison.
struct Stretch {
    QString text;
    int start;
    int end;
    bool operator==(const Stretch&) const = default;
};

QString describe(const Stretch& stretch) {
    return QStringLiteral("\"%1\" [%2, %3)").arg(stretch.text).arg(stretch.start).arg(stretch.end);
}

enum class Where { At, Before, After };

// Runs the query that matches `where`, and the interface writes the range through the two
// pointers.
Stretch stretchOf(QAccessibleTextInterface* text, Where where, int offset,
                  QAccessible::TextBoundaryType type) {
    // Both offsets begin at 0, so an offset the interface leaves unwritten reads as 0.
    Stretch stretch{{}, 0, 0};
    switch (where) {
        case Where::At:
            stretch.text = text->textAtOffset(offset, type, &stretch.start, &stretch.end);
            break;
        case Where::Before:
            stretch.text = text->textBeforeOffset(offset, type, &stretch.start, &stretch.end);
            break;
        case Where::After:
            stretch.text = text->textAfterOffset(offset, type, &stretch.start, &stretch.end);
            break;
    }
    return stretch;
}

// Lines of the kind a hex listing holds, `count` of them with CR LF breaks.
Text listing(size_t count) {
    Text out;
    for (size_t i = 0; i < count; ++i)
        out += tx(QStringLiteral("行%1： D0D0 ABCD\r\n").arg(i, 6, 10, QLatin1Char('0')));
    return out;
}

}  // namespace

// A screen reader reads the long-text view as it reads an ordinary box: the same characters at
// the same offsets (every line break one character), the caret and the selection.
class TestLongTextAccessible : public QObject {
    Q_OBJECT

private slots:
    void readsASmallTextExactlyAsTheBoxDoes_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("lines, words, sentences")
            << QStringLiteral("第一行 中文。\r\nTwo words here. And more!\r\n\r\nlast");
        // A lone CR and a lone LF must each count as one break, as CR LF does.
        QTest::newRow("lone CR and LF") << QStringLiteral("ab\rcd\nef\r\n");
        // The emoji takes two UTF-16 code units in the QString, so the offsets after it are
        // shifted by two on both sides.
        QTest::newRow("a surrogate pair") << QStringLiteral("x\U0001F600y z");
    }

    void readsASmallTextExactlyAsTheBoxDoes() {
        QFETCH(QString, text);
        const Text canonical = tx(text);
        QPlainTextEdit box;
        // Both widgets are unwrapped, so line stretches follow the breaks in the text rather than
        // the widget width.
        box.setLineWrapMode(QPlainTextEdit::NoWrap);
        // The box gets its text through the binding, so the box and the view show the same display
        // form of the canonical text.
        TextBinding binding(&box);
        binding.setText(canonical);
        QPlainTextEdit host;
        host.setLineWrapMode(QPlainTextEdit::NoWrap);
        auto* view = new LongTextView(&host);
        view->setText(std::make_shared<const Text>(canonical));
        box.resize(600, 300);
        host.resize(600, 300);
        box.show();
        host.show();
        view->show();
        // The view is a child of host, so it is exposed along with host.
        QVERIFY(QTest::qWaitForWindowExposed(&host));

        QAccessibleTextInterface* expected = textOf(&box);
        QAccessibleTextInterface* actual = textOf(view);
        QVERIFY(expected && actual);
        const int count = expected->characterCount();
        QCOMPARE(actual->characterCount(), count);
        QCOMPARE(actual->text(0, count), expected->text(0, count));
        // The stretch at each offset, and the one before it, are those the box reads out. (Asked
        // for the stretch before the first one, the box answers with the first one itself;
        // the view answers that there is none, see stretchesBeforeAndAfter.)
        const QAccessible::TextBoundaryType types[] = {
            QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
            QAccessible::LineBoundary, QAccessible::ParagraphBoundary};
        for (const auto type : types) {
            // The offset equal to count, just past the last character, is queried too.
            for (int offset = 0; offset <= count; ++offset) {
                for (const Where where : {Where::At, Where::Before}) {
                    if (where == Where::Before && stretchOf(expected, Where::At, offset, type).start == 0)
                        continue;
                    const Stretch want = stretchOf(expected, where, offset, type);
                    const Stretch got = stretchOf(actual, where, offset, type);
                    QVERIFY2(got == want,
                             qPrintable(QStringLiteral("%1 offset %2, boundary %3: %4, the box %5")
                                            .arg(where == Where::At ? "at" : "before")
                                            .arg(offset)
                                            .arg(int(type))
                                            .arg(describe(got), describe(want))));
                }
            }
        }

        // The caret and the selection, set by either side, read the same.
        for (const auto& [anchor, cursor] : std::vector<std::pair<int, int>>{{1, 4}, {count, 2}, {3, 3}}) {
            // The three pairs cover a forward selection, a backward selection anchored at the end,
            // and an empty one (anchor equals cursor) that leaves only a caret.
            expected->setSelection(0, anchor, cursor);
            actual->setSelection(0, anchor, cursor);
            QCOMPARE(actual->cursorPosition(), expected->cursorPosition());
            QCOMPARE(actual->selectionCount(), expected->selectionCount());
            int wantStart = 0, wantEnd = 0, gotStart = 0, gotEnd = 0;
            expected->selection(0, &wantStart, &wantEnd);
            actual->selection(0, &gotStart, &gotEnd);
            QCOMPARE(gotStart, wantStart);
            QCOMPARE(gotEnd, wantEnd);
        }
    }

    void stretchesBeforeAndAfter_data() {
        QTest::addColumn<int>("where");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        // The columns hold Where as int, so Where needs no registration as a meta-type.
        const int before = int(Where::Before);
        const int after = int(Where::After);
        // Shown: "第一行 中文。\nTwo words here. And more!\n\nlast"
        QTest::newRow("line before the second")
            << before << 12 << int(QAccessible::LineBoundary) << QStringLiteral("第一行 中文。") << 0 << 7;
        // When no stretch exists, the answer is an empty string with both offsets -1.
        QTest::newRow("no line before the first")
            << before << 3 << int(QAccessible::LineBoundary) << QString() << -1 << -1;
        QTest::newRow("word before") << before << 12 << int(QAccessible::WordBoundary)
                                     << QStringLiteral("Two") << 8 << 11;
        QTest::newRow("line after the first") << after << 0 << int(QAccessible::LineBoundary)
                                              << QStringLiteral("Two words here. And more!") << 8 << 33;
        // The empty third line lies between the breaks at 33 and 34, so it is the empty stretch
        // [34,34).
        QTest::newRow("the empty line after")
            << after << 8 << int(QAccessible::LineBoundary) << QString() << 34 << 34;
        QTest::newRow("no line after the last")
            << after << 36 << int(QAccessible::LineBoundary) << QString() << -1 << -1;
        QTest::newRow("word after") << after << 0 << int(QAccessible::WordBoundary)
                                    << QStringLiteral("中文。") << 4 << 7;
        // The character after offset 6 is the line break: a single "\n" at [7,8), although the
        // text holds CR LF there.
        QTest::newRow("line break after")
            << after << 6 << int(QAccessible::CharBoundary) << QStringLiteral("\n") << 7 << 8;
    }

    void stretchesBeforeAndAfter() {
        QFETCH(int, where);
        QFETCH(int, offset);
        QFETCH(int, type);
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, end);
        QPlainTextEdit host;
        host.setLineWrapMode(QPlainTextEdit::NoWrap);
        // The view is never shown here; only its accessible answers are checked.
        auto* view = new LongTextView(&host);
        view->setText(
            std::make_shared<const Text>(u"第一行 中文。\r\nTwo words here. And more!\r\n\r\nlast"));
        const Stretch got =
            stretchOf(textOf(view), Where(where), offset, QAccessible::TextBoundaryType(type));
        QCOMPARE(got.text, text);
        QCOMPARE(got.start, start);
        QCOMPARE(got.end, end);
    }

    void readsATextOverAMebibyte() {
        QPlainTextEdit box;
        box.setAccessibleName(QStringLiteral("结果"));
        box.setReadOnly(true);
        TextBinding binding(&box);
        box.resize(500, 300);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const size_t lines = 80000;  // 20 characters and a CR LF each: over 1 MiB
        const Text big = listing(lines);
        // The listing must be larger than kShownAtOnce, or the binding gives no LongTextView.
        QVERIFY(big.size() > TextBinding::kShownAtOnce);
        binding.setText(big);
        LongTextView* view = binding.longView();
        QVERIFY(view);

        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(view);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::EditableText);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("结果"));
        QVERIFY(accessible->state().readOnly && accessible->state().multiLine);
        QAccessibleTextInterface* text = accessible->textInterface();
        QVERIFY(text);
        // The shown form counts each CR LF as one character, so count is 80000 × 19 = 1,520,000.
        const QString shown = TextBinding::displayFromCanonical(big);
        const int count = static_cast<int>(shown.size());
        QCOMPARE(text->characterCount(), count);
        QCOMPARE(text->text(0, 10), shown.left(10));
        QCOMPARE(text->text(count - 30, count), shown.right(30));
        const int lastLine = count - 19;  // the last line, without its line break
        Stretch line{{}, 0, 0};
        // lastLine + 3 falls inside the six digits. The line stretch is 18 characters, without its
        // break.
        line.text = text->textAtOffset(lastLine + 3, QAccessible::LineBoundary, &line.start, &line.end);
        QCOMPARE(line.text, shown.mid(lastLine, 18));
        QCOMPARE(line.start, lastLine);
        // lastLine + 10 falls inside "D0D0", which takes offsets 9 to 12 of the line.
        line.text = text->textAtOffset(lastLine + 10, QAccessible::WordBoundary, &line.start, &line.end);
        QCOMPARE(line.text, QStringLiteral("D0D0"));

        // The caret and the selection follow the keyboard, at the offsets of the text as shown.
        view->setFocus();
        QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
        // Ctrl+End leaves the caret after the final break, at the start of the empty last line.
        QCOMPARE(text->cursorPosition(), count);
        // Each Shift+Up keeps column 0, so two of them reach the start of the second-to-last
        // listing line, at count − 2·19.
        QTest::keyClick(view, Qt::Key_Up, Qt::ShiftModifier);
        QTest::keyClick(view, Qt::Key_Up, Qt::ShiftModifier);
        QCOMPARE(text->selectionCount(), 1);
        int start = 0, end = 0;
        text->selection(0, &start, &end);
        QCOMPARE(start, count - 2 * 19);
        QCOMPARE(end, count);
        // Those two lines take 2·20 code units in the canonical text, because each break there is
        // CR LF.
        QCOMPARE(binding.selectedText(), big.substr(big.size() - 2 * 20));

        // …and a screen reader may set them.
        text->setSelection(0, 19, 38);
        // Shown [19,38) is the whole second line with its break, which is canonical [20,40).
        QCOMPARE(binding.selectedText(), big.substr(20, 20));
        // Setting only the caret drops the selection. With no break before offset 5, shown and
        // canonical offsets agree there.
        text->setCursorPosition(5);
        QCOMPARE(view->cursorPosition(), size_t{5});
        QCOMPARE(text->selectionCount(), 0);
    }
};

QTEST_MAIN(TestLongTextAccessible)
#include "TestLongTextAccessible.moc"
