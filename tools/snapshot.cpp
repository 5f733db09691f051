// Renders one window of the program to a PNG file, for the README and for visual review:
//   xingfan-snapshot <FrmMain|WindowId name> <out.png>
// Runs fine on the offscreen platform (QT_QPA_PLATFORM=offscreen).
#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <map>

#include "ui/ToolWindows.hpp"
#include "ui/common/WindowRegistry.hpp"
#include "ui/main/FrmMain.hpp"

// Exits with 2 for wrong arguments or an unknown window, 1 if the PNG cannot be saved, 0 on
// success.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "用法 (usage): xingfan-snapshot <窗口名 window> <输出.png>\n");
        return 2;
    }
    using xf::WindowId;
    // Command-line names for the tool windows; FrmMain is handled separately below.
    const std::map<QString, WindowId> windows = {
        {"FrmLixi", WindowId::Interest},  {"FrmAbout", WindowId::About},
        {"FrmCal", WindowId::Calculator}, {"FrmCalendar", WindowId::Calendar},
        {"FrmBase64", WindowId::Base64},  {"FrmQWM", WindowId::AreaCode},
        {"FrmQBjiao", WindowId::Width},   {"FrmJinZhi", WindowId::BaseConverter},
        {"FrmHex", WindowId::Hex},        {"FrmMD5", WindowId::Md5},
        {"FrmWAP", WindowId::Wap},        {"FrmAscii", WindowId::Ascii},
        {"FrmRijndael", WindowId::Aes},   {"FrmMoney", WindowId::Money},
        {"FrmFC", WindowId::Equations},   {"FrmSJX", WindowId::Triangle},
        {"FrmSFZ", WindowId::IdCard},     {"FrmZuZhi", WindowId::Resistor},
    };
    // Must run before any registry.open call so the windows can be created.
    xf::ui::registerToolWindows();
    const QString name = QString::fromLocal8Bit(argv[1]);
    // The shown main window is the parent of any opened tool window.
    auto* main = new xf::ui::FrmMain;
    QWidget* target = main;
    main->show();
    if (name != QLatin1String("FrmMain")) {
        const auto it = windows.find(name);
        // An unknown name and a failed open both leave target null.
        target = it == windows.end() ? nullptr : xf::ui::WindowRegistry::instance().open(it->second, main);
        if (!target) {
            std::fprintf(stderr, "未知的窗口 (unknown window): %s\n", argv[1]);
            return 2;
        }
    }
    const QString out = QString::fromLocal8Bit(argv[2]);
    // The 600 ms delay lets the windows lay out and paint before grab(); the by-reference capture
    // stays valid because main() is still inside app.exec().
    QTimer::singleShot(600, [&] {
        const bool saved = target->grab().save(out);
        QApplication::exit(saved ? 0 : 1);
    });
    return app.exec();
}
