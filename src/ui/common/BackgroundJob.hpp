#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QProgressBar;
class QProgressDialog;
class QThread;
class QTimer;
class QWidget;

#include "core/base/Text.hpp"

namespace xf::ui {

// What a running job's work sees: whether the user cancelled, and where it reports how far it got.
// Every member may be called from the worker thread.
class JobControl {
public:
    // Whether the user cancelled the job; long loops poll it and return early. Whatever the work
    // returns after a cancel is discarded, so it may stop anywhere.
    bool cancelled() const { return cancelled_.load(std::memory_order_relaxed); }

    // How far the work got (any unit: bytes, characters); the dialog shows done / total.
    void setProgress(std::uint64_t done, std::uint64_t total);
    // A new text for the progress dialog (e.g. "正在加密文件：a.txt\n已处理 …").
    void setLabel(const QString& label);

private:
    friend class BackgroundJob;
    std::atomic<bool> cancelled_{false};
    std::atomic<std::uint64_t> done_{0};
    std::atomic<std::uint64_t> total_{0};
    std::mutex labelMutex_;
    QString label_;
    bool labelChanged_ = false;
};

// Runs long work of a window away from the window's thread, so the window keeps repainting and
// its timers keep ticking:
//
//     job_ = new BackgroundJob(this);                    // a child of the window
//     auto result = std::make_shared<Text>();
//     job_->start(QStringLiteral("正在处理……"),
//                 [result, input](JobControl& control) { *result = convert(input, control); },
//                 [this, result] { box->setText(*result); });
//
// - `work` runs on a worker thread and must not touch widgets; it reads what it needs from
//   copies it captured and leaves its result in shared storage.
// - `finish` runs afterwards on the window's thread, unless the job was cancelled: the results
//   are handed back there, in one piece.
// - A progress dialog (object name "ProgressBusy", window-modal, with "取消") exists while the
//   job runs and is shown only when the work lasts longer than kDialogDelayMs. 取消 releases the
//   window at once: the work is told through JobControl::cancelled(), its result is discarded,
//   and the next start() is accepted straight away, even while the abandoned work winds down.
// - A Failure or another exception escaping `work` is shown as a message naming what failed;
//   `finish` is then not called.
// - One job at a time: start() refuses (returns false) while a job runs. Destroying the object
//   (with its window) cancels the running job and does not wait: the work winds down on its own
//   and is let go when it ends; the program waits for the last of them as it exits. So `work`
//   owns everything it uses, through what it captured.
class BackgroundJob final : public QObject {
    Q_OBJECT
public:
    static constexpr int kDialogDelayMs = 300;

    explicit BackgroundJob(QWidget* window);
    ~BackgroundJob() override;

    bool start(const QString& label, std::function<void(JobControl&)> work, std::function<void()> finish);

    // Whether a job runs that the window waits for (an abandoned one does not count).
    bool busy() const { return current_ != nullptr; }
    // Cancels the running job, as the dialog's 取消 does.
    void cancel();
    // Waits for every worker thread of this object to end.
    void waitForAll();

signals:
    // Emitted on the window's thread when a job ends: finished, failed or cancelled.
    void ended();
    // Emitted (before ended) when the running job is cancelled.
    void cancelled();

private:
    struct Run;
    struct Leftovers;
    void createDialog(const QString& label);
    void showDialog();
    void refreshDialog();
    void onWorkerFinished(Run* run);
    void closeDialog();

    QWidget* window_;
    std::unique_ptr<Run> current_;
    std::vector<std::unique_ptr<Run>> abandoned_;
    QPointer<QProgressDialog> dialog_;
    QPointer<QProgressBar> bar_;
    QTimer* delay_;
    QTimer* ticker_;
};

// What a window does as the user types or clicks, kept in step with the job that converts its
// texts: an action asked for while the job runs waits and is done when the job ends, in the order
// asked for, reading the window as it is then; an action asked for again while it waits keeps its
// place and is done once, as last asked. 取消 drops whatever waits. So a change, an option or a
// button used during a long conversion is neither lost nor overtaken by that conversion's result.
//
//     pending_ = new PendingActions(*job_);
//     connect(txtA_, &TextBinding::changed, this, [this] { pending_->request(Convert, [this] { convert(); }); });
class PendingActions final : public QObject {
    Q_OBJECT
public:
    explicit PendingActions(BackgroundJob& job);  // a child of the job

    // Does `action` now when the job is free, else when it ends. `key` tells a window's actions apart.
    void request(int key, std::function<void()> action);

private:
    void runWaiting();

    BackgroundJob& job_;
    std::vector<std::pair<int, std::function<void()>>> waiting_;
};

// Texts above this many characters are converted on a window's job, not on its thread.
inline constexpr size_t kBigTextCharacters = 64 * 1024;

}  // namespace xf::ui
