/*
 * Drives a TextBinding over a real QPlainTextEdit and checks that the canonical text it holds,
 * with CR LF line breaks and whole lines, survives however the box shows it. Lines longer than
 * TextBinding::kLongestShownLine appear as several blocks split at soft breaks, yet text(),
 * selectedText() and the clipboard read them back without those breaks. A text longer than
 * TextBinding::kShownAtOnce is shown instead by a LongTextView laid over the box's viewport, while
 * the box's document stays empty. Paste, cut and delete there change the text in place; typing
 * first loads the text into the box's document behind a progress dialog that can be cancelled.
 * Each test builds its own box and binding, so only the system clipboard is shared between tests.
 */
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QVBoxLayout>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QtTest>

#include "ui/common/LongTextView.hpp"
#include "ui/common/QtText.hpp"
#include "ui/common/TextBinding.hpp"

using namespace xf;
using namespace xf::ui;

class TestTextBinding : public QObject {
    Q_OBJECT

private:
    // Held as size_t so it mixes with Text sizes and substr offsets without sign conversions; the
    // lines below are built as multiples of it, so each piece boundary falls at a known offset.
    static constexpr auto kPiece = static_cast<size_t>(TextBinding::kLongestShownLine);

    // Returns n code units cycling through the digits, unit i being the digit i % 10; such a line
    // has no space and no surrogate pair, so it can only be cut at the full piece length.
    static Text digits(size_t n) {
        Text out;
        for (size_t i = 0; i < n; ++i) out.push_back(static_cast<char16_t>(u'0' + i % 10));
        return out;
    }
    // QTextBlock::length counts the block's separator, hence the minus one; an empty document,
    // whose single block has length 1, gives 0.
    static int longestBlock(QPlainTextEdit& edit) {
        int longest = 0;
        for (QTextBlock b = edit.document()->begin(); b.isValid(); b = b.next())
            longest = std::max(longest, b.length() - 1);
        return longest;
    }

private slots:
    void longLinesAreShownInPiecesButReadBackWhole() {
        QPlainTextEdit edit;
        TextBinding binding(&edit);
        const Text line = digits(5 * kPiece + 17);
        const Text text = u"首行\r\n" + line + u"\r\n\r\nend";
        binding.setText(text);
        QCOMPARE(binding.text(), text);
        // The text has four lines, and the long one of 5 * kPiece + 17 units fills six blocks
        // (five full pieces and one of 17), which adds five soft breaks: 1 + 6 + 1 + 1 = 9 blocks.
        QCOMPARE(edit.document()->blockCount(), 4 + 5);
        // No block is wider than a piece, and the full pieces reach exactly kPiece.
        QCOMPARE(longestBlock(edit), static_cast<int>(kPiece));
        // Block 1 is the long line's first piece, right after the block of the first line.
        QCOMPARE(edit.document()->findBlockByNumber(1).text(), qs(line.substr(0, kPiece)));
    }

    void piecesEndAfterANearbySpaceAndNeverSplitAPair() {
        QPlainTextEdit edit;
        TextBinding binding(&edit);
        // The space sits at offset kPiece - 100, within reach of the limit, and more than a piece
        // of digits follows it.
        const Text spaced = digits(kPiece - 100) + u" " + digits(kPiece);
        binding.setText(spaced);
        // The first piece ends just after the space, so it holds kPiece - 99 units rather than
        // kPiece.
        QCOMPARE(edit.document()->firstBlock().text(), qs(spaced.substr(0, kPiece - 99)));

        // The surrogate pair takes units kPiece - 1 and kPiece, so a cut at kPiece would fall
        // between its halves.
        const Text paired = digits(kPiece - 1) + u"\U0001F600" + digits(10);
        binding.setText(paired);
        QCOMPARE(binding.text(), paired);
        // The piece stops one unit short so both halves move on together, which is why the last
        // block opens with the high surrogate while text() still holds the pair intact.
        QCOMPARE(edit.document()->firstBlock().length() - 1, static_cast<int>(kPiece - 1));
        QVERIFY(edit.document()->lastBlock().text().startsWith(QChar(0xD83D)));
    }

    void userEditsKeepTheWholeLine() {
        QPlainTextEdit edit;
        TextBinding binding(&edit);
        const Text line = digits(3 * kPiece);
        binding.setText(line);

        // Typing inside a piece and pressing Enter inside another: one character, one line break.
        QTextCursor cursor(edit.document());
        cursor.setPosition(10);
        edit.setTextCursor(cursor);
        QTest::keyClicks(&edit, QStringLiteral("x"));
        cursor.setPosition(static_cast<int>(kPiece) + 1 + 20);  // the second piece, after its soft break
        edit.setTextCursor(cursor);
        QTest::keyClick(&edit, Qt::Key_Return);
        Text expected = line;
        expected.insert(10, u"x");
        // Document positions count the typed x and the one soft break before the second piece, so
        // position kPiece + 21 is text offset kPiece + 20 once the x is in; the Return becomes a
        // single CR LF there.
        expected.insert(kPiece + 20, u"\r\n");
        QCOMPARE(binding.text(), expected);

        // Backspace at the start of a piece removes only the box's own break.
        binding.setText(line);
        cursor = QTextCursor(edit.document());
        // Position kPiece + 1 is the start of the second block, so the Backspace deletes only the
        // soft break before it, which never appears in text().
        cursor.setPosition(static_cast<int>(kPiece) + 1);
        edit.setTextCursor(cursor);
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QCOMPARE(binding.text(), line);
    }

    void selectionAndCopyLeaveTheSoftBreaksOut() {
        QPlainTextEdit edit;
        TextBinding binding(&edit);
        const Text line = digits(2 * kPiece);
        binding.setText(line + u"\r\nnext");
        QTextCursor cursor(edit.document());
        // The anchor sits five units before the end of the first piece, so the selection crosses a
        // soft break, a real line break and the last line.
        cursor.setPosition(static_cast<int>(kPiece) - 5);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        edit.setTextCursor(cursor);
        const Text tail = line.substr(kPiece - 5) + u"\r\nnext";
        // selectedText() gives the canonical form, with the soft break gone and the real break as
        // CR LF.
        QCOMPARE(binding.selectedText(), tail);
        QTest::keySequence(&edit, QKeySequence::Copy);
        // The clipboard gets the display form instead, where that line break is a lone LF.
        QCOMPARE(QGuiApplication::clipboard()->text(), qs(line.substr(kPiece - 5) + u"\nnext"));
    }

    void aPastedLongLineIsCutToo() {
        QPlainTextEdit edit;
        TextBinding binding(&edit);
        binding.setText(u"ab");
        const Text line = digits(3 * kPiece + 1);
        QGuiApplication::clipboard()->setText(qs(line + u"\r\nz"));
        QTextCursor cursor(edit.document());
        // Position 1 lies between a and b, so the paste goes into the middle of the box's one
        // line.
        cursor.setPosition(1);
        edit.setTextCursor(cursor);
        QTest::keySequence(&edit, QKeySequence::Paste);
        QCOMPARE(binding.text(), u"a" + line + u"\r\nzb");
        // The pasted line of 3 * kPiece + 1 units is cut into pieces like any text that is set.
        QCOMPARE(longestBlock(edit), static_cast<int>(kPiece));
    }

    // Pasted text comes from outside and is read as every input is: an LF alone is a CR LF, a CR
    // LF stays one line break, however the box takes the paste in.
    void pastedTextHasTheLineBreaksOfAnyInput() {
        // One unit over a piece, so the pasted line itself spans a soft break.
        const Text line = digits(kPiece + 1);
        {
            QPlainTextEdit edit;
            TextBinding binding(&edit);
            binding.setText(u"ab");
            QGuiApplication::clipboard()->setText(qs(line + u"\nx\r\ny"));
            QTextCursor cursor(edit.document());
            cursor.setPosition(1);
            edit.setTextCursor(cursor);
            QTest::keySequence(&edit, QKeySequence::Paste);
            // The lone LF became CR LF, and the CR LF stayed one break rather than two.
            QCOMPARE(binding.text(), u"a" + line + u"\r\nx\r\nyb");
        }
        {
            QPlainTextEdit edit;
            TextBinding binding(&edit);
            // One unit over kShownAtOnce is enough to hand the text to the long view.
            const Text big = digits(TextBinding::kShownAtOnce + 1);
            binding.setText(big);
            QVERIFY(binding.longView());
            // An empty selection at offset 0, so the paste goes in before the text.
            binding.longView()->setSelection(0, 0);
            QGuiApplication::clipboard()->setText(QStringLiteral("x\r\ny\nz"));
            QTest::keySequence(binding.longView(), QKeySequence::Paste);
            QCOMPARE(binding.text(), u"x\r\ny\r\nz" + big);
        }
    }

    void aVeryLongTextIsShownAtOnceByTheLongView() {
        QPlainTextEdit edit;
        TextBinding binding(&edit);
        edit.resize(400, 300);
        edit.show();
        binding.setText(u"old");
        QVERIFY(!binding.longView());
        // Lines here end with CR LF, a lone CR and a lone LF, and setText keeps each of them as it
        // is, unlike a paste.
        const Text big = u"首行\r\n" + digits(TextBinding::kShownAtOnce + 10) + u"\rlone CR\nlone LF";
        binding.setText(big);
        // showing() is true only while the text is being loaded into the box's document, and
        // setting a long text starts no such load.
        QVERIFY(!binding.showing());
        QCOMPARE(binding.text(), big);
        LongTextView* view = binding.longView();
        QVERIFY(view && view->isVisible());
        QCOMPARE(edit.document()->characterCount(), 1);  // the box's document holds none of it
        // Rows: the first line, the long line in rows of kRowLength, then the two short lines.
        const size_t longRows = (TextBinding::kShownAtOnce + 10 + LongTextView::kRowLength - 1) / LongTextView::kRowLength;
        QCOMPARE(view->rowCount(), 1 + longRows + 2);
        QCOMPARE(view->rowText(0), TextView(u"首行"));
        QCOMPARE(view->rowText(view->rowCount() - 1), TextView(u"lone LF"));
        view->grab();  // paints the rows on screen

        // A small text takes the box back.
        binding.setText(u"small");
        // The long view is removed and the box's own document shows the text again.
        QVERIFY(!binding.longView());
        QCOMPARE(edit.toPlainText(), QStringLiteral("small"));
    }

    void theLongViewSelectsCopiesAndReplacesInTheText() {
        QPlainTextEdit edit;
        TextBinding binding(&edit);
        edit.resize(400, 300);
        edit.show();
        const Text big = u"ab\r\ncd\r\n" + digits(TextBinding::kShownAtOnce);
        binding.setText(big);
        LongTextView* view = binding.longView();
        QVERIFY(view);
        view->setFocus();
        // Shift+Down from the start selects the first line and its CR LF.
        QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
        // Offsets are canonical: the first line with its CR LF spans units 0 to 4.
        QCOMPARE(binding.selectedText(), Text(u"ab\r\n"));
        QTest::keySequence(view, QKeySequence::Copy);
        // Copy gives the display form, with the CR LF as a lone LF.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("ab\n"));

        // A click on the first row puts the cursor there; a replacement goes into the text itself.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(1, 2));
        QCOMPARE(view->cursorPosition(), size_t{0});
        // Units 4 to 6 are cd, just past the first line's CR LF.
        view->setSelection(4, 6);
        QCOMPARE(binding.selectedText(), Text(u"cd"));
        binding.replaceSelection(u"XY");
        QCOMPARE(binding.text(), u"ab\r\nXY\r\n" + digits(TextBinding::kShownAtOnce));
        // The cursor lands after the replacement, at 4 + 2.
        QCOMPARE(binding.longView()->cursorPosition(), size_t{6});

        QTest::keySequence(view, QKeySequence::SelectAll);
        QCOMPARE(binding.selectedText(), binding.text());
    }

    // A long text shows from its first line: one pasted into an empty box (not its empty last
    // line, which looked like an empty box), one pasted over a long text, and one the program sets.
    void aLongTextIsShownFromItsFirstLine() {
        QPlainTextEdit edit;
        TextBinding binding(&edit);
        edit.resize(400, 300);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        QString lines;  // Base64 lines of 76 characters, over a mebibyte in all
        // Each line is 76 letters and an LF, 77 units, so 16000 lines make 1232000 units.
        for (int i = 0; i < 16000; ++i) lines += QString(76, QChar(u'A' + i % 26)) + QLatin1Char('\n');
        QGuiApplication::clipboard()->setText(lines);
        edit.setFocus();
        // The paste into the focused, empty box is what switches it to the long view.
        QTest::keySequence(&edit, QKeySequence::Paste);
        LongTextView* view = binding.longView();
        QVERIFY(view);
        // The clipboard's LF breaks read back in canonical form, as canonicalFromDisplay gives
        // them.
        QCOMPARE(binding.text(), TextBinding::canonicalFromDisplay(lines));
        QCOMPARE(view->verticalScrollBar()->value(), 0);
        QCOMPARE(view->firstVisibleRow(), size_t{0});
        QCOMPARE(view->rowText(0), TextView(binding.text()).substr(0, 76));
        QCOMPARE(view->cursorPosition(), binding.text().size());  // after the paste, as in any box

        QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
        // Ctrl+End scrolls down first, so the checks that follow see the view return to the top
        // rather than merely stay there.
        QVERIFY(view->verticalScrollBar()->value() > 0);
        QTest::keySequence(view, QKeySequence::SelectAll);
        QGuiApplication::clipboard()->setText(QStringLiteral("第一行\n") + lines);
        // A paste over a whole-text selection keeps the same view and scrolls it back up.
        QTest::keySequence(view, QKeySequence::Paste);
        QCOMPARE(view->verticalScrollBar()->value(), 0);
        QCOMPARE(view->rowText(0), TextView(u"第一行"));

        QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
        // setText while scrolled to the end also starts the view from the top.
        binding.setText(u"新的\r\n" + TextBinding::canonicalFromDisplay(lines));
        QCOMPARE(view->verticalScrollBar()->value(), 0);
        QCOMPARE(view->rowText(0), TextView(u"新的"));
    }

    // The view lies over the box's viewport: while it shows, its scroll bars stand in for the
    // box's, never beside them.
    void theLongViewShowsOneScrollBarOfEachKind() {
        QPlainTextEdit edit;
        edit.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);  // as the main window's boxes have it
        edit.setLineWrapMode(QPlainTextEdit::NoWrap);
        TextBinding binding(&edit);
        edit.resize(400, 300);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        // findChildren searches recursively, so a visible bar anywhere inside the box counts,
        // whichever widget owns it.
        const auto shownBars = [&](Qt::Orientation orientation) {
            int shown = 0;
            for (const QScrollBar* bar : edit.findChildren<QScrollBar*>())
                shown += bar->orientation() == orientation && bar->isVisible();
            return shown;
        };
        binding.setText(digits(TextBinding::kShownAtOnce + 10) + u"\r\nnext");
        LongTextView* view = binding.longView();
        QVERIFY(view);
        view->grab();  // paints, which measures the rows for the horizontal bar
        QTRY_COMPARE(shownBars(Qt::Horizontal), 1);  // shown once the view has measured its rows
        // One vertical bar in all, and the next check shows it is the view's, even though the
        // box's policy keeps its own always on.
        QCOMPARE(shownBars(Qt::Vertical), 1);
        QVERIFY(view->verticalScrollBar()->isVisible());
        // The view covers exactly the box's viewport.
        QCOMPARE(view->geometry(), edit.viewport()->rect());

        binding.setText(u"small");
        // Back in the box, its vertical bar shows again and its always-on policy is still set.
        QCOMPARE(shownBars(Qt::Vertical), 1);
        QVERIFY(edit.verticalScrollBar()->isVisible());
        QCOMPARE(edit.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(shownBars(Qt::Horizontal), 0);
    }

    void typingIntoTheLongViewEditsTheText() {
        QPlainTextEdit edit;
        TextBinding binding(&edit);
        edit.show();
        const Text big = digits(TextBinding::kShownAtOnce + 10);
        binding.setText(big);
        LongTextView* view = binding.longView();
        view->setFocus();
        // Ctrl+End puts the cursor at the end of the text, where the z is expected.
        QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(view, QStringLiteral("z"));
        // The text goes into the box's document away from the window's thread, then takes the key.
        QTRY_VERIFY_WITH_TIMEOUT(!binding.showing(), 20000);
        QVERIFY(!binding.longView());
        // The box is editable again once the load is over.
        QVERIFY(!edit.isReadOnly());
        QCOMPARE(binding.text(), big + u"z");
        // The loaded document is cut into pieces like any text that is set.
        QCOMPARE(edit.document()->firstBlock().text(), qs(big.substr(0, kPiece)));
    }

    void theLongViewTakesTheBoxsPlaceInTheTabOrderAndRefusesDroppedText() {
        QWidget window;
        auto* before = new QLineEdit(&window);
        auto* edit = new QPlainTextEdit(&window);
        auto* after = new QLineEdit(&window);
        // With this set, Tab moves the focus on instead of typing a tab into the box.
        edit->setTabChangesFocus(true);
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* widget : std::initializer_list<QWidget*>{before, edit, after}) layout->addWidget(widget);
        TextBinding binding(edit);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const Text big = digits(TextBinding::kShownAtOnce + 10);
        binding.setText(big);
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        // The view is reached by Tab where the box would be.
        QCOMPARE(QApplication::focusWidget(), binding.longView());
        QTest::keyClick(binding.longView(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), after);
        QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
        // Backtab walks the same order in reverse.
        QCOMPARE(QApplication::focusWidget(), binding.longView());
        QTest::keyClick(binding.longView(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), before);

        QMimeData data;
        data.setText(QStringLiteral("dropped"));
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit->viewport(), &drop);  // where a drop over the view lands
        // The drop is refused: the text is unchanged and the box's document still holds nothing.
        QCOMPARE(binding.text(), big);
        QCOMPARE(edit->document()->characterCount(), 1);
    }

    void pasteCutAndDeleteChangeTheLongTextInPlace() {
        QPlainTextEdit edit;
        TextBinding binding(&edit);
        const Text big = u"ab\r\ncd" + digits(TextBinding::kShownAtOnce);
        binding.setText(big);
        LongTextView* view = binding.longView();
        view->setSelection(2, 4);  // the CR LF
        QGuiApplication::clipboard()->setText(QStringLiteral("x\ny"));
        QTest::keySequence(view, QKeySequence::Paste);
        QVERIFY(!binding.showing());  // no document is laid out for it
        QCOMPARE(binding.longView(), view);
        // The pasted LF became CR LF and replaced the selected CR LF, giving x, CR, LF, y.
        QCOMPARE(binding.text(), u"abx\r\nycd" + digits(TextBinding::kShownAtOnce));
        // The cursor follows the four inserted units: 2 + 4 = 6.
        QCOMPARE(view->cursorPosition(), size_t{6});

        view->setSelection(0, 2);
        QTest::keySequence(view, QKeySequence::Cut);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("ab"));
        view->setSelection(0, 1);
        QTest::keyClick(view, Qt::Key_Delete);
        // Cut removed ab, leaving x first, and Delete then removed that x, so the text now starts
        // with the CR LF.
        QCOMPARE(binding.text(), u"\r\nycd" + digits(TextBinding::kShownAtOnce));
        QVERIFY(binding.longView());
    }

    void aReadOnlyLongViewIgnoresEditingKeys() {
        QPlainTextEdit edit;
        // The box's read-only flag governs the long view too.
        edit.setReadOnly(true);
        TextBinding binding(&edit);
        const Text big = digits(TextBinding::kShownAtOnce + 10);
        binding.setText(big);
        QTest::keyClicks(binding.longView(), QStringLiteral("z"));
        QVERIFY(!binding.showing());
        QCOMPARE(binding.text(), big);
    }

    void cancellingTheEditKeepsTheLongView() {
        QPlainTextEdit edit;
        TextBinding binding(&edit);
        const Text big = digits(TextBinding::kShownAtOnce + 10);
        binding.setText(big);
        QTest::keyClicks(binding.longView(), QStringLiteral("z"));
        // The typed key starts loading the text into the box, shown by a progress dialog.
        QVERIFY(binding.showing());
        // The dialog is a child of the box, found by its object name.
        auto* progress = edit.findChild<QProgressDialog*>(QStringLiteral("ProgressBusy"));
        QVERIFY(progress);
        progress->findChild<QPushButton*>()->click();  // 取消
        QVERIFY(!binding.showing());
        // Cancelling keeps the long view and drops the typed key.
        QVERIFY(binding.longView());
        QCOMPARE(binding.text(), big);
        QVERIFY(!edit.isReadOnly());

        // A new text while the edit is being prepared replaces both.
        QTest::keyClicks(binding.longView(), QStringLiteral("z"));
        // A setText during a load ends the load and shows the new short text in the box.
        binding.setText(u"new");
        QVERIFY(!binding.showing());
        QCOMPARE(binding.text(), Text(u"new"));
        QCOMPARE(edit.toPlainText(), QStringLiteral("new"));
        QVERIFY(!edit.isReadOnly());
    }
};

// QTEST_MAIN creates the application object and runs each private slot as a test.
QTEST_MAIN(TestTextBinding)
#include "TestTextBinding.moc"
