/*
 * Formats a time with the system locale's long time format minus its time-zone fields, falling
 * back to HH:mm:ss when nothing is left; the format is worked out once.
 */
#include "ui/common/ClockText.hpp"

#include <QLocale>
#include <QRegularExpression>

namespace xf::ui {

QString clockText(const QTime& time) {
    static const QString format = [] {
        QString pattern = QLocale::system().timeFormat(QLocale::LongFormat);
        pattern.remove(QRegularExpression(QStringLiteral("\\s*\\bt+\\b\\s*")));
        return pattern.trimmed().isEmpty() ? QStringLiteral("HH:mm:ss") : pattern.trimmed();
    }();
    return QLocale::system().toString(time, format);
}

}  // namespace xf::ui
