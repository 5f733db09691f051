// The conversion panel the tool windows share: where a command runs, when its outcome comes back,
// and what goes with the window.

#include <QPointer>
#include <QWidget>
#include <QtTest>
#include <vector>

#include "core/commands/Registry.hpp"
#include "support/UiTest.hpp"
#include "ui/common/BackgroundJob.hpp"
#include "ui/common/ConversionPanel.hpp"

using namespace xf;
using namespace xf::ui;
using namespace xf::uitest;

namespace {

// A text of `size` characters, "中A" over and over.
std::shared_ptr<const Text> textOf(size_t size) {
    Text text;
    while (text.size() < size) text.append(u"中A");
    // Pairs are appended until the size is reached and then trimmed. A size of 3 builds "中A中A" and
    // keeps "中A中". A size of 0 gives an empty text.
    text.resize(size);
    return std::make_shared<const Text>(std::move(text));
}

}  // namespace

class TestConversionPanel final : public QObject {
    Q_OBJECT
private slots:
    void smallTextsAtOnceBigOnesOnTheJob();
    void aRefusedOptionIsAFailingOutcome();
    void runsAskedForMeanwhileFollowInOrder();
    void theRunGoesWithTheWindow();
};

void TestConversionPanel::smallTextsAtOnceBigOnesOnTheJob() {
    QWidget window;
    auto* panel = new ConversionPanel(&window);
    const Command& command = registeredCommand("full-width");

    std::vector<Text> results;
    const auto keep = [&](Outcome outcome) { results.push_back(outcome.result.value_or(u"<none>")); };
    // A text of exactly kBigTextCharacters runs inline, and its outcome arrives before run
    // returns. One character more, below, goes to the background job.
    panel->run(command, textOf(kBigTextCharacters), {}, keep);
    QCOMPARE(results.size(), size_t(1));  // at once
    QVERIFY(!panel->isBusy());

    const auto big = textOf(kBigTextCharacters + 1);
    panel->run(command, big, {}, keep);
    QVERIFY(panel->isBusy());
    QCOMPARE(results.size(), size_t(1));
    // The outcome is delivered only while events are processed, so this polls the event loop for
    // up to 60 s.
    QTRY_VERIFY_WITH_TIMEOUT(!panel->isBusy(), 60000);
    QCOMPARE(results.size(), size_t(2));
    // Compared with runCommand on the same input, so the background path must give what the
    // command gives directly.
    QVERIFY(results[1] == *runCommand(command, commandInput(command, *big)).result);
}

void TestConversionPanel::aRefusedOptionIsAFailingOutcome() {
    QWidget window;
    auto* panel = new ConversionPanel(&window);
    std::optional<Outcome> given;
    // The refused option is reported at once: `given` is set before run returns, failed, with no
    // result, and its failure text starts with the option.
    panel->run(registeredCommand("hex-list"), textOf(10), {{"separator", "tab"}},
               [&](Outcome outcome) { given = std::move(outcome); });
    QVERIFY(given && given->failed());
    QVERIFY(!given->result);
    QVERIFY2(failureText(*given).startsWith(QStringLiteral("--separator 只能是")),
             qPrintable(failureText(*given)));
}

void TestConversionPanel::runsAskedForMeanwhileFollowInOrder() {
    QWidget window;
    auto* panel = new ConversionPanel(&window);
    const Command& command = registeredCommand("ansi-codes");
    std::vector<Text> results;
    const auto keep = [&](Outcome outcome) { results.push_back(outcome.result.value_or(u"<none>")); };
    // Two characters over the limit put this run on the job. "A" and "B" below are small but still
    // queue behind it, so no result arrives yet.
    panel->run(command, textOf(kBigTextCharacters + 2), {}, keep);
    QVERIFY(panel->isBusy());
    // Each waits on its own: neither is dropped nor overtakes the other.
    panel->run(command, std::make_shared<const Text>(u"A"), {}, keep);
    panel->run(command, std::make_shared<const Text>(u"B"), {}, keep);
    QCOMPARE(results.size(), size_t(0));
    QTRY_VERIFY_WITH_TIMEOUT(!panel->isBusy(), 60000);
    QCOMPARE(results.size(), size_t(3));
    // results[0] is the big text's. ansi-codes turns "A" into "65/" and "B" into "66/", which
    // shows they finished in the order asked.
    QCOMPARE(results[1], Text(u"65/"));
    QCOMPARE(results[2], Text(u"66/"));
}

void TestConversionPanel::theRunGoesWithTheWindow() {
    auto* window = new QWidget;
    window->show();
    // The QPointer turns null when the panel is destroyed along with its parent window.
    QPointer<ConversionPanel> panel = new ConversionPanel(window);
    int applied = 0;
    int cancelled = 0;
    connect(panel, &ConversionPanel::cancelled, this, [&] { ++cancelled; });
    // Forty times the limit keeps the job running when the window is deleted just after.
    panel->run(registeredCommand("full-width"), textOf(40 * kBigTextCharacters), {},
               [&](Outcome) { ++applied; });
    QVERIFY(panel->isBusy());
    delete window;
    QVERIFY(panel.isNull());
    // The event loop runs for 200 ms, so a late outcome or cancelled signal would have come by
    // now.
    QTest::qWait(200);
    QCOMPARE(applied, 0);
    QCOMPARE(cancelled, 0);  // the window's parts are gone: not even the cancel is told
}

QTEST_MAIN(TestConversionPanel)
#include "TestConversionPanel.moc"
