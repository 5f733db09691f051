#include <QPushButton>
#include <QtTest>

#include "support/UiTest.hpp"
#include "ui/main/FrmMain.hpp"

using namespace xf;
using namespace xf::ui;

// The main window on small screens: every command button stays whole and on the window, at
// 1024×768 and on a 1920×1080 screen at twice the scale (960×540 logical pixels,
// less the window's frame).
class TestFrmMainLayout : public QObject {
    Q_OBJECT

private:
    // Whether every command button lies inside the window and is at least as big as its text needs.
    static void checkEveryButtonWhole(FrmMain& w) {
        const QRect inside = w.rect();
        const auto buttons = w.findChildren<QPushButton*>();
        QVERIFY(buttons.size() >= 38);
        for (QPushButton* button : buttons) {
            if (button->window() != &w) continue;
            const QRect at(button->mapTo(&w, QPoint(0, 0)), button->size());
            QVERIFY2(button->isVisible(), qPrintable(button->objectName()));
            QVERIFY2(inside.contains(at), qPrintable(button->objectName()));
            QVERIFY2(button->width() >= button->minimumSizeHint().width(), qPrintable(button->objectName()));
            QVERIFY2(button->height() >= button->minimumSizeHint().height(), qPrintable(button->objectName()));
        }
    }

private slots:
    void fitsNarrowScreens() {
        FrmMain w;
        QVERIFY2(w.minimumSizeHint().width() <= 1000, qPrintable(QString::number(w.minimumSizeHint().width())));
        QVERIFY2(w.minimumSizeHint().height() <= 480, qPrintable(QString::number(w.minimumSizeHint().height())));
    }

    void everyButtonWholeAtSmallSizes_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1024x768 less the frame and panel") << QSize(1000, 700);
        QTest::newRow("1920x1080 at scale 2 less the frame and panel") << QSize(940, 480);
    }

    void everyButtonWholeAtSmallSizes() {
        QFETCH(QSize, size);
        FrmMain w;
        w.show();
        w.resize(size);
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCoreApplication::processEvents();
        QVERIFY2(w.width() <= size.width(), qPrintable(QString::number(w.width())));
        QVERIFY2(w.height() <= size.height(), qPrintable(QString::number(w.height())));
        checkEveryButtonWhole(w);
    }
};

QTEST_MAIN(TestFrmMainLayout)
#include "TestFrmMainLayout.moc"
