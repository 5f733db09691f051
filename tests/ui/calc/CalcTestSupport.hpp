#pragma once

#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <QtTest>

namespace xf::ui::test {

// Clicks a button as a user does, with the mouse in its middle.
inline void clickButton(QWidget& window, const QString& name) {
    auto* button = window.findChild<QPushButton*>(name);
    QVERIFY2(button, qPrintable(name));
    QTest::mouseClick(button, Qt::LeftButton);
}

// Renders the shown window; when XF_SCREENSHOT_DIR is set the picture is also saved there as
// <name>.png (the documentation's screenshots are made this way).
inline QImage screenshot(QWidget& window, const QString& name) {
    window.show();
    QCoreApplication::processEvents();
    const QImage image = window.grab().toImage();
    const QByteArray dir = qgetenv("XF_SCREENSHOT_DIR");
    if (!dir.isEmpty()) image.save(QDir(QString::fromLocal8Bit(dir)).filePath(name + QStringLiteral(".png")));
    return image;
}

// Whether a picture holds more than one colour (a window that rendered something).
inline bool hasContent(const QImage& image) {
    if (image.isNull()) return false;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            if (image.pixel(x, y) != first) return true;
    return false;
}

}  // namespace xf::ui::test
