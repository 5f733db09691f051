#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <cstdio>

#include "Version.hpp"
#include "ui/ToolWindows.hpp"
#include "ui/common/QtTranslations.hpp"
#include "ui/common/WindowPlacement.hpp"
#include "ui/main/FrmMain.hpp"
#include "ui/shell/SplashCard.hpp"

namespace {

// The program's command line: xingfan [--help] [--version] [FILE].
void describeCommandLine(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        QStringLiteral("星帆字符串处理工具：为网页和 WAP 页面作者准备的文本处理工作台。\n"
                       "A text-processing workbench for web and WAP page authors."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("启动后读入待操作字符框的文本文件（UTF-8）。\n"
                                                "A UTF-8 text file to read into the input box at start."),
                                 QStringLiteral("[FILE]"));
}

// Whether the command line only asks for the help or the version, which need no display.
bool asksForHelpOrVersion(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "-h" || arg == "--help" || arg == "-?" || arg == "--help-all" || arg == "-v" ||
            arg == "--version")
            return true;
    }
    return false;
}

QIcon programIcon() {
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1x%1/xingfan.png").arg(size), QSize(size, size));
    return QIcon::fromTheme(QStringLiteral("xingfan"), icon);
}

void showMainWindow(const QString& startFile) {
    auto* main = new xf::ui::FrmMain;
    main->setAttribute(Qt::WA_DeleteOnClose);
    xf::ui::rememberPlacement(main, QStringLiteral("FrmMain"));
    main->show();
    if (!startFile.isEmpty()) main->openFile(startFile);
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication::setApplicationName(QStringLiteral("xingfan"));
    // No display name: the platform would append it to every window title, and the windows
    // carry their own titles exactly.
    QCoreApplication::setApplicationVersion(QString::fromLatin1(xf::kVersion));
    QCoreApplication::setOrganizationName(QStringLiteral("xingfan"));

    if (asksForHelpOrVersion(argc, argv)) {
        QCoreApplication app(argc, argv);
        xf::ui::installQtTranslations();
        QCommandLineParser parser;
        describeCommandLine(parser);
        parser.process(app);  // prints the help or the version and ends the program
        return 0;
    }

    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("xingfan"));
    QApplication::setWindowIcon(programIcon());
    xf::ui::installQtTranslations();
    QCommandLineParser parser;
    describeCommandLine(parser);
    parser.process(app);
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        fputs("只能给出一个文件。 Only one FILE may be given.\n", stderr);
        return 2;
    }
    const QString startFile = files.value(0);

    xf::ui::registerToolWindows();

    // The program starts with the splash card and its desktop snow; the card opens the main window
    // when it rolls up.
    auto* splash = new xf::ui::SplashCard([startFile] { showMainWindow(startFile); });
    splash->show();
    return app.exec();
}
