#pragma once

#include <QString>

class QWidget;

namespace xf::ui {

// Keeps a window's size and position between runs under `key` in the user's settings: restores
// the last placement now (kept on a screen that exists today) and stores it whenever the window
// closes or hides.
void rememberPlacement(QWidget* window, const QString& key);

}  // namespace xf::ui
