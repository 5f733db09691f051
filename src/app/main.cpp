#include <QApplication>

#include "Version.hpp"
#include "ui/ToolWindows.hpp"
#include "ui/main/FrmMain.hpp"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("xingfan"));
    QApplication::setApplicationDisplayName(QStringLiteral("星帆字符串处理工具"));
    QApplication::setApplicationVersion(QString::fromLatin1(xf::kVersion));
    QApplication::setOrganizationName(QStringLiteral("xingfan"));

    xf::ui::registerToolWindows();

    auto* main = new xf::ui::FrmMain;
    main->setAttribute(Qt::WA_DeleteOnClose);
    main->show();
    return app.exec();
}
