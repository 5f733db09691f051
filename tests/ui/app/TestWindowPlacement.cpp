#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "ui/common/WindowPlacement.hpp"

using namespace xf::ui;

// A window comes back where the user left it, and at the size they gave it.
class TestWindowPlacement : public QObject {
    Q_OBJECT

private:
    QTemporaryDir settingsFolder_;

private slots:
    void initTestCase() {
        QVERIFY(settingsFolder_.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder_.path());
    }

    void closedWindowReopensWithItsSizeAndPosition() {
        const QRect left(QPoint(60, 40), QSize(420, 310));
        {
            QWidget first;
            rememberPlacement(&first, QStringLiteral("Probe"));
            first.setGeometry(left);
            first.show();
            QVERIFY(QTest::qWaitForWindowExposed(&first));
            first.close();
        }
        QWidget second;
        second.resize(200, 100);
        rememberPlacement(&second, QStringLiteral("Probe"));
        QCOMPARE(second.size(), left.size());
        QCOMPARE(second.geometry().topLeft(), left.topLeft());
    }

    void unknownKeyKeepsTheWindowAsBuilt() {
        QWidget window;
        window.resize(234, 123);
        rememberPlacement(&window, QStringLiteral("NeverSaved"));
        QCOMPARE(window.size(), QSize(234, 123));
    }
};

QTEST_MAIN(TestWindowPlacement)
#include "TestWindowPlacement.moc"
