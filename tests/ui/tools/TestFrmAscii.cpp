/*
 * Drives the ASCII code window as a user does. Command1 turns TxtA into slash-ended codes in TxtB,
 * and Command2 restores TxtB's codes into TxtC. Warnings are read from a MessageRecorder. Most
 * tests build their own FrmAscii. backToMainOnlyCloses opens one through WindowRegistry, with a
 * FakeMainInput installed through setMainInput, and clears that shared pointer before returning.
 * The big-text test relies on isBusy and on texts above kBigTextCharacters leaving the window
 * thread.
 */
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include "core/workbench/Host.hpp"
#include "support/UiTest.hpp"
#include "ui/common/BackgroundJob.hpp"
#include "ui/common/Messages.hpp"
#include "ui/common/QtText.hpp"
#include "ui/common/WindowRegistry.hpp"
#include "ui/tools/EncodingWindows.hpp"
#include "ui/tools/FrmAscii.hpp"

using namespace xf;
using namespace xf::ui;
using namespace xf::uitest;

class TestFrmAscii final : public QObject {
    Q_OBJECT
private slots:
    void showsItsCaptions();
    void convertsAndRestoresTheCodes();
    void restoresOnlyThePiecesThatAreCodes();
    void warnsAboutEmptyBoxes();
    void backToMainOnlyCloses();
    void convertsBigTextsAwayFromTheWindowThread();
};

void TestFrmAscii::showsItsCaptions() {
    FrmAscii window;
    QCOMPARE(window.windowTitle(), QStringLiteral("ASCII码转换器"));
    QCOMPARE(window.findChild<QPushButton*>("Command1")->text(), QStringLiteral("转换成ACII码"));
    QCOMPARE(window.findChild<QPushButton*>("Command2")->text(), QStringLiteral("把ACII码还原"));
    QCOMPARE(window.findChild<QLabel*>("Label2_1")->text(),
             QStringLiteral("转换后的字符串(结果默认用/分割)："));
    QCOMPARE(window.findChild<QLabel*>("Label1")->text(), QStringLiteral("正在转化的字符："));
}

void TestFrmAscii::convertsAndRestoresTheCodes() {
    FrmAscii window;
    window.show();
    typeText(box(window, "TxtA"), QStringLiteral("AB中"));
    click(window, "Command1");
    // 中 appears in its signed form: the unsigned 54992 used below minus 65536 gives −10544.
    QCOMPARE(box(window, "TxtB")->toPlainText(), QStringLiteral("65/66/-10544/"));
    click(window, "Command2");
    QCOMPARE(box(window, "TxtC")->toPlainText(), QStringLiteral("AB中"));

    // A second conversion replaces the lists instead of adding to them.
    typeText(box(window, "TxtA"), QStringLiteral("a"));
    // "a" was typed after the existing "AB中", so the new list holds all four codes, not the old
    // list with 97 added.
    click(window, "Command1");
    QCOMPARE(box(window, "TxtB")->toPlainText(), QStringLiteral("65/66/-10544/97/"));
    click(window, "Command2");
    QCOMPARE(box(window, "TxtC")->toPlainText(), QStringLiteral("AB中a"));
}

void TestFrmAscii::restoresOnlyThePiecesThatAreCodes() {
    FrmAscii window;
    window.show();
    MessageRecorder recorder;
    // "x" is no code and is skipped, while 65 restores "A", with no message.
    typeText(box(window, "TxtB"), QStringLiteral("x/65"));
    click(window, "Command2");
    QCOMPARE(box(window, "TxtC")->toPlainText(), QStringLiteral("A"));

    // Unsigned form of a double-byte code, an empty piece, a code without a character.
    clearByKeyboard(box(window, "TxtB"));
    // 54992 is the unsigned form of 中's code. The empty piece between the slashes is skipped,
    // 70000 and −32768 give no character, and 66 gives "B".
    typeText(box(window, "TxtB"), QStringLiteral("54992//70000/-32768/66"));
    click(window, "Command2");
    QCOMPARE(box(window, "TxtC")->toPlainText(), QStringLiteral("中B"));
    QVERIFY(recorder.messages().empty());
}

void TestFrmAscii::warnsAboutEmptyBoxes() {
    FrmAscii window;
    window.show();
    MessageRecorder recorder;

    // Old results are emptied before the warning.
    typeText(box(window, "TxtB"), QStringLiteral("65/"));
    // TxtC is filled here so that the second warning can be seen to empty it.
    click(window, "Command2");
    QCOMPARE(box(window, "TxtC")->toPlainText(), QStringLiteral("A"));

    // TxtA is empty, so this warns, and it also empties the "65/" left in TxtB.
    click(window, "Command1");
    QCOMPARE(recorder.messages().size(), size_t(1));
    QCOMPARE(recorder.messages()[0].body, QStringLiteral("请输入待转换的字符串！"));
    // Title and icon are checked as well as the text of the warning.
    QCOMPARE(recorder.messages()[0].title, QStringLiteral("中国星帆在线"));
    QCOMPARE(recorder.messages()[0].icon, QMessageBox::Warning);
    QCOMPARE(box(window, "TxtB")->toPlainText(), QString());

    click(window, "Command2");
    QCOMPARE(recorder.messages().size(), size_t(2));
    QCOMPARE(recorder.messages()[1].body, QStringLiteral("请输入待还原的字符串！"));
    QCOMPARE(recorder.messages()[1].title, QStringLiteral("中国星帆在线"));
    QCOMPARE(recorder.messages()[1].icon, QMessageBox::Warning);
    QCOMPARE(box(window, "TxtC")->toPlainText(), QString());
}

void TestFrmAscii::backToMainOnlyCloses() {
    FakeMainInput main;
    main.input = u"前文";
    // The fake's preset text would show any write that closing the window made to the main input.
    setMainInput(&main);
    registerEncodingWindows(WindowRegistry::instance());
    QPointer<QWidget> opened = WindowRegistry::instance().open(WindowId::Ascii);
    QVERIFY(qobject_cast<FrmAscii*>(opened.data()));
    QVERIFY(opened->isVisible());
    typeText(box(*opened, "TxtA"), QStringLiteral("AB"));
    click(*opened, "Command1");
    click(*opened, "BtnMain");

    QTRY_VERIFY(opened.isNull());
    QCOMPARE(main.input, Text(u"前文"));
    // Cleared, because `main` is a local that ends with this test.
    setMainInput(nullptr);
}

void TestFrmAscii::convertsBigTextsAwayFromTheWindowThread() {
    FrmAscii window;
    window.show();
    // kBigTextCharacters pieces of two characters make twice the limit, so the conversion goes to
    // the background job.
    const int pieces = static_cast<int>(kBigTextCharacters);  // two characters each
    // Filled at once with setPlainText, since typing this much key by key is not what the test is
    // about.
    box(window, "TxtA")->setPlainText(QStringLiteral("A中").repeated(pieces));
    click(window, "Command1");
    QVERIFY(window.isBusy());
    // TxtB stays empty until the job finishes.
    QCOMPARE(box(window, "TxtB")->toPlainText(), QString());
    // A click while the conversion runs waits for it, and then restores the codes it wrote.
    click(window, "Command2");
    // The waiting restore has not run yet, so TxtC is still empty here.
    QCOMPARE(box(window, "TxtC")->toPlainText(), QString());
    QTRY_VERIFY_WITH_TIMEOUT(!window.isBusy(), 60000);
    // Each "A中" piece gives "65/-10544/", and TxtC then holds the whole original text.
    QVERIFY(exact(box(window, "TxtB")) == tx(QStringLiteral("65/-10544/").repeated(pieces)));
    QVERIFY(exact(box(window, "TxtC")) == tx(QStringLiteral("A中").repeated(pieces)));
}

QTEST_MAIN(TestFrmAscii)
#include "TestFrmAscii.moc"
