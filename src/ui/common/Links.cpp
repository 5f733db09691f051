#include "ui/common/Links.hpp"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace xf::ui {

namespace {

std::function<void(const QUrl&)>& linkHook() {
    static std::function<void(const QUrl&)> hook;
    return hook;
}

// The help page sits in help/ beside the program (build tree) or in share/xingfan/help (installed).
QString helpPagePath() {
    const QString base = QCoreApplication::applicationDirPath();
    for (const QString& candidate : {base + QStringLiteral("/help/index.html"),
                                     base + QStringLiteral("/../share/xingfan/help/index.html")}) {
        if (QFileInfo::exists(candidate)) return QDir::cleanPath(candidate);
    }
    return QDir::cleanPath(base + QStringLiteral("/help/index.html"));
}

// Each link leads to its own section of the help page.
QString sectionOf(LinkId id) {
    switch (id) {
        case LinkId::Help:
            return {};
        case LinkId::Home:
            return QStringLiteral("home");
        case LinkId::Calculator:
            return QStringLiteral("calculator");
        case LinkId::Triangle:
            return QStringLiteral("triangle");
        case LinkId::Resistor:
            return QStringLiteral("resistor");
        case LinkId::Money:
            return QStringLiteral("money");
        case LinkId::Splash:
            return QStringLiteral("home");
        case LinkId::About:
            return QStringLiteral("about");
        case LinkId::Advert:
            return QStringLiteral("tools");
    }
    return {};
}

}  // namespace

QUrl linkUrl(LinkId id) {
    QUrl url = QUrl::fromLocalFile(helpPagePath());
    const QString section = sectionOf(id);
    if (!section.isEmpty()) url.setFragment(section);
    return url;
}

void openLink(LinkId id) {
    const QUrl url = linkUrl(id);
    if (linkHook()) {
        linkHook()(url);
        return;
    }
    QDesktopServices::openUrl(url);
}

void setLinkHook(std::function<void(const QUrl&)> hook) {
    linkHook() = std::move(hook);
}

}  // namespace xf::ui
