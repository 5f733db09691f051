#pragma once

#include <QString>
#include <QTime>

namespace xf::ui {

// The time as the running clocks show it: the platform's long time format (with seconds),
// without a time-zone name.
QString clockText(const QTime& time);

}  // namespace xf::ui
