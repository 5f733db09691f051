#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

namespace xf::ui {

// Keeps a window's size and position between runs under `key` in the user's settings: restores
// the last placement now (kept on a screen that exists today) and stores it whenever the window
// closes or hides.
void rememberPlacement(QWidget* window, const QString& key);

// Where a window opens (its own geometry, without the frame) on a screen whose free area is
// `available`: at the `wanted` size, made smaller where the area less the `frame` cannot hold it
// but never smaller than `minimum`; the frame centred on `centre` and kept inside the area. A
// window that cannot fit even at its minimum keeps its frame's top-left corner, and so its title
// bar, in the area.
QRect openingGeometry(QSize wanted, QSize minimum, const QMargins& frame, QPoint centre,
                      const QRect& available);

// Sizes and moves a window that is about to open over `owner` (centred on it, on its screen) by
// openingGeometry. Without an owner the window is centred on the screen it would open on.
void placeOpeningWindow(QWidget* window, QWidget* owner);

}  // namespace xf::ui
