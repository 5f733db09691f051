/*
 * BackgroundJob runs a work function off the window's thread, then runs its finish callback back
 * on the thread that owns the window. While the work runs the job reports busy and refuses a
 * second start. After a delay it shows a progress dialog named ProgressBusy, which the work drives
 * through JobControl. Cancelling, or destroying the window, frees the job at once, tells the work
 * to stop and drops its finish callback. A thrown exception becomes one message and skips finish.
 * Work that may outlive a test function captures its flags through shared_ptr, never by reference.
 */
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <memory>

#include "core/base/Failure.hpp"
#include "ui/common/BackgroundJob.hpp"
#include "ui/common/Messages.hpp"

using namespace xf;
using namespace xf::ui;

class TestBackgroundJob : public QObject {
    Q_OBJECT

private:
    // Finds the progress dialog by object name; it returns null once the job has removed the
    // dialog after finishing.
    static QProgressDialog* dialog(QWidget& window) {
        return window.findChild<QProgressDialog*>(QStringLiteral("ProgressBusy"));
    }

private slots:
    void resultsComeBackOnTheWindowThread() {
        QWidget window;
        BackgroundJob job(&window);
        // The result lives in a shared_ptr captured by value, so the worker's write is kept in
        // memory that the finish callback also reads.
        auto result = std::make_shared<int>(0);
        QThread* workThread = nullptr;
        QThread* finishThread = nullptr;
        int finished = 0;
        QVERIFY(job.start(
            QStringLiteral("正在计算"),
            [result, &workThread](JobControl&) {
                workThread = QThread::currentThread();
                *result = 42;
            },
            [&] {
                finishThread = QThread::currentThread();
                QCOMPARE(*result, 42);
                ++finished;
            }));
        // The job is busy straight after start returns.
        QVERIFY(job.busy());
        // QTRY_VERIFY keeps the event loop running while it polls, which lets the finish callback
        // queued for this thread get delivered.
        QTRY_VERIFY(!job.busy());
        QCOMPARE(finished, 1);
        // Finish ran on the test thread, which owns the window, while the work ran on another
        // thread.
        QCOMPARE(finishThread, QThread::currentThread());
        QVERIFY(workThread != QThread::currentThread());
    }

    void oneJobAtATime() {
        std::atomic<bool> release{false};  // outlives the job, which waits for its worker
        QWidget window;
        BackgroundJob job(&window);
        QVERIFY(job.start(QStringLiteral("a"), [&](JobControl&) { while (!release) QThread::msleep(1); }, {}));
        // A second start is refused while the first work still spins.
        QVERIFY(!job.start(QStringLiteral("b"), [](JobControl&) {}, {}));
        release = true;
        QTRY_VERIFY(!job.busy());
    }

    void theDialogAppearsOnlyWhenWorkLasts() {
        std::atomic<bool> release{false};
        QWidget window;
        window.show();
        BackgroundJob job(&window);
        job.start(
            QStringLiteral("正在计算"),
            [&](JobControl& control) {
                control.setProgress(1, 4);
                control.setLabel(QStringLiteral("已处理 1 / 4"));
                while (!release) QThread::msleep(1);
            },
            {});
        QProgressDialog* shown = dialog(window);
        QVERIFY(shown);
        // The dialog exists as soon as the job starts but stays hidden at first; it becomes
        // visible only after the work has run for a while.
        QVERIFY(!shown->isVisible());
        QTRY_VERIFY(shown->isVisible());
        QTRY_COMPARE(shown->labelText(), QStringLiteral("已处理 1 / 4"));
        // Comparing value times 4 with the maximum checks the 1 of 4 progress whatever scale the
        // dialog uses; for example, 25 of 100 passes.
        QTRY_COMPARE(shown->value() * 4, shown->maximum());
        release = true;
        QTRY_VERIFY(!job.busy());
        // Once the job ends, its dialog is deleted and no longer found.
        QTRY_VERIFY(!dialog(window));
    }

    void cancelDropsTheResultAndFreesTheWindowAtOnce() {
        // The work owns its flags: an abandoned run may outlive this function.
        auto sawCancel = std::make_shared<std::atomic<bool>>(false);
        auto release = std::make_shared<std::atomic<bool>>(false);
        bool firstFinished = false;
        QWidget window;
        BackgroundJob job(&window);
        job.start(
            QStringLiteral("a"),
            [sawCancel, release](JobControl& control) {
                while (!control.cancelled()) QThread::msleep(1);
                *sawCancel = true;
                while (!*release) QThread::msleep(1);  // winds down slowly
            },
            [&] { firstFinished = true; });
        // The dialog's only push button cancels the job.
        dialog(window)->findChild<QPushButton*>()->click();  // 取消
        // The job stops being busy at once, before the work has noticed the cancel.
        QVERIFY(!job.busy());
        // The work sees cancelled() become true and then keeps running until release.
        QTRY_VERIFY(*sawCancel);

        // The next job starts while the abandoned one still runs.
        bool secondFinished = false;
        // A new job is accepted while the cancelled one is still winding down.
        QVERIFY(job.start(QStringLiteral("b"), [](JobControl&) {}, [&] { secondFinished = true; }));
        QTRY_VERIFY(secondFinished);
        *release = true;
        // The 50 ms wait lets the released work end and gives any finish it queued time to arrive;
        // firstFinished must still be false.
        QTest::qWait(50);
        QVERIFY(!firstFinished);
    }

    // Closing a window does not wait for its work, which is told to stop, winds down on its
    // own and is let go (with all it holds) when it ends.
    void aClosingWindowDoesNotWaitForItsWork() {
        auto release = std::make_shared<std::atomic<bool>>(false);
        auto sawCancel = std::make_shared<std::atomic<bool>>(false);
        auto held = std::make_shared<int>(0);
        // The weak_ptr watches the int without keeping it alive.
        const std::weak_ptr<int> watch = held;
        bool finished = false;
        auto* window = new QWidget;
        auto* job = new BackgroundJob(window);
        QVERIFY(job->start(
            QStringLiteral("a"),
            [release, sawCancel, held](JobControl& control) {
                // Ignores cancel until released (or, should closing wait for it, for a while).
                QElapsedTimer waited;
                waited.start();
                while (!*release && waited.elapsed() < 5000) QThread::msleep(1);
                *sawCancel = control.cancelled();
            },
            [&] { finished = true; }));
        // From here on only the work's captured copy keeps the int alive.
        held.reset();
        delete window;  // returns while the work still runs
        // The int is still alive after the window is deleted, so the delete did not wait for the
        // work to end.
        QVERIFY(!watch.expired());
        *release = true;
        // When the work ends, the job lets go of it and its captures, and the int is freed.
        QTRY_VERIFY(watch.expired());
        // Deleting the window set the cancel flag, which the work reads only after it is released.
        QVERIFY(*sawCancel);
        QVERIFY(!finished);
    }

    void aFailureIsShownAndFinishIsSkipped() {
        QWidget window;
        BackgroundJob job(&window);
        MessageRecorder recorder;
        bool finished = false;
        // A std::bad_alloc from the work becomes a single message saying that memory ran out, and
        // finish is not called.
        job.start(QStringLiteral("a"), [](JobControl&) { throw std::bad_alloc(); }, [&] { finished = true; });
        QTRY_VERIFY(!job.busy());
        QVERIFY(!finished);
        QCOMPARE(recorder.messages().size(), size_t{1});
        QCOMPARE(recorder.messages()[0].body, QStringLiteral("操作未能完成：内存不足。"));

        recorder.clear();
        // A Failure::overflow gives its own text; an empty finish callback is accepted.
        job.start(QStringLiteral("b"), [](JobControl&) { throw Failure::overflow(); }, {});
        QTRY_VERIFY(!job.busy());
        QCOMPARE(recorder.messages().size(), size_t{1});
        QCOMPARE(recorder.messages()[0].body, QStringLiteral("操作未能完成：溢出。"));
    }
};

QTEST_MAIN(TestBackgroundJob)
#include "TestBackgroundJob.moc"
