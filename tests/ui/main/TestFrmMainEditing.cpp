#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QSet>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <vector>

#include "support/UiTest.hpp"
#include "ui/common/Links.hpp"
#include "ui/common/QtText.hpp"
#include "ui/common/WindowRegistry.hpp"
#include "ui/main/FrmMain.hpp"

using namespace xf;
using namespace xf::ui;

namespace {

// Records the top-level windows that receive a close event, in order.
class CloseRecorder final : public QObject {
public:
    // Object names in the order their close events arrived.
    QStringList closed;

protected:
    // Installed on the application, the filter sees events for every object; only windows are
    // recorded, and returning false lets each close go ahead.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Close && widget && widget->isWindow()) closed << widget->objectName();
        return false;
    }
};

// A stand-in tool window for the registry.
void registerStandIn(WindowId id, const QString& name) {
    // The name is captured by value because the factory outlives this call; each creation gives a
    // plain top-level widget with that object name.
    WindowRegistry::instance().setFactory(id, [name](QWidget* parent) {
        auto* window = new QWidget(parent, Qt::Window);
        window->setObjectName(name);
        return window;
    });
}

}  // namespace

class TestFrmMainEditing final : public QObject {
    Q_OBJECT

private:
    static QPlainTextEdit* box(FrmMain& w, const char* name) {
        return w.findChild<QPlainTextEdit*>(QString::fromLatin1(name));
    }
    // On a missing button QVERIFY2 fails the test and returns from this helper only, so the
    // caller's next lines still run.
    static void click(FrmMain& w, const QString& name) {
        auto* button = w.findChild<QToolButton*>(name);
        QVERIFY2(button, qPrintable(name));
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Selects `length` characters of the box from `start`, as a user dragging over them.
    static void select(QPlainTextEdit* edit, int start, int length) {
        // Setting the position and then moving with KeepAnchor selects the characters between
        // start and start + length.
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        edit->setTextCursor(cursor);
    }

private slots:
    void copyTakesSelectionOrWholeBox();
    void cutAndDeleteWithAndWithoutSelection();
    void pasteReplacesOnlyTheSelection();
    void swapPictureTwiceRestoresBothBoxes();
    void stripPicturesOpenCalculatorOrHelpPage();
    void mathListChoiceFillsTheResult();
    void wapButtonsConvertBothWays();
    void closeRoutineClosesWindowsInOrderAndEnds();
};

// With no selection the whole box is copied; the clipboard gets LF breaks while uitest::exact
// shows the box holding CR LF.
void TestFrmMainEditing::copyTakesSelectionOrWholeBox() {
    FrmMain w;
    box(w, "TxtB")->setPlainText(QStringLiteral("第一行\n第二行"));
    click(w, QStringLiteral("PicCopy_1"));
    // The clipboard carries Linux line breaks; the box keeps its CR LF inside.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("第一行\n第二行"));
    QVERIFY(uitest::exact(box(w, "TxtB")) == Text(u"第一行\r\n第二行"));
    // "第一行" plus its line break is 4 characters, so positions 4 to 7 select "第二行".
    select(box(w, "TxtB"), 4, 3);
    click(w, QStringLiteral("PicCopy_1"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("第二行"));
    QCOMPARE(box(w, "TxtB")->toPlainText(), QStringLiteral("第一行\n第二行"));
    box(w, "TxtB")->setPlainText(QStringLiteral("甲\n乙\n"));
    w.findChild<QPushButton*>(QStringLiteral("Cmd_10"))->click();  // 复制结果
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("甲\n乙\n"));
    QVERIFY(!QGuiApplication::clipboard()->text().contains(QLatin1Char('\r')));
}

// Cutting with no selection empties the box and puts all of its text on the clipboard.
void TestFrmMainEditing::cutAndDeleteWithAndWithoutSelection() {
    FrmMain w;
    box(w, "TxtA")->setPlainText(QStringLiteral("待处理的文字"));
    click(w, QStringLiteral("PicCut_0"));
    QCOMPARE(box(w, "TxtA")->toPlainText(), QString());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("待处理的文字"));

    box(w, "TxtB")->setPlainText(QStringLiteral("abcdef"));
    // Selecting positions 1 to 3 of "abcdef" covers "bc"; deleting leaves "adef" and leaves the
    // clipboard alone, and deleting again with no selection clears the box.
    select(box(w, "TxtB"), 1, 2);
    click(w, QStringLiteral("Picdelete_1"));
    QCOMPARE(box(w, "TxtB")->toPlainText(), QStringLiteral("adef"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("待处理的文字"));  // untouched
    click(w, QStringLiteral("Picdelete_1"));
    QCOMPARE(box(w, "TxtB")->toPlainText(), QString());
}

void TestFrmMainEditing::pasteReplacesOnlyTheSelection() {
    FrmMain w;
    QGuiApplication::clipboard()->setText(QStringLiteral("新"));
    box(w, "TxtB")->setPlainText(QStringLiteral("旧的结果"));
    // Positions 0 to 2 select "旧的", which the paste replaces with "新", giving "新结果".
    select(box(w, "TxtB"), 0, 2);
    click(w, QStringLiteral("PicPaste_1"));
    QCOMPARE(box(w, "TxtB")->toPlainText(), QStringLiteral("新结果"));
}

// The swap exchanges the two boxes, so a second swap gives back both original texts.
void TestFrmMainEditing::swapPictureTwiceRestoresBothBoxes() {
    FrmMain w;
    box(w, "TxtA")->setPlainText(QStringLiteral("上面"));
    box(w, "TxtB")->setPlainText(QStringLiteral("下面"));
    QCOMPARE(w.findChild<QToolButton*>("PicWeiKe_6")->toolTip(), QStringLiteral("上下交换"));
    click(w, QStringLiteral("PicWeiKe_6"));
    QCOMPARE(box(w, "TxtA")->toPlainText(), QStringLiteral("下面"));
    QCOMPARE(box(w, "TxtB")->toPlainText(), QStringLiteral("上面"));
    click(w, QStringLiteral("PicWeiKe_6"));
    QCOMPARE(box(w, "TxtA")->toPlainText(), QStringLiteral("上面"));
    QCOMPARE(box(w, "TxtB")->toPlainText(), QStringLiteral("下面"));
}

void TestFrmMainEditing::stripPicturesOpenCalculatorOrHelpPage() {
    FrmMain w;
    std::vector<QUrl> links;
    setLinkHook([&](const QUrl& url) { links.push_back(url); });
    const QString before = box(w, "TxtA")->toPlainText();
    // All 26 pictures must have a tooltip and an icon.
    for (int i = 0; i < 26; ++i) {
        auto* picture = w.findChild<QToolButton*>(QStringLiteral("PicWeiKe_%1").arg(i));
        QVERIFY(picture);
        QVERIFY(!picture->toolTip().isEmpty());
        QVERIFY(!picture->icon().isNull());
    }
    // Every page picture opens its own section, and the help pages hold that section.
    QSet<QString> sections;
    for (int i = 0; i < 26; ++i) {
        if (i == 6 || i == 13) continue;  // the swap and the calculator pictures act instead
        click(w, QStringLiteral("PicWeiKe_%1").arg(i));
        // sections only grows by new fragments, so a picture that opened an already seen section
        // would make links outnumber sections and fail here.
        QCOMPARE(links.size(), sections.size() + 1);
        const QUrl opened = links.back();
        QFile page(opened.toLocalFile());
        QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(opened.toString()));
        // The opened page must be a readable local file holding an element whose id equals the
        // URL's fragment.
        QVERIFY2(QString::fromUtf8(page.readAll()).contains(QStringLiteral("id=\"%1\"").arg(opened.fragment())),
                 qPrintable(opened.toString()));
        QVERIFY2(!opened.toLocalFile().contains(QStringLiteral("/build")), qPrintable(opened.toString()));
        sections.insert(opened.fragment());
    }
    QCOMPARE(sections.size(), 24);
    QCOMPARE(box(w, "TxtA")->toPlainText(), before);
    setLinkHook(nullptr);

    registerStandIn(WindowId::Calculator, QStringLiteral("FrmCal"));
    QCOMPARE(w.findChild<QToolButton*>("PicWeiKe_13")->toolTip(), QStringLiteral("综合运算计算器"));
    click(w, QStringLiteral("PicWeiKe_13"));
    QWidget* calculator = WindowRegistry::instance().find(WindowId::Calculator);
    QVERIFY(calculator);
    QVERIFY(calculator->isVisible());
    QCOMPARE(calculator->windowModality(), Qt::ApplicationModal);
    calculator->close();
    QCOMPARE(links.size(), size_t{24});
}

void TestFrmMainEditing::mathListChoiceFillsTheResult() {
    FrmMain w;
    auto* combo = w.findChild<QComboBox*>("Combo3");
    // The list holds 27 functions, while the current text "数学函数" is shown before any choice is
    // made.
    QCOMPARE(combo->count(), 27);
    QCOMPARE(combo->itemText(0), QStringLiteral("指数"));
    QCOMPARE(combo->itemText(26), QStringLiteral("反双曲余切"));
    QCOMPARE(combo->currentText(), QStringLiteral("数学函数"));

    box(w, "TxtA")->setPlainText(QStringLiteral("2"));
    box(w, "TxtB")->setPlainText(QStringLiteral("旧"));
    combo->setFocus();
    // Down arrows walk the list (指数, 对数, 平方根); each step is a choice.
    for (int i = 0; i < 3; ++i) QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentText(), QStringLiteral("平方根"));
    // The square root of 2 is shown to 13 decimal places.
    QCOMPARE(box(w, "TxtB")->toPlainText(), QStringLiteral("1.4142135623731"));

    box(w, "TxtA")->setPlainText(QStringLiteral("0"));
    // The logarithm of 0 gives no result, so the result box keeps the previous value.
    QTest::keyClick(combo, Qt::Key_Up);  // 对数 of 0: the result stays
    QCOMPARE(combo->currentText(), QStringLiteral("对数"));
    QCOMPARE(box(w, "TxtB")->toPlainText(), QStringLiteral("1.4142135623731"));
}

void TestFrmMainEditing::wapButtonsConvertBothWays() {
    FrmMain w;
    box(w, "TxtA")->setPlainText(QStringLiteral("<?xml version=\"1.0\" encoding=\"gb2312\"?>\n中文"));
    QTest::mouseClick(w.findChild<QPushButton*>("UtfTRans"), Qt::LeftButton);
    const QString references = box(w, "TxtB")->toPlainText();
    // UtfTRans rewrites the declared encoding to utf-8 and turns each CJK character into a
    // hexadecimal character reference, and CmdGB2312 reverses both.
    QCOMPARE(references, QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n&#x4E2D;&#x6587;"));
    box(w, "TxtA")->setPlainText(references);
    QTest::mouseClick(w.findChild<QPushButton*>("CmdGB2312"), Qt::LeftButton);
    QCOMPARE(box(w, "TxtB")->toPlainText(),
             QStringLiteral("<?xml version=\"1.0\" encoding=\"gb2312\"?>\n中文"));
}

void TestFrmMainEditing::closeRoutineClosesWindowsInOrderAndEnds() {
    registerStandIn(WindowId::Base64, QStringLiteral("FrmBase64"));
    registerStandIn(WindowId::AreaCode, QStringLiteral("FrmQWM"));
    registerStandIn(WindowId::About, QStringLiteral("FrmAbout"));
    registerStandIn(WindowId::Width, QStringLiteral("FrmQBjiao"));
    FrmMain w;
    w.show();
    for (WindowId id : {WindowId::Base64, WindowId::AreaCode, WindowId::About, WindowId::Width}) {
        QVERIFY(WindowRegistry::instance().open(id, &w));
    }
    CloseRecorder recorder;
    qApp->installEventFilter(&recorder);

    // 退出程序 runs the close routine; the program's event loop then ends.
    QTimer::singleShot(0, &w, [&w] { w.findChild<QPushButton*>("Cmd_4")->click(); });
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });  // never hang the test
    QCOMPARE(QCoreApplication::exec(), 0);
    qApp->removeEventFilter(&recorder);

    // The main window closes first, then the tool windows in this fixed order, which is not the
    // order they were opened in.
    QCOMPARE(recorder.closed,
             (QStringList{QStringLiteral("FrmMain"), QStringLiteral("FrmAbout"), QStringLiteral("FrmQBjiao"),
                          QStringLiteral("FrmQWM"), QStringLiteral("FrmBase64")}));
    QVERIFY(!w.isVisible());
    // Afterwards each tool window is either gone from the registry or hidden.
    for (WindowId id : {WindowId::Base64, WindowId::AreaCode, WindowId::About, WindowId::Width}) {
        QWidget* window = WindowRegistry::instance().find(id);
        QVERIFY(!window || !window->isVisible());
    }
}

QTEST_MAIN(TestFrmMainEditing)
#include "TestFrmMainEditing.moc"
