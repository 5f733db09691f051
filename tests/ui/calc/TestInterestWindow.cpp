/*
 * Drives the interest window through its child widgets by object name. Each test builds a fresh
 * window, types dates into its editable lists or edits the principal, and computes with the
 * Cmd_Cal button or with Enter. It then reads the result boxes and labels back as text. The sample
 * loan runs from 1 January 2011 to 31 December 2011, and most tests compute on it or change it.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "support/UiTest.hpp"
#include "ui/calc/InterestWindow.hpp"
#include "ui/common/Messages.hpp"

using namespace xf::ui;
using xf::uitest::clickButton;

namespace {

// Returns the text of the line edit of that name and otherwise reads the label of that name, so
// one helper reads both input boxes and output labels.
QString text(InterestWindow& w, const char* name) {
    if (auto* box = w.findChild<QLineEdit*>(name)) return box->text();
    return w.findChild<QLabel*>(name)->text();
}

// Picks a value of a date list by typing it, as a user may.
void typeDate(InterestWindow& w, const char* name, const QString& value) {
    auto* list = w.findChild<QComboBox*>(name);
    // The date lists are editable, so selecting all first makes the typed value replace the
    // current one rather than append to it.
    list->lineEdit()->selectAll();
    QTest::keyClicks(list->lineEdit(), value);
}

}  // namespace

class TestInterestWindow final : public QObject {
    Q_OBJECT
private slots:
    void startsWithTheSampleLoan();
    void computesTheSampleLoan();
    void oneDayAndEarlierRepayment();
    void badDateAndEmptyPrincipal();
    void clearKeepsDatesAndPeriod();
    void screenshot();
};

void TestInterestWindow::startsWithTheSampleLoan() {
    InterestWindow w;
    QCOMPARE(w.windowTitle(), QStringLiteral("简单利息计算工具"));
    QCOMPARE(text(w, "Txt_Benjin"), QStringLiteral("1000"));
    QCOMPARE(text(w, "Txt_YearLilv"), QStringLiteral("20"));
    QCOMPARE(w.findChild<QComboBox*>("Jie_year")->count(), 13);
    QCOMPARE(w.findChild<QComboBox*>("Jie_month")->count(), 12);
    QCOMPARE(w.findChild<QComboBox*>("Huan_day")->count(), 31);
    QCOMPARE(w.findChild<QComboBox*>("Huan_month")->currentText(), QStringLiteral("12"));
    QCOMPARE(text(w, "Label1_16"), QStringLiteral("共计时间："));
    QCOMPARE(text(w, "Label1_0"), QStringLiteral("本金(元)"));
}

void TestInterestWindow::computesTheSampleLoan() {
    InterestWindow w;
    clickButton(w, "Cmd_Cal");
    // The figures match 1000 × 20% × 364 / 365 ≈ 199.45, a monthly rate of 20 / 12 ≈ 1.67 and a
    // daily rate of 20 / 365 ≈ 0.05.
    QCOMPARE(text(w, "Label1_16"), QStringLiteral("累计时间：364天  =  1年  =  12月"));
    QCOMPARE(text(w, "Txt_Lixi"), QStringLiteral("199.45"));
    QCOMPARE(text(w, "Txt_LiBen"), QStringLiteral("1199.45"));
    QCOMPARE(text(w, "Show_Year"), QStringLiteral("20"));
    QCOMPARE(text(w, "Show_Month"), QStringLiteral("1.67"));
    QCOMPARE(text(w, "Show_day"), QStringLiteral("0.05"));
}

void TestInterestWindow::oneDayAndEarlierRepayment() {
    InterestWindow w;
    typeDate(w, "Huan_month", "1");
    typeDate(w, "Huan_day", "2");
    clickButton(w, "Cmd_Cal");
    // Borrowed on 1 January and repaid on 2 January: 1000 × 20% × 1 / 365 ≈ 0.55.
    QCOMPARE(text(w, "Txt_Lixi"), QStringLiteral("0.55"));
    typeDate(w, "Jie_month", "3");
    QTest::keyClick(w.findChild<QLineEdit*>("Txt_Benjin"), Qt::Key_Return);  // Enter computes too
    // Borrowing now falls on 1 March 2011, after the 2 January repayment. The 30 days to 1
    // February plus the 28 of February give −58 days, and 200 × −58 / 365 ≈ −31.78.
    QCOMPARE(text(w, "Label1_16"), QStringLiteral("累计时间：-58天  =  -0.2年  =  -1.9月"));
    QCOMPARE(text(w, "Txt_Lixi"), QStringLiteral("-31.78"));
}

void TestInterestWindow::badDateAndEmptyPrincipal() {
    InterestWindow w;
    clickButton(w, "Cmd_Cal");  // the sample loan's figures first, then a day that is not there
    typeDate(w, "Jie_month", "2");
    typeDate(w, "Jie_day", "30");
    {
        MessageRecorder messages;
        clickButton(w, "Cmd_Cal");
        QCOMPARE(messages.messages().size(), size_t{1});
        QCOMPARE(messages.messages()[0].body, QStringLiteral("借款日期不存在：2011-2-30"));
        QCOMPARE(messages.messages()[0].title, QStringLiteral("简单利息计算工具"));
    }
    // A refused date blanks the period label and both result boxes rather than keeping the sample
    // loan's figures.
    QCOMPARE(text(w, "Label1_16"), QStringLiteral("共计时间："));
    QCOMPARE(text(w, "Txt_Lixi"), QString());
    QCOMPARE(text(w, "Txt_LiBen"), QString());
    typeDate(w, "Jie_day", "1");
    w.findChild<QLineEdit*>("Txt_Benjin")->clear();
    clickButton(w, "Cmd_Cal");
    // An empty principal yields zero interest and a zero total.
    QCOMPARE(text(w, "Txt_Lixi"), QStringLiteral("0"));
    QCOMPARE(text(w, "Txt_LiBen"), QStringLiteral("0"));
}

void TestInterestWindow::clearKeepsDatesAndPeriod() {
    InterestWindow w;
    clickButton(w, "Cmd_Cal");
    clickButton(w, "Cmd_cls");
    // Clearing empties the principal, the rate, the three rate displays and both results, but the
    // period label and the date lists keep their values.
    for (const char* name :
         {"Txt_Benjin", "Txt_YearLilv", "Show_Year", "Show_Month", "Show_day", "Txt_Lixi", "Txt_LiBen"})
        QCOMPARE(text(w, name), QString());
    QCOMPARE(text(w, "Label1_16"), QStringLiteral("累计时间：364天  =  1年  =  12月"));
    QCOMPARE(w.findChild<QComboBox*>("Huan_day")->currentText(), QStringLiteral("31"));
}

void TestInterestWindow::screenshot() {
    InterestWindow w;
    clickButton(w, "Cmd_Cal");
    QVERIFY(xf::uitest::hasContent(xf::uitest::screenshot(w, QStringLiteral("FrmLixi"))));
}

QTEST_MAIN(TestInterestWindow)
#include "TestInterestWindow.moc"
