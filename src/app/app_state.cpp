#include "app_state.h"

namespace orvel {

QString windowTitle(const QString& fileName, BandLimits limits) {
    QString name = fileName;
    const qsizetype folderEnd =
        std::max(name.lastIndexOf(QLatin1Char('\\')), name.lastIndexOf(QLatin1Char('/')));
    if (folderEnd >= 0)
        name = name.mid(folderEnd + 1);
    return QStringLiteral("Orvel [Orvel: %1-%2 MHz] [File Name: %3]")
        .arg(limits.lower)
        .arg(limits.upper)
        .arg(name);
}

} // namespace orvel
