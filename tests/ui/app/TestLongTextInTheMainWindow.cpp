/*
 * Opens the real main window, pastes about two million characters into the input box TxtA through
 * the clipboard, and checks that a LongTextView inside the box takes over display and focus. It
 * then reads the view's first row, counts the visible vertical scroll bars, and asks the focused
 * widget's accessibility interface for its description, length, first characters and cursor.
 * Settings go to a temporary folder set up once before the test.
 */
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "support/UiTest.hpp"
#include "ui/common/LongTextView.hpp"
#include "ui/common/TextBinding.hpp"
#include "ui/main/FrmMain.hpp"

using namespace xf;
using namespace xf::ui;

// A text of megabytes pasted into the main window's input box: shown from its first line, with
// one scroll bar, and read out by a screen reader as the box would read it.
class TestLongTextInTheMainWindow : public QObject {
    Q_OBJECT

private:
    // Holds the settings the window writes during the run, so the user's own settings stay
    // untouched.
    QTemporaryDir settingsFolder_;

private slots:
    void initTestCase() {
        QVERIFY(settingsFolder_.isValid());
        xf::uitest::keepSettingsIn(settingsFolder_.path());
    }

    void aPastedLongTextIsShownAndReadFromItsStart() {
        FrmMain w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* input = w.findChild<QPlainTextEdit*>(QStringLiteral("TxtA"));
        QVERIFY(input);
        QString lines;  // Base64 lines of 76 characters, 2 MB in all
        // 27,000 lines of 77 characters each, the newline included, come to 2,079,000 characters.
        for (int i = 0; i < 27000; ++i) lines += QString(76, QChar(u'a' + i % 26)) + QLatin1Char('\n');
        QGuiApplication::clipboard()->setText(lines);
        input->setFocus();
        // Select All comes first, so the paste replaces whatever the box holds rather than
        // inserting into it.
        QTest::keySequence(input, QKeySequence::SelectAll);
        QTest::keySequence(input, QKeySequence::Paste);

        auto* view = input->findChild<LongTextView*>();
        QVERIFY(view && view->isVisible());
        QCOMPARE(QApplication::focusWidget(), view);
        QCOMPARE(view->verticalScrollBar()->value(), 0);
        // The first row is compared with the canonical form of the pasted text, not its display
        // form, cut to one 76-character line.
        QCOMPARE(view->rowText(0), TextView(TextBinding::canonicalFromDisplay(lines)).substr(0, 76));
        int verticalBars = 0;
        for (const QScrollBar* bar : input->findChildren<QScrollBar*>())
            verticalBars += bar->orientation() == Qt::Vertical && bar->isVisible();
        QCOMPARE(verticalBars, 1);

        QAccessibleInterface* focused = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
        QVERIFY(focused && focused->textInterface());
        QCOMPARE(focused->text(QAccessible::Description), QStringLiteral("待操作字符框"));
        QCOMPARE(focused->textInterface()->characterCount(), lines.size());
        QCOMPARE(focused->textInterface()->text(0, 80), lines.left(80));
        // After a paste the cursor sits at the end of the text, so the reported position equals
        // the full length.
        QCOMPARE(focused->textInterface()->cursorPosition(), lines.size());
    }
};

QTEST_MAIN(TestLongTextInTheMainWindow)
#include "TestLongTextInTheMainWindow.moc"
