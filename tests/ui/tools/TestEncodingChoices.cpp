// The encoding and digest choices of the Hex, Base64 and MD5 windows, and the escape window.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QtTest>

#include "support/UiTest.hpp"
#include "ui/common/Messages.hpp"
#include "ui/common/WindowRegistry.hpp"
#include "ui/tools/EncodingWindows.hpp"
#include "ui/tools/FrmBase64.hpp"
#include "ui/tools/FrmEscape.hpp"
#include "ui/tools/FrmHex.hpp"
#include "ui/tools/FrmMD5.hpp"

using namespace xf;
using namespace xf::ui;
using namespace xf::uitest;

namespace {

QString lineText(QWidget& window, const char* name) {
    return control<QLineEdit>(window, name)->text();
}

// The problem line under the boxes, or empty when it is hidden.
QString problem(QWidget& window, int which = 0) {
    const auto lines = window.findChildren<QLabel*>(QStringLiteral("LblProblem"));
    return lines.at(which)->isVisible() ? lines.at(which)->text() : QString();
}

}  // namespace

class TestEncodingChoices final : public QObject {
    Q_OBJECT
private slots:
    void hexListsAndReadsBytesOfTheChosenEncoding();
    void base64EncodesAndDecodesUtf8();
    void md5WindowHashesWithTheChosenAlgorithmAndEncoding();
    void escapeWindowDecodesAndEscapes();
    void escapeWindowOpensFromTheRegistry();
};

void TestEncodingChoices::hexListsAndReadsBytesOfTheChosenEncoding() {
    FrmHex window;
    window.show();
    QCOMPARE(control<QComboBox>(window, "CboEncoding")->currentText(), QStringLiteral("GBK"));
    typeText(box(window, "TxtA"), QStringLiteral("中a"));
    QCOMPARE(exact(box(window, "TxtB")), u"中： D6D0\u3000a： 61\u3000");
    QVERIFY(choose(window, "CboEncoding", QStringLiteral("UTF-8")));
    QCOMPARE(exact(box(window, "TxtB")), u"中： E4B8AD\u3000a： 61\u3000");
    typeText(box(window, "TxtC"), QStringLiteral("E4B8AD"));
    QCOMPARE(exact(box(window, "TxtD")), u"中");
    QCOMPARE(problem(window, 1), QString());

    // Digits that spell no UTF-8 character are told, and the decoded box keeps what the digits
    // typed before gave (E4B8AD F: 中 and the byte 0F); the listing goes on working.
    typeText(box(window, "TxtC"), QStringLiteral("FF"));
    QCOMPARE(problem(window, 1), QStringLiteral("第 4 个字节起的 FF 不是有效的 UTF-8 编码"));
    QCOMPARE(exact(box(window, "TxtD")), u"中\u000F");
    QVERIFY(choose(window, "CboEncoding", QStringLiteral("Big5")));
    QCOMPARE(exact(box(window, "TxtB")), u"中： A4A4\u3000a： 61\u3000");
    // A character Big5 cannot hold is told, and the listing stays as it was until the text can
    // be listed again.
    typeText(box(window, "TxtA"), QStringLiteral("ß"));
    QCOMPARE(problem(window, 0), QStringLiteral("第 3 个字符“ß”（U+00DF）不能用 Big5 编码表示"));
    QCOMPARE(exact(box(window, "TxtB")), u"中： A4A4\u3000a： 61\u3000");
    QTest::keyClick(box(window, "TxtA"), Qt::Key_Backspace);
    QCOMPARE(problem(window, 0), QString());
    typeText(box(window, "TxtA"), QStringLiteral("b"));
    QCOMPARE(exact(box(window, "TxtB")), u"中： A4A4\u3000a： 61\u3000b： 62\u3000");

    // GBK chosen again is the GBK the window opened with (the list cannot tell them apart): a
    // character GBK cannot hold lists as 3F, as it always has.
    QVERIFY(choose(window, "CboEncoding", QStringLiteral("GBK")));
    typeText(box(window, "TxtA"), QStringLiteral("한"));
    QCOMPARE(exact(box(window, "TxtB")), u"中： D6D0\u3000a： 61\u3000b： 62\u3000한： 3F\u3000");
    QCOMPARE(problem(window, 0), QString());
}

void TestEncodingChoices::base64EncodesAndDecodesUtf8() {
    FrmBase64 window;
    window.show();
    MessageRecorder recorder;
    QVERIFY(choose(window, "CboEncoding", QStringLiteral("UTF-8")));
    replaceByKeyboard(box(window, "TxtA"), QStringLiteral("中文"));
    click(window, "Command1");
    QCOMPARE(box(window, "TxtB")->toPlainText(), QStringLiteral("5Lit5paH"));
    click(window, "Command2");
    QCOMPARE(box(window, "TxtC")->toPlainText(), QStringLiteral("中文"));

    // GBK bytes are no UTF-8: told, and the decoded box keeps what it showed.
    replaceByKeyboard(box(window, "TxtB"), QStringLiteral("1tA="));
    click(window, "Command2");
    QCOMPARE(recorder.messages().size(), size_t(1));
    QCOMPARE(recorder.messages()[0].body,
             QStringLiteral("无法解码：第 1 个字节起的 D6 不是有效的 UTF-8 编码"));
    QCOMPARE(box(window, "TxtC")->toPlainText(), QStringLiteral("中文"));
}

void TestEncodingChoices::md5WindowHashesWithTheChosenAlgorithmAndEncoding() {
    FrmMD5 window;
    window.show();
    QCOMPARE(control<QComboBox>(window, "CboAlgorithm")->currentText(), QStringLiteral("MD5"));
    typeText(box(window, "TxtA"), QStringLiteral("中文"));
    QCOMPARE(lineText(window, "TxtB"), QStringLiteral("BCCE109775E8E1972E9F5FCDA3E12895"));
    QVERIFY(choose(window, "CboEncoding", QStringLiteral("UTF-8")));
    QCOMPARE(lineText(window, "TxtB"), QStringLiteral("A7BAC2239FCDCB3A067903D8077C4A07"));
    QCOMPARE(lineText(window, "TxtC"), QStringLiteral("9FCDCB3A067903D8"));

    QVERIFY(choose(window, "CboAlgorithm", QStringLiteral("SM3")));
    clearByKeyboard(box(window, "TxtA"));
    typeText(box(window, "TxtA"), QStringLiteral("abc"));
    QCOMPARE(lineText(window, "TxtB"),
             QStringLiteral("66C7F0F462EEEDD9D1F2D46BDC10E4E24167C4875CF2F7A2297DA02B8F4BA8E0"));
    QCOMPARE(lineText(window, "TxtC"), QString());  // the 16-digit form is MD5's alone
    QVERIFY(choose(window, "CboAlgorithm", QStringLiteral("CRC32")));
    clearByKeyboard(box(window, "TxtA"));
    typeText(box(window, "TxtA"), QStringLiteral("123456789"));
    QCOMPARE(lineText(window, "TxtB"), QStringLiteral("CBF43926"));

    // A character the encoding cannot hold is told; the digest stays as it was.
    QVERIFY(choose(window, "CboEncoding", QStringLiteral("Big5")));
    typeText(box(window, "TxtA"), QStringLiteral("ß"));
    QCOMPARE(lineText(window, "TxtB"), QStringLiteral("CBF43926"));
    QCOMPARE(problem(window), QStringLiteral("第 10 个字符“ß”（U+00DF）不能用 Big5 编码表示"));
}

void TestEncodingChoices::escapeWindowDecodesAndEscapes() {
    FrmEscape window;
    window.show();
    QCOMPARE(window.windowTitle(), QStringLiteral("转义"));
    typeText(box(window, "TxtA"), QStringLiteral("&lt;b&gt;&#20013;&copy;&unknown;"));
    click(window, "BtnHtmlDecode");
    QCOMPARE(box(window, "TxtB")->toPlainText(), QStringLiteral("<b>中©&unknown;"));

    replaceByKeyboard(box(window, "TxtA"), QStringLiteral("中\"x"));
    click(window, "BtnJsEscape");
    QCOMPARE(box(window, "TxtB")->toPlainText(), QStringLiteral("\\u4e2d\\\"x"));

    replaceByKeyboard(box(window, "TxtA"), QStringLiteral("\\ud83d\\ude00\\u{4E2D}"));
    click(window, "BtnJsUnescape");
    QCOMPARE(box(window, "TxtB")->toPlainText(), QStringLiteral("😀中"));
    QCOMPARE(problem(window), QString());

    // A malformed escape is told; the result keeps what it showed.
    replaceByKeyboard(box(window, "TxtA"), QStringLiteral("ab\\x4"));
    click(window, "BtnJsUnescape");
    QCOMPARE(problem(window), QStringLiteral("无法转换：第 3 个字符起的转义“\\x4”不完整或无效"));
    QCOMPARE(box(window, "TxtB")->toPlainText(), QStringLiteral("😀中"));
}

void TestEncodingChoices::escapeWindowOpensFromTheRegistry() {
    registerEncodingWindows(WindowRegistry::instance());
    QPointer<QWidget> opened = WindowRegistry::instance().open(WindowId::Escape);
    QVERIFY(qobject_cast<FrmEscape*>(opened.data()));
    QVERIFY(opened->isVisible());
    click(*opened, "BtnClose");
    QTRY_VERIFY(opened.isNull());
}

QTEST_MAIN(TestEncodingChoices)
#include "TestEncodingChoices.moc"
