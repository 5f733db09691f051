#pragma once

#include <QString>

#include "core/base/Text.hpp"

namespace xf::ui {

// The core's Text and Qt's QString are both UTF-16: the conversions copy code units as they are.
inline QString qs(TextView text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}
inline Text tx(const QString& text) {
    return Text(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size()));
}

}  // namespace xf::ui
