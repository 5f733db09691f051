// 识别与修复, as a user drives it from the main window's 更多功能 menu: a file's encoding and
// script, the readings of a pasted text applied to the input box, garbled text repaired.

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "core/codec/Encodings.hpp"
#include "support/UiTest.hpp"
#include "ui/common/FileDialog.hpp"
#include "ui/common/WindowRegistry.hpp"
#include "ui/detect/DetectWindow.hpp"
#include "ui/detect/DetectWindows.hpp"
#include "ui/main/FrmMain.hpp"

using namespace xf;
using namespace xf::ui;
using namespace xf::uitest;

namespace {

// Triggers the MnuDetect action in the main window's tool menu, then looks the window up in the
// registry under WindowId::Detect. A missing window stops the whole run with qFatal, so no case
// goes on with a null pointer.
DetectWindow* openFrom(FrmMain& main) {
    main.toolMenu()->findChild<QAction*>(QStringLiteral("MnuDetect"))->trigger();
    auto* window = qobject_cast<DetectWindow*>(WindowRegistry::instance().find(WindowId::Detect));
    if (!window) qFatal("the detect window did not open");
    return window;
}

}  // namespace

class TestDetectWindow final : public QObject {
    Q_OBJECT

private:
    // Holds the files the cases write; QTemporaryDir deletes it and its contents when the test
    // object is destroyed.
    QTemporaryDir folder_;

private slots:
    // Runs once, before any case; the detect windows must be registered before openFrom triggers
    // the menu action.
    void initTestCase() {
        QVERIFY(folder_.isValid());
        registerDetectWindows(WindowRegistry::instance());
    }

    void opensAFileAndNamesItsEncodingAndScript() {
        FrmMain main;
        main.show();
        DetectWindow* w = openFrom(main);
        // The detect window is a top-level window of its own, yet the main window is its parent.
        QVERIFY(w->isWindow() && w->parentWidget() == &main);
        const QString path = folder_.filePath(QStringLiteral("big5.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The phrase is stored as Big5 bytes, so it only reads back correctly if the window picks
        // Big5 when it opens the file.
        const std::string bytes = encodeText(u"請輸入密碼", Encoding::Big5);
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        file.close();

        // The recorder supplies path as the answer to the next file dialog, so clicking OpenFile
        // needs no real dialog.
        FileDialogRecorder dialogs;
        dialogs.answerNext(path);
        click(*w, "OpenFile");
        QCOMPARE(exact(box(*w, "TxtText")), Text(u"請輸入密碼"));
        // Only the prefix is fixed, because the confidence after 把握 may vary; on failure QVERIFY2
        // prints the actual label.
        QVERIFY2(labelText(*w, "LabEncoding").startsWith(QStringLiteral("Big5（把握 ")),
                 qPrintable(labelText(*w, "LabEncoding")));
        QCOMPARE(labelText(*w, "LabScript"), QStringLiteral("繁体"));
        QVERIFY2(labelText(*w, "LabReason").contains(QStringLiteral("按 Big5 读出")),
                 qPrintable(labelText(*w, "LabReason")));
        w->close();
    }

    // A pasted Base64 text lists its decoded reading; the reading goes to the input box.
    void appliesAReadingToTheInputBox() {
        FrmMain main;
        main.show();
        // The input box starts with other text, so the final comparison shows that the reading
        // replaces it.
        main.setText(Box::TxtA, u"原来的文字");
        DetectWindow* w = openFrom(main);
        // Before any text is typed there is no reading to apply.
        QVERIFY(!control<QPushButton>(*w, "ApplyReading")->isEnabled());
        typeText(box(*w, "TxtText"), QStringLiteral("5Lit5paH5a2X56ym5Liy"));  // Base64 of UTF-8 中文字符串
        auto* readings = control<QListWidget>(*w, "LstReadings");
        int found = -1;
        // The order of the rows is not relied on; if several rows contain the phrase, the last one
        // is chosen.
        for (int row = 0; row < readings->count(); ++row) {
            if (readings->item(row)->text().contains(QStringLiteral("中文字符串"))) found = row;
        }
        QVERIFY2(found >= 0, "no reading gives 中文字符串");
        readings->setCurrentRow(found);
        click(*w, "ApplyReading");
        // The box holds exactly the decoded phrase, so the earlier text was replaced rather than
        // added to.
        QCOMPARE(main.text(Box::TxtA), Text(u"中文字符串"));
        w->close();
    }

    void repairsGarbledText() {
        FrmMain main;
        main.show();
        DetectWindow* w = openFrom(main);
        typeText(box(*w, "TxtText"), QStringLiteral("鍏ㄥ浗浜烘皯"));  // 全国人民 in UTF-8 read as GBK
        // The repaired text appears as the garbled text is typed, with no button click.
        QCOMPARE(box(*w, "TxtRepaired")->toPlainText(), QStringLiteral("全国人民"));
        // The repair label names GBK, the encoding through which the text was misread.
        QVERIFY2(labelText(*w, "LabRepair").contains(QStringLiteral("GBK")),
                 qPrintable(labelText(*w, "LabRepair")));
        w->close();
    }
};

QTEST_MAIN(TestDetectWindow)
#include "TestDetectWindow.moc"
