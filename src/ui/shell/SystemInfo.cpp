/*
 * Gathers the captions and values of the system-information window from Qt's system queries and,
 * for the processor and memory, from /proc. Missing /proc values fall back: the processor to the
 * CPU architecture, the memory to 未知.
 */
#include "ui/shell/SystemInfo.hpp"

#include <QFile>
#include <QSysInfo>
#include <QThread>
#include <QtGlobal>
#include <cmath>

#include "core/base/Numbers.hpp"
#include "ui/common/QtText.hpp"

namespace xf::ui {

namespace {

// The value of the first "key : value" line of a /proc file whose key is `key`.
QString procValue(const QString& path, const QString& key) {
    // A file that cannot be opened, as where there is no /proc, gives an empty value.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    // Files under /proc report a size of 0: read them to their end, not to their size.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        // colon > 0 skips lines with no colon or starting with one; the first line with the key
        // wins, which in /proc/cpuinfo is the first processor's model.
        if (colon > 0 && line.left(colon).trimmed() == key) return line.mid(colon + 1).trimmed();
    }
    return {};
}

// "16303428 kB" → "15.5 GB"
QString memoryText(const QString& kilobytes) {
    const double value = leadingNumber(tx(kilobytes));
    // A value whose leading number is 0 or less gives empty text, which orUnknown turns into 未知.
    if (value <= 0) return {};
    // Kilobytes to gigabytes, rounded to one decimal: 16303428 / 1048576 = 15.548, × 10 = 155.48,
    // rounded to 155, so 15.5.
    const double gigabytes = std::round(value / (1024.0 * 1024.0) * 10.0) / 10.0;
    return qs(numberText(gigabytes)) + QStringLiteral(" GB");
}

QString orUnknown(const QString& text) {
    return text.isEmpty() ? QStringLiteral("未知") : text;
}

}  // namespace

std::vector<std::pair<QString, QString>> systemInformation() {
    QString processor = procValue(QStringLiteral("/proc/cpuinfo"), QStringLiteral("model name"));
    if (processor.isEmpty()) processor = QSysInfo::currentCpuArchitecture();
    processor += QStringLiteral("（%1 个逻辑处理器）").arg(QThread::idealThreadCount());

    const QString total = memoryText(procValue(QStringLiteral("/proc/meminfo"), QStringLiteral("MemTotal")));
    const QString available =
        memoryText(procValue(QStringLiteral("/proc/meminfo"), QStringLiteral("MemAvailable")));
    QString memory = orUnknown(total);
    // The available memory is added only when both values are known.
    if (!total.isEmpty() && !available.isEmpty()) memory += QStringLiteral("（可用 %1）").arg(available);

    return {
        {QStringLiteral("操作系统"), orUnknown(QSysInfo::prettyProductName())},
        {QStringLiteral("内核"),
         orUnknown(QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion())},
        {QStringLiteral("处理器"), processor},
        {QStringLiteral("内存"), memory},
        {QStringLiteral("Qt 版本"), QString::fromLatin1(qVersion())},
    };
}

}  // namespace xf::ui
