/*
 * Builds file URLs into the help pages and opens them in the browser, or hands them to a test hook
 * when one is set. On its first call helpFolder picks the installed pages if their index.html
 * exists, else the compiled-in pages unpacked into the cache folder, else the installed path
 * anyway. Windows, fixed links and strip pictures each map to a section name that becomes the
 * URL's fragment.
 */
#include "ui/common/Links.hpp"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "InstallDirs.hpp"

namespace xf::ui {

namespace {

// Kept in a function-local static, empty until setLinkHook fills it; while it is empty, links go
// to the browser.
std::function<void(const QUrl&)>& linkHook() {
    static std::function<void(const QUrl&)> hook;
    return hook;
}

void showInBrowser(const QUrl& url) {
    if (linkHook()) {
        linkHook()(url);
        return;
    }
    QDesktopServices::openUrl(url);
}

constexpr auto kHelpPage = "index.html";

// Copies the compiled-in help pages into `folder` unless an identical copy is there already.
bool unpackHelp(const QString& folder) {
    if (!QDir().mkpath(folder)) return false;
    // Walks every file under the :/help resource, subfolders included; each target keeps the path
    // below :/help.
    QDirIterator pages(QStringLiteral(":/help"), QDir::Files, QDirIterator::Subdirectories);
    while (pages.hasNext()) {
        const QString source = pages.next();
        const QString target = folder + source.mid(QStringLiteral(":/help").size());
        QFile packed(source);
        QFile unpacked(target);
        if (!packed.open(QIODevice::ReadOnly)) return false;
        const QByteArray content = packed.readAll();
        // An existing copy with the same bytes is left untouched; a missing or differing one is
        // rewritten.
        if (unpacked.open(QIODevice::ReadOnly) && unpacked.readAll() == content) continue;
        // The read handle must be closed before the same QFile is reopened for writing.
        unpacked.close();
        QDir().mkpath(QFileInfo(target).path());
        // A failed open or a short write stops unpacking at once and makes helpFolder fall back to
        // the installed path.
        if (!unpacked.open(QIODevice::WriteOnly | QIODevice::Truncate) || unpacked.write(content) != content.size())
            return false;
    }
    return true;
}

// The folder that holds index.html: the installed pages first, the compiled-in ones otherwise.
QString helpFolder() {
    // When unpacking fails, the installed path is still returned even though no index.html was
    // found there.
    static const QString folder = [] {
        const QString installed = QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                                                  QLatin1String(kBinToDataDir) + QStringLiteral("/xingfan/help"));
        if (QFileInfo::exists(installed + QLatin1Char('/') + QLatin1String(kHelpPage))) return installed;
        const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/help");
        if (unpackHelp(cache)) return cache;
        return installed;
    }();
    return folder;
}

// Each link leads to its own section of the help pages.
QString sectionOf(LinkId id) {
    switch (id) {
        case LinkId::Help:
            // Help opens index.html at its top, with no fragment.
            return {};
        case LinkId::Home:
        case LinkId::Splash:
            return QStringLiteral("home");
        case LinkId::Calculator:
            return helpSectionOf(WindowId::Calculator);
        case LinkId::Triangle:
            return helpSectionOf(WindowId::Triangle);
        case LinkId::Resistor:
            return helpSectionOf(WindowId::Resistor);
        case LinkId::Money:
            return helpSectionOf(WindowId::Money);
        case LinkId::About:
            return helpSectionOf(WindowId::About);
        case LinkId::Advert:
            return QStringLiteral("tools");
    }
    // Reached only for a value outside the listed enumerators, and gives no fragment.
    return {};
}

}  // namespace

QUrl helpUrl(const QString& section) {
    QUrl url = QUrl::fromLocalFile(helpFolder() + QLatin1Char('/') + QLatin1String(kHelpPage));
    // An empty section leaves the URL without a fragment.
    if (!section.isEmpty()) url.setFragment(section);
    return url;
}

void openHelp(const QString& section) {
    showInBrowser(helpUrl(section));
}

// Each listed window maps to a fixed fragment; any other value gives kMainHelpSection.
QString helpSectionOf(WindowId id) {
    // clang-format off
    switch (id) {
        case WindowId::Interest:      return QStringLiteral("interest");
        case WindowId::About:         return QStringLiteral("about");
        case WindowId::Calculator:    return QStringLiteral("calculator");
        case WindowId::Calendar:      return QStringLiteral("calendar");
        case WindowId::Base64:        return QStringLiteral("base64");
        case WindowId::AreaCode:      return QStringLiteral("areacode");
        case WindowId::Width:         return QStringLiteral("width");
        case WindowId::BaseConverter: return QStringLiteral("baseconverter");
        case WindowId::Hex:           return QStringLiteral("hex");
        case WindowId::Md5:           return QStringLiteral("md5");
        case WindowId::Wap:           return QStringLiteral("wap");
        case WindowId::Ascii:         return QStringLiteral("ascii");
        case WindowId::Aes:           return QStringLiteral("aes");
        case WindowId::Money:         return QStringLiteral("money");
        case WindowId::Equations:     return QStringLiteral("equations");
        case WindowId::Triangle:      return QStringLiteral("triangle");
        case WindowId::IdCard:        return QStringLiteral("idcard");
        case WindowId::Resistor:      return QStringLiteral("resistor");
        case WindowId::Escape:        return QStringLiteral("escape");
        case WindowId::Recipe:        return QStringLiteral("recipes");
        case WindowId::Detect:        return QStringLiteral("detect");
    }
    // clang-format on
    return QString::fromLatin1(kMainHelpSection);
}

QString stripHelpSection(int index) {
    // One section per picture, in the strip's order; the swap picture (6) and the calculator
    // picture (13) act instead of opening a page.
    // clang-format off
    static const char* const sections[] = {
        "home",      "usage",   "faq",      "encodings", "web",        "wap-guide",
        "swap",      "hanzi",   "areacode", "url",       "html",       "md5",
        "aes",       "calculator", "calendar", "interest", "money",    "idcard",
        "resistor",  "triangle", "equations", "baseconverter", "width", "variants",
        "changes",   "about",
    };
    // clang-format on
    if (index < 0 || index >= static_cast<int>(std::size(sections))) return QString::fromLatin1(kMainHelpSection);
    // There are 26 entries: index 13 gives "calculator", while -1 or 26 give the main section.
    return QString::fromLatin1(sections[index]);
}

// The fixed links reuse the windows' sections, so the Money link and the money window's F1 open
// the same place.
QUrl linkUrl(LinkId id) {
    return helpUrl(sectionOf(id));
}

void openLink(LinkId id) {
    showInBrowser(linkUrl(id));
}

// Setting an empty function sends links to the browser again.
void setLinkHook(std::function<void(const QUrl&)> hook) {
    linkHook() = std::move(hook);
}

}  // namespace xf::ui
