#include <QApplication>

#include "Version.hpp"
#include "ui/ToolWindows.hpp"
#include "ui/main/FrmMain.hpp"
#include "ui/shell/FrmHeka.hpp"

namespace {

void showMainWindow() {
    auto* main = new xf::ui::FrmMain;
    main->setAttribute(Qt::WA_DeleteOnClose);
    main->show();
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("xingfan"));
    // No display name: the platform would append it to every window title, and the windows
    // carry their own titles exactly.
    QApplication::setApplicationVersion(QString::fromLatin1(xf::kVersion));
    QApplication::setOrganizationName(QStringLiteral("xingfan"));

    xf::ui::registerToolWindows();

    // The program starts with the splash card and its desktop snow; the card opens the main window
    // when it rolls up.
    auto* splash = new xf::ui::FrmHeka(showMainWindow);
    splash->show();
    return app.exec();
}
