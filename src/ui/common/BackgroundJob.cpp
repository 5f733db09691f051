#include "ui/common/BackgroundJob.hpp"

#include <QCoreApplication>
#include <QProgressBar>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "core/base/Failure.hpp"
#include "ui/common/Messages.hpp"

namespace xf::ui {

namespace {

constexpr int kTickMs = 100;
constexpr int kProgressSteps = 1000;

// The reason a work step failed, in words a person reads.
QString failureReason(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const Failure& failure) {
        return QString::fromStdString(failure.description);
    } catch (const std::bad_alloc&) {
        return QStringLiteral("内存不足");
    } catch (const std::length_error&) {
        return QStringLiteral("文本太长");
    } catch (const std::exception& other) {
        return QString::fromLocal8Bit(other.what());
    } catch (...) {
        return QStringLiteral("未知错误");
    }
}

}  // namespace

void JobControl::setProgress(std::uint64_t done, std::uint64_t total) {
    total_.store(total, std::memory_order_relaxed);
    done_.store(done, std::memory_order_relaxed);
}

void JobControl::setLabel(const QString& label) {
    const std::lock_guard<std::mutex> lock(labelMutex_);
    label_ = label;
    labelChanged_ = true;
}

// One started job: its worker thread and what the window does when the work ends. A run is
// destroyed only after its thread has ended.
struct BackgroundJob::Run {
    QString label;
    std::function<void(JobControl&)> work;
    std::function<void()> finish;
    JobControl control;
    std::exception_ptr error;
    std::unique_ptr<QThread> thread;
};

BackgroundJob::BackgroundJob(QWidget* window)
    : QObject(window), window_(window), delay_(new QTimer(this)), ticker_(new QTimer(this)) {
    delay_->setSingleShot(true);
    delay_->setInterval(kDialogDelayMs);
    connect(delay_, &QTimer::timeout, this, &BackgroundJob::showDialog);
    ticker_->setInterval(kTickMs);
    connect(ticker_, &QTimer::timeout, this, &BackgroundJob::refreshDialog);
}

// The runs of jobs whose window went away while their work still ran: each is kept, with all
// its work holds, until its thread ends, and the application waits for the last of them as it
// quits.
// Used on the application's thread only.
struct BackgroundJob::Leftovers {
    struct Kept {
        std::uint64_t id;
        std::unique_ptr<Run> run;
    };
    std::vector<Kept> kept;
    std::uint64_t lastId = 0;

    static Leftovers& instance() {
        static Leftovers leftovers;
        return leftovers;
    }

    Leftovers() {
        // Work may still use the application's services: it ends, and what it holds goes, while
        // the application is there.
        if (auto* application = QCoreApplication::instance())
            connect(application, &QCoreApplication::aboutToQuit, application,
                    [] { instance().letGoOfAll(); });
    }
    ~Leftovers() { letGoOfAll(); }

    void letGoOfAll() {
        for (Kept& each : kept) each.run->thread->wait();
        kept.clear();
    }

    void keep(std::unique_ptr<Run> run) {
        run->control.cancelled_ = true;
        const std::uint64_t id = ++lastId;
        if (auto* application = QCoreApplication::instance())
            connect(run->thread.get(), &QThread::finished, application, [id] { instance().letGo(id); },
                    Qt::QueuedConnection);
        kept.push_back({id, std::move(run)});
        // A thread may have said it finished before the connection was made: each one that has
        // ended is let go here.
        std::erase_if(kept, [](Kept& each) {
            if (!each.run->thread->isFinished()) return false;
            each.run->thread->wait();
            return true;
        });
    }

    // The run whose thread said it finished: waits the moment it takes to end, and lets it go.
    void letGo(std::uint64_t id) {
        std::erase_if(kept, [id](Kept& each) {
            if (each.id != id) return false;
            each.run->thread->wait();
            return true;
        });
    }
};

BackgroundJob::~BackgroundJob() {
    Leftovers& leftovers = Leftovers::instance();
    if (current_) leftovers.keep(std::move(current_));
    for (auto& run : abandoned_) leftovers.keep(std::move(run));
}

bool BackgroundJob::start(const QString& label, std::function<void(JobControl&)> work,
                          std::function<void()> finish) {
    if (busy()) return false;
    current_ = std::make_unique<Run>();
    Run* run = current_.get();
    run->label = label;
    run->work = std::move(work);
    run->finish = std::move(finish);
    run->thread.reset(QThread::create([run] {
        try {
            run->work(run->control);
        } catch (...) {
            run->error = std::current_exception();
        }
    }));
    connect(run->thread.get(), &QThread::finished, this, [this, run] { onWorkerFinished(run); },
            Qt::QueuedConnection);
    createDialog(label);
    run->thread->start();
    delay_->start();
    ticker_->start();
    return true;
}

void BackgroundJob::cancel() {
    if (!current_) return;
    current_->control.cancelled_ = true;
    abandoned_.push_back(std::move(current_));
    closeDialog();
    emit cancelled();
    emit ended();
}

void BackgroundJob::waitForAll() {
    if (current_) current_->thread->wait();
    for (auto& run : abandoned_) run->thread->wait();
}

void BackgroundJob::createDialog(const QString& label) {
    dialog_ = new QProgressDialog(label, QStringLiteral("取消"), 0, 0, window_);
    // Our own bar: the dialog's setValue() would turn the event loop inside our timer.
    bar_ = new QProgressBar(dialog_);
    bar_->setRange(0, 0);
    dialog_->setBar(bar_);
    dialog_->setObjectName(QStringLiteral("ProgressBusy"));
    dialog_->setWindowTitle(applicationTitle());
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setMinimumDuration(std::numeric_limits<int>::max());  // shown by our own delay only
    dialog_->hide();
    connect(dialog_, &QProgressDialog::canceled, this, &BackgroundJob::cancel);
}

void BackgroundJob::showDialog() {
    if (!current_ || !dialog_) return;
    refreshDialog();
    if (dialog_) dialog_->show();
}

void BackgroundJob::refreshDialog() {
    if (!current_ || !dialog_) return;
    if (dialog_->wasCanceled()) return cancel();  // cancelled through the dialog's own cancel()
    JobControl& control = current_->control;
    {
        const std::lock_guard<std::mutex> lock(control.labelMutex_);
        if (control.labelChanged_) dialog_->setLabelText(control.label_);
        control.labelChanged_ = false;
    }
    const std::uint64_t total = control.total_.load(std::memory_order_relaxed);
    const std::uint64_t done = std::min(control.done_.load(std::memory_order_relaxed), total);
    if (total == 0) return;  // no measure yet: the bar keeps showing that work goes on
    if (bar_->maximum() != kProgressSteps) bar_->setRange(0, kProgressSteps);
    bar_->setValue(static_cast<int>(done * kProgressSteps / total));
}

void BackgroundJob::closeDialog() {
    delay_->stop();
    ticker_->stop();
    if (!dialog_) return;
    dialog_->disconnect(this);
    dialog_->hide();
    dialog_->deleteLater();
    dialog_ = nullptr;
}

void BackgroundJob::onWorkerFinished(Run* run) {
    if (current_.get() == run && dialog_ && dialog_->wasCanceled()) cancel();
    if (current_.get() != run) {
        // An abandoned run wound down: nothing of it reaches the window.
        const auto it = std::find_if(abandoned_.begin(), abandoned_.end(),
                                     [run](const std::unique_ptr<Run>& held) { return held.get() == run; });
        if (it == abandoned_.end()) return;
        (*it)->thread->wait();
        abandoned_.erase(it);
        return;
    }
    const std::unique_ptr<Run> done = std::move(current_);
    done->thread->wait();
    closeDialog();
    if (done->error) {
        showMessage(window_, QStringLiteral("操作未能完成：%1。").arg(failureReason(done->error)),
                    applicationTitle());
    } else if (done->finish) {
        done->finish();
    }
    emit ended();
}

PendingActions::PendingActions(BackgroundJob& job) : QObject(&job), job_(job) {
    connect(&job, &BackgroundJob::cancelled, this, [this] { waiting_.clear(); });
    connect(&job, &BackgroundJob::ended, this, &PendingActions::runWaiting);
}

void PendingActions::request(int key, std::function<void()> action) {
    if (!job_.busy()) return action();
    const auto it = std::find_if(waiting_.begin(), waiting_.end(),
                                 [key](const auto& entry) { return entry.first == key; });
    if (it != waiting_.end()) {
        it->second = std::move(action);
    } else {
        waiting_.emplace_back(key, std::move(action));
    }
}

void PendingActions::runWaiting() {
    // An action may start the job again: those after it then wait for that run, in their order.
    auto actions = std::exchange(waiting_, {});
    for (auto& [key, action] : actions) request(key, std::move(action));
}

}  // namespace xf::ui
