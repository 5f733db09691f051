/*
 * Checks the about window: its fixed texts, closing through OK, its system information window, and
 * the clicks that open links. Links go through a hook installed with setLinkHook, which records
 * each URL in a list instead of opening it. Each test that installs the hook removes it again with
 * an empty one.
 */
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QtTest>

#include "ui/common/Links.hpp"
#include "ui/common/WindowRegistry.hpp"
#include "ui/shell/AboutWindow.hpp"
#include "ui/shell/ShellWindows.hpp"

using namespace xf;
using namespace xf::ui;

class TestAboutWindow final : public QObject {
    Q_OBJECT
private slots:
    void showsTitleVersionAndDescription();
    void okCloses();
    void systemInformationListsTheMachine();
    void picturesAndDescriptionOpenTheAboutPage();
    void systemInformationAnswersF1AndClosesOnEsc();
};

void TestAboutWindow::showsTitleVersionAndDescription() {
    AboutWindow w;
    QCOMPARE(w.windowTitle(), QStringLiteral("星帆字符串处理工具 V1.7"));
    QCOMPARE(w.findChild<QLabel*>("lblTitle")->text(), QStringLiteral("星帆字符串处理工具 V1.7"));
    QCOMPARE(w.findChild<QLabel*>("lblVersion")->text(), QStringLiteral("版本：1.7"));
    QCOMPARE(w.findChild<QLabel*>("Label1")->text(), QStringLiteral("作者网站："));
    QCOMPARE(
        w.findChild<QLabel*>("lblDescription")->text(),
        QStringLiteral("一款处理字符串的绿色工具软件，它具有繁简体转换、URL和HTML编码转换、字母大小写转换、"
                       "半全角转换、区位码和ASCII码查询，WAP文档UTF-8和GB2312编码转换等功能，"
                       "是一款编程开发人员不可多得的辅助工具。 "));
}

void TestAboutWindow::okCloses() {
    WindowRegistry& registry = WindowRegistry::instance();
    // The shell windows must be registered before open() can build WindowId::About.
    registerShellWindows(registry);
    QWidget* about = registry.open(WindowId::About);
    QVERIFY(qobject_cast<AboutWindow*>(about));
    QCOMPARE(about->windowModality(), Qt::ApplicationModal);
    QVERIFY(about->isVisible());
    about->findChild<QPushButton*>("cmdOK")->click();
    // The check is retried while events run, so the registry may drop the window after click() has
    // returned.
    QTRY_VERIFY(registry.find(WindowId::About) == nullptr);
}

void TestAboutWindow::systemInformationListsTheMachine() {
    AboutWindow w;
    w.show();
    // The info window is created as a child of the about window on the first click, which is why
    // findChild finds it.
    QVERIFY(w.findChild<SystemInfoWindow*>() == nullptr);
    w.findChild<QPushButton*>("cmdSysInfo")->click();
    auto* info = w.findChild<SystemInfoWindow*>();
    QVERIFY(info);
    QVERIFY(info->isVisible());
    QCOMPARE(info->windowTitle(), QStringLiteral("系统信息"));
    QStringList values;
    // There are five rows, lblInfo_0 to lblInfo_4, and each must have text. Row 1 starts with the
    // kernel type, row 3 contains " GB", and row 4 is the running Qt version.
    for (int row = 0; row < 5; ++row) {
        auto* value = info->findChild<QLabel*>(QStringLiteral("lblInfo_%1").arg(row));
        QVERIFY2(value, qPrintable(QStringLiteral("row %1").arg(row)));
        QVERIFY(!value->text().isEmpty());
        values << value->text();
    }
    QVERIFY(values[1].startsWith(QSysInfo::kernelType()));  // the kernel
    QVERIFY(values[3].contains(QStringLiteral(" GB")));     // the memory
    QCOMPARE(values[4], QString::fromLatin1(qVersion()));
    info->findChild<QPushButton*>("cmdClose")->click();
    QTRY_VERIFY(w.findChild<SystemInfoWindow*>() == nullptr);
}

void TestAboutWindow::picturesAndDescriptionOpenTheAboutPage() {
    QList<QUrl> opened;
    // The lambda holds `opened` by reference, so the hook is removed before `opened` goes out of
    // scope.
    setLinkHook([&](const QUrl& url) { opened << url; });
    AboutWindow w;
    for (const char* name : {"picIcon", "ImgSoft", "lblDescription"})
        QTest::mouseClick(w.findChild<QLabel*>(name), Qt::LeftButton);
    QTest::mouseClick(w.findChild<QLabel*>("lblVersion"), Qt::LeftButton);  // not a link
    setLinkHook({});
    // Each of the three link labels adds one URL, and lblVersion adds none.
    QCOMPARE(opened, QList<QUrl>(3, linkUrl(LinkId::About)));
}

void TestAboutWindow::systemInformationAnswersF1AndClosesOnEsc() {
    QList<QUrl> opened;
    setLinkHook([&](const QUrl& url) { opened << url; });
    AboutWindow about;
    about.show();
    QTest::mouseClick(about.findChild<QPushButton*>("cmdSysInfo"), Qt::LeftButton);
    QPointer<SystemInfoWindow> info = about.findChild<SystemInfoWindow*>();
    QVERIFY(info);
    info->activateWindow();
    // The keys go to the active window, and activation may come late, so the comparison is
    // retried.
    QTRY_COMPARE(QApplication::activeWindow(), info.data());

    QTest::keyClick(info, Qt::Key_F1);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened[0].fragment(), helpSectionOf(WindowId::About));
    QVERIFY(info->isVisible());

    QTest::keyClick(info, Qt::Key_Escape);
    // The QPointer turns null only when the window is destroyed, so Esc must delete it and not
    // just hide it.
    QTRY_VERIFY(info.isNull());
    QVERIFY(about.isVisible());  // Esc closes the system information only
    setLinkHook({});
}

// The moc include supplies the meta-object for the Q_OBJECT class defined in this .cpp.
QTEST_MAIN(TestAboutWindow)
#include "TestAboutWindow.moc"
