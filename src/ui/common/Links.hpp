#pragma once

#include <QString>
#include <QUrl>
#include <functional>

#include "core/workbench/Host.hpp"

namespace xf::ui {

// The help pages: the installed copy beside the program's data, or else the copy compiled into
// the program, unpacked into the user's cache folder so that a browser can show it.
QUrl helpUrl(const QString& section = {});

// Opens a section of the help pages in the default browser (returns at once).
void openHelp(const QString& section);

// The help section of each window; F1 in the window opens it.
QString helpSectionOf(WindowId id);
// The section of the main window.
inline constexpr const char* kMainHelpSection = "main";
// The section behind strip picture `index` of the main window.
QString stripHelpSection(int index);

// The address behind each fixed link of the program: a section of the help pages.
QUrl linkUrl(LinkId id);

// Opens the link in the default browser (returns at once).
void openLink(LinkId id);

// Test hook: while set, links are handed to the hook instead of the browser.
void setLinkHook(std::function<void(const QUrl&)> hook);

}  // namespace xf::ui
