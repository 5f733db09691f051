#pragma once

#include <QPixmap>
#include <QRegion>

namespace xf::ui {

// The desk-calendar picture behind CalendarWindow, drawn by us: a red header with the binding rings,
// the month card (year and month panels, weekday row, the grid of day cells) and the dark side
// panel for today and the clock. All coordinates are in the picture's 387 × 288 pixels.

inline constexpr int kPictureWidth = 387;
inline constexpr int kPictureHeight = 288;

// The picture at the given device-pixel ratio (sharp on high-density screens).
QPixmap calendarPicture(qreal devicePixelRatio);

// The window's outline: the picture's edge with the slots of the binding cut out of it (a row
// between y = 28 and 35, a column between x = 266 and 272).
QRegion calendarOutline();

// The pictures of the six buttons: previous/next year, previous/next month, minimise, close
// (14 × 14). `pressed` draws the button held down.
QPixmap navigationPicture(int index, bool pressed, qreal devicePixelRatio);

}  // namespace xf::ui
