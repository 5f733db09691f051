// One window path, timed from inside and driven as a user drives it, offscreen: the text is put
// into the window's input box, the command's button is clicked (windows that convert as the user
// types start on the change itself), and the run ends when the result box has painted the
// result. Prints the phases and, for each, the longest time the window's thread did not turn its
// event loop (a heartbeat timer ticks every 10 ms meanwhile).
//
// Usage: bench_window_path PATH FILE     (FILE: UTF-8 text; bench/window/paths.sh runs them all)
//   hex        the main window's 字->十六进制 (Cmd_32)
//   base64     the Base64 window's 编码
//   ascii      the ASCII window's 转换成ACII码
//   escape     the escape window's JS转义
//   unescape   the escape window's HTML解码
//   wap        the WAP window, GB2312转UTF-8 as the text arrives
//   fullwidth  the width window, 半角转全角 as the text arrives
//   areacode   the area-code window's listing as the text arrives
//   md5        the MD5 window's digests as the text arrives
//   hexlive    the hexadecimal window's listing as the text arrives
//   recipe     the 配方 window opened over the main window's input, running the recipe it
//              remembers (traditional --variant tw, wap-encode, html-decode) as it opens
// For the windows that convert as the text arrives, set_ms is the time until the input box shows
// the text and run_and_show_ms the time until the result is shown; both phases count towards
// longest_stall_ms.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "core/base/Text.hpp"
#include "ui/chinese/AreaCodeWindow.hpp"
#include "ui/chinese/WidthWindow.hpp"
#include "ui/common/BackgroundJob.hpp"
#include "ui/common/Messages.hpp"
#include "ui/common/TextBinding.hpp"
#include "ui/main/FrmMain.hpp"
#include "ui/recipes/RecipeWindow.hpp"
#include "ui/tools/FrmAscii.hpp"
#include "ui/tools/FrmBase64.hpp"
#include "ui/tools/FrmEscape.hpp"
#include "ui/tools/FrmHex.hpp"
#include "ui/tools/FrmMD5.hpp"
#include "ui/tools/FrmWAP.hpp"

using namespace xf;
using namespace xf::ui;

namespace {

// The longest gap between two turns of the event loop since the heartbeat started.
class Heartbeat {
public:
    Heartbeat() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            longest_ = std::max(longest_, clock_.restart());
        });
        clock_.start();
        timer_.start();
    }
    qint64 longestGapMs() {
        longest_ = std::max(longest_, clock_.restart());
        return longest_;
    }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 longest_ = 0;
};

TextBinding* binding(QWidget& window, const char* box) {
    auto* edit = window.findChild<QPlainTextEdit*>(QString::fromLatin1(box));
    return edit ? edit->findChild<TextBinding*>() : nullptr;
}

// Whether no job of the window runs: no conversion, and no box still laying out a text.
bool idle(QWidget& window) {
    for (const BackgroundJob* job : window.findChildren<BackgroundJob*>())
        if (job->busy()) return false;
    return true;
}

// Turns the event loop as the application does: asleep until something happens (a heartbeat
// at the latest), so the window's thread takes no processor from the jobs it waits for.
void runUntil(const std::function<bool()>& done) {
    while (!done()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

struct Path {
    const char* name;
    std::function<QWidget*()> make;
    const char* button;  // null: the window converts as the text arrives
    const char* result;  // the box that shows the result
};

// clang-format off
const Path kPaths[] = {
    {"hex",       [] { return new FrmMain; },   "Cmd_32",        "TxtB"},
    {"base64",    [] { return new FrmBase64; }, "Command1",      "TxtB"},
    {"ascii",     [] { return new FrmAscii; },  "Command1",      "TxtB"},
    {"escape",    [] { return new FrmEscape; }, "BtnJsEscape",   "TxtB"},
    {"unescape",  [] { return new FrmEscape; }, "BtnHtmlDecode", "TxtB"},
    {"wap",       [] { return new FrmWAP; },    nullptr,         "TxtB"},
    {"fullwidth", [] { return new WidthWindow; }, nullptr,       "TxtB"},
    {"areacode",  [] { return new AreaCodeWindow; }, nullptr,    "TxtB"},
    {"md5",       [] { return new FrmMD5; },    nullptr,         "TxtB"},
    {"hexlive",   [] { return new FrmHex; },    nullptr,         "TxtB"},
};
// clang-format on

struct Times {
    qint64 set = 0;           // until the input box shows the text
    qint64 setStall = 0;      // the longest stall meanwhile
    qint64 runAndShow = 0;    // from the click (or the change) until the result is shown
    qint64 longestStall = 0;  // the longest stall of the run
};

Times drive(QWidget& window, const Text& text, const Path& path) {
    window.show();
    QApplication::processEvents();
    Times times;
    QElapsedTimer clock;
    clock.start();
    Heartbeat whole;
    {
        Heartbeat setting;
        binding(window, "TxtA")->setText(text);
        runUntil([&window] { return !binding(window, "TxtA")->showing(); });
        times.setStall = setting.longestGapMs();
    }
    times.set = clock.elapsed();
    if (path.button) clock.restart();
    Heartbeat running;
    if (path.button) window.findChild<QPushButton*>(QString::fromLatin1(path.button))->click();
    runUntil([&window] { return idle(window); });
    QWidget* result = window.findChild<QWidget*>(QString::fromLatin1(path.result));
    if (auto* edit = qobject_cast<QPlainTextEdit*>(result)) edit->viewport()->repaint();
    else result->repaint();
    QApplication::processEvents();
    times.runAndShow = clock.elapsed();
    times.longestStall = path.button ? running.longestGapMs() : whole.longestGapMs();
    return times;
}

// The 配方 window over a main window that holds the text: the time to open the window (a small
// input runs its chain right there), the time until its result box shows the chain's result, and
// the longest stall of the window's thread after it opened.
int driveRecipe(const Text& text) {
    QCoreApplication::setOrganizationName(QStringLiteral("xingfan-bench"));  // not the user's settings
    QSettings().setValue(QStringLiteral("recipes/last"),
                         QStringLiteral("traditional --variant tw\nwap-encode\nhtml-decode\n"));
    auto* main = new FrmMain;
    main->show();
    binding(*main, "TxtA")->setText(text);
    runUntil([main] { return !binding(*main, "TxtA")->showing(); });
    QElapsedTimer clock;
    clock.start();
    auto* window = new RecipeWindow(main, main);
    window->show();
    const qint64 open = clock.elapsed();
    Heartbeat running;
    runUntil([window] { return !window->isBusy() && idle(*window); });
    auto* result = window->findChild<QPlainTextEdit*>(QStringLiteral("TxtResult"));
    result->viewport()->repaint();
    QApplication::processEvents();
    std::printf("recipe chars_in=%zu chars_out=%zu open_ms=%lld run_and_show_ms=%lld longest_stall_ms=%lld\n",
                text.size(), static_cast<size_t>(binding(*window, "TxtResult")->text().size()),
                static_cast<long long>(open), static_cast<long long>(clock.elapsed()),
                static_cast<long long>(running.longestGapMs()));
    std::fflush(stdout);
    std::_Exit(0);
}

size_t resultLength(QWidget& window, const Path& path) {
    if (TextBinding* box = binding(window, path.result)) return box->text().size();
    return static_cast<size_t>(window.findChild<QLineEdit*>(QString::fromLatin1(path.result))->text().size());
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const Path* path = nullptr;
    if (argc == 3)
        for (const Path& candidate : kPaths)
            if (std::string_view(argv[1]) == candidate.name) path = &candidate;
    const bool recipe = argc == 3 && std::string_view(argv[1]) == "recipe";
    if (!path && !recipe) {
        std::fprintf(stderr, "用法 / usage: %s PATH FILE   (PATH:", argv[0]);
        for (const Path& candidate : kPaths) std::fprintf(stderr, " %s", candidate.name);
        std::fprintf(stderr, " recipe)\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argc == 3 ? argv[2] : ""));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "无法读取文件 / cannot read %s\n", argv[2]);
        return 1;
    }
    const QByteArray bytes = file.readAll();
    const Text text = fromUtf8(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    MessageRecorder messages;  // a message would otherwise wait for a click
    if (recipe) return driveRecipe(text);

    QWidget* window = path->make();
    const Times times = drive(*window, text, *path);
    std::printf("%s chars_in=%zu chars_out=%zu set_ms=%lld set_stall_ms=%lld run_and_show_ms=%lld "
                "longest_stall_ms=%lld messages=%zu\n",
                path->name, text.size(), resultLength(*window, *path), static_cast<long long>(times.set),
                static_cast<long long>(times.setStall), static_cast<long long>(times.runAndShow),
                static_cast<long long>(times.longestStall), messages.messages().size());
    std::fflush(stdout);
    std::_Exit(0);  // the figures are out; tearing down gigantic boxes would only add to the time
}
