/*
 * Checks FrmQBjiao, which converts the text of TxtA between full-width and half-width forms into
 * TxtB, Opt_0 giving full width and Opt_1 half width. The local typeText sends characters as an
 * input method would, and the local FakeMainInput captures what BtnMain hands over. BtnChange
 * exchanges the two boxes, BtnClear empties both, and BtnMain appends the result to the main
 * input, copies it to the clipboard and hides the window.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "ui/chinese/FrmQBjiao.hpp"
#include "ui/common/MainInput.hpp"
#include "ui/common/QtText.hpp"

using namespace xf;
using namespace xf::ui;

namespace {

// Types text as a user would, one key press per character; characters beyond ASCII arrive as
// key events that carry only their text, as an input method delivers them.
void typeText(QWidget* widget, const QString& text) {
    // Each character is its own click with Qt::Key_unknown, so only the text is read; this lets 中
    // and full-width characters be typed.
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Holds whatever the window sets and returns it on request, so a test can read the text handed
// over.
struct FakeMainInput final : MainInput {
    Text input;
    Text inputText() const override { return input; }
    void setInputText(Text text) override { input = std::move(text); }
};

}  // namespace

class TestFrmQBjiao final : public QObject {
    Q_OBJECT
private slots:
    void firstKeystrokeReplacesExplanation();
    void halfWidthDirection();
    void optionClickWithEmptyInputEmptiesResult();
    void swapTwiceRestores();
    void clearEmptiesBoth();
    void backToMainAddsBlankLineAndCopies();
};

void TestFrmQBjiao::firstKeystrokeReplacesExplanation() {
    FrmQBjiao w;
    auto* txtB = w.findChild<QPlainTextEdit*>("TxtB");
    // Before any typing TxtB holds an explanation of full and half width; the first keystroke
    // replaces it instead of appending.
    QVERIFY(txtB->toPlainText().startsWith(QStringLiteral("1）全角---指一个字符占用两个标准字符位置。")));
    QVERIFY(w.findChild<QRadioButton*>("Opt_0")->isChecked());
    auto* txtA = w.findChild<QPlainTextEdit*>("TxtA");
    QTest::keyClick(txtA, 'A');
    QCOMPARE(txtB->toPlainText(), QStringLiteral("Ａ"));
    typeText(txtA, QStringLiteral("1 b!中"));
    // Digit, space, letter and punctuation are widened; 中 has no other form and passes through
    // unchanged.
    QCOMPARE(txtB->toPlainText(), QStringLiteral("Ａ１　ｂ！中"));
}

void TestFrmQBjiao::halfWidthDirection() {
    FrmQBjiao w;
    w.findChild<QRadioButton*>("Opt_1")->click();
    // In this direction the ideographic space becomes a plain space and 中 again stays as it is.
    typeText(w.findChild<QPlainTextEdit*>("TxtA"), QStringLiteral("Ａ１　ｂ！中"));
    QCOMPARE(w.findChild<QPlainTextEdit*>("TxtB")->toPlainText(), QStringLiteral("A1 b!中"));
}

void TestFrmQBjiao::optionClickWithEmptyInputEmptiesResult() {
    FrmQBjiao w;
    // Choosing a direction converts even an empty input, which removes the explanation.
    w.findChild<QRadioButton*>("Opt_1")->click();
    QCOMPARE(w.findChild<QPlainTextEdit*>("TxtB")->toPlainText(), QString());
}

void TestFrmQBjiao::swapTwiceRestores() {
    FrmQBjiao w;
    auto* txtA = w.findChild<QPlainTextEdit*>("TxtA");
    auto* txtB = w.findChild<QPlainTextEdit*>("TxtB");
    typeText(txtA, QStringLiteral("ab"));
    auto* change = w.findChild<QPushButton*>("BtnChange");
    // The swap exchanges the two texts as they stand: TxtA gets the result ａｂ and TxtB the typed
    // ab, with no new conversion of either.
    change->click();
    QCOMPARE(txtA->toPlainText(), QStringLiteral("ａｂ"));
    QCOMPARE(txtB->toPlainText(), QStringLiteral("ab"));
    change->click();
    QCOMPARE(txtA->toPlainText(), QStringLiteral("ab"));
    QCOMPARE(txtB->toPlainText(), QStringLiteral("ａｂ"));
}

void TestFrmQBjiao::clearEmptiesBoth() {
    FrmQBjiao w;
    typeText(w.findChild<QPlainTextEdit*>("TxtA"), QStringLiteral("ab"));
    w.findChild<QPushButton*>("BtnClear")->click();
    QCOMPARE(w.findChild<QPlainTextEdit*>("TxtA")->toPlainText(), QString());
    QCOMPARE(w.findChild<QPlainTextEdit*>("TxtB")->toPlainText(), QString());
}

void TestFrmQBjiao::backToMainAddsBlankLineAndCopies() {
    FakeMainInput main;
    setMainInput(&main);
    FrmQBjiao w;
    w.show();
    typeText(w.findChild<QPlainTextEdit*>("TxtA"), QStringLiteral("a b"));
    w.findChild<QPushButton*>("BtnMain")->click();
    // Two \r\n line breaks come before the result even when the main input was empty.
    QCOMPARE(qs(main.input), QStringLiteral("\r\n\r\nａ　ｂ"));
    // The clipboard gets the result alone, without the leading line breaks.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("ａ　ｂ"));
    QVERIFY(!w.isVisible());
    // Removed so no later test sees the local fake.
    setMainInput(nullptr);
}

QTEST_MAIN(TestFrmQBjiao)
#include "TestFrmQBjiao.moc"
