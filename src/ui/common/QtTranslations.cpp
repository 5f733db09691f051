/*
 * Loads Qt's own Simplified Chinese texts from Qt's translations directory, whatever the user's
 * locale, and installs them for the whole application.
 */
#include "ui/common/QtTranslations.hpp"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace xf::ui {

bool installQtTranslations() {
    // Parented to the application so it outlives this call once installed; only the failed load
    // deletes it by hand.
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QLocale chinese(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China);
    if (!translator->load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace xf::ui
