/*
 * Helpers for the window tests: they find named children of a window, drive them with Qt Test key
 * and mouse events or input method commits, and read text, labels and pictures back. Most helpers
 * take the window and an object name, and `control<>` ends the run when no child has that name.
 * typeText and clearByKeyboard give the widget focus before they send keys. QuitWatch sits on qApp
 * and swallows quit requests while recording that one came.
 */
#include "support/UiTest.hpp"

#include <QAbstractButton>
#include <QByteArray>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>
#include <QProgressDialog>
#include <QPushButton>
#include <QtTest>

#include "ui/common/TextBinding.hpp"

namespace xf::uitest {

void keepSettingsIn(const QString& folder) {
    // Both formats point at `folder`, so user-scope settings land there whichever format a
    // QSettings object uses.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
}

QPlainTextEdit* box(QWidget& window, const char* name) {
    return control<QPlainTextEdit>(window, name);
}

Text exact(QPlainTextEdit* edit) {
    // Reads through the edit's ui::TextBinding child rather than toPlainText, so the edit must
    // carry such a child.
    return edit->findChild<ui::TextBinding*>()->text();
}

QString labelText(QWidget& window, const char* name) {
    return control<QLabel>(window, name)->text();
}

void fillNumberedBoxes(QWidget& window, std::initializer_list<std::pair<int, const char*>> boxes) {
    for (const auto& [number, value] : boxes) {
        // The name comes from the number: 3 looks up "Text3". Unlike control<>, a missing box is
        // not checked here.
        auto* box = window.findChild<QLineEdit*>(QStringLiteral("Text%1").arg(number));
        // Emptied first, so the typed value replaces what the box held instead of adding to it.
        box->clear();
        QTest::keyClicks(box, value);
    }
}

void click(QWidget& window, const char* name) {
    control<QAbstractButton>(window, name)->click();
}

bool choose(QWidget& window, const char* list, const QString& entry) {
    auto* combo = control<QComboBox>(window, list);
    combo->setFocus();
    // Home goes to the first entry and each Down moves one on. With entries A, B and C, choosing C
    // takes Home, Down, Down and returns true. The count bounds the loop, so an absent entry stops
    // after count presses and returns false.
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < combo->count() && combo->currentText() != entry; ++i) QTest::keyClick(combo, Qt::Key_Down);
    return combo->currentText() == entry;
}

void clickButton(QWidget& window, const QString& name) {
    auto* button = window.findChild<QPushButton*>(name);
    // QVERIFY2 returns from this void function on failure, so no click is sent for a missing
    // button, and the failure names it.
    QVERIFY2(button, qPrintable(name));
    QTest::mouseClick(button, Qt::LeftButton);
}

void typeText(QWidget* widget, const QString& text) {
    widget->setFocus();
    for (const QChar c : text) {
        // ASCII characters go through toLatin1 as key clicks. Any other character, 中 for one, has
        // no key, so it arrives as an input method commit string.
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, c.toLatin1());
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QCoreApplication::sendEvent(widget, &commit);
        }
    }
}

void typeKeyTexts(QWidget* widget, const QString& text) {
    // This one does not set focus itself, and every key is Key_unknown carrying only its text.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void clearByKeyboard(QWidget* widget) {
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(widget, Qt::Key_Delete);
}

void replaceByKeyboard(QWidget* widget, const QString& text) {
    clearByKeyboard(widget);
    typeText(widget, text);
}

QImage screenshot(QWidget& window, const QString& name) {
    window.show();
    // Pending show and paint events are handled first, so grab renders the shown window.
    QCoreApplication::processEvents();
    const QImage image = window.grab().toImage();
    const QByteArray dir = qgetenv("XF_SCREENSHOT_DIR");
    // The picture is saved only when the variable is non-empty, as `name`.png in that folder, and
    // it is returned either way.
    if (!dir.isEmpty()) image.save(QDir(QString::fromLocal8Bit(dir)).filePath(name + QStringLiteral(".png")));
    return image;
}

bool hasContent(const QImage& image) {
    if (image.isNull()) return false;
    // Every third pixel in each direction is compared with the top-left one. A 9×9 picture samples
    // x and y at 0, 3 and 6, which makes nine pixels. A null or single-colour picture gives false.
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            if (image.pixel(x, y) != first) return true;
    return false;
}

Text repeated(TextView piece, int times) {
    Text text;
    // A `times` of zero or less gives an empty text.
    for (int i = 0; i < times; ++i) text.append(piece);
    return text;
}

void cancelProgress(QWidget& window) {
    auto* progress = window.findChild<QProgressDialog*>(QStringLiteral("ProgressBusy"));
    QVERIFY(progress);
    // Clicks the first QPushButton child found in the dialog. QVERIFY above returns early when no
    // dialog is found.
    progress->findChild<QPushButton*>()->click();
}

bool QuitWatch::eventFilter(QObject* watched, QEvent* event) {
    // Only a Quit sent to qApp is swallowed, and returning true stops it. Every other event goes
    // on to the base filter.
    if (watched == qApp && event->type() == QEvent::Quit) {
        asked = true;
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace xf::uitest
