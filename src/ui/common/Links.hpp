#pragma once

#include <QUrl>
#include <functional>

#include "core/workbench/Host.hpp"

namespace xf::ui {

// The address behind each fixed link of the program: the help page shipped with it.
QUrl linkUrl(LinkId id);

// Opens the link in the default browser (returns at once).
void openLink(LinkId id);

// Test hook: while set, links are handed to the hook instead of the browser.
void setLinkHook(std::function<void(const QUrl&)> hook);

}  // namespace xf::ui
