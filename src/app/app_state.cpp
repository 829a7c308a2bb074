// SPDX-License-Identifier: GPL-3.0-or-later
#include "app_state.h"

#include "image/default_image.h"
#include "settings_store.h"

namespace orvel {

void startFromSettings(AppState& state, const StoredSettings& values) {
    writeModelChoice(state.image, static_cast<Byte>(values.lastModel),
                     static_cast<Byte>(values.lastModel2));
    // The band limits come from the stored band index and are set first, because both calls below
    // take them.
    state.bandLimits = bandLimitsFromIndex(storedBandIndex(state.image));
    state.maxOffset = normaliseModelIdent(state.image, state.bandLimits);
    buildDefaultImage(state.image, state.bandLimits);
    state.comPort = values.comPort;
    state.portDevice = values.portDevice;
}

StoredSettings settingsFromState(const AppState& state) {
    StoredSettings values;
    values.lastModel = storedModelVariant(state.image);
    values.lastModel2 = storedBandIndex(state.image);
    values.comPort = state.comPort;
    values.portDevice = state.portDevice;
    return values;
}

QString windowTitle(const QString& fileName, BandLimits limits) {
    QString name = fileName;
    // The later of the last backslash and the last slash marks the folder's end, so either
    // separator works: "C:\data/rep.dat" gives folderEnd 7 and the name "rep.dat"; with neither,
    // lastIndexOf gives -1 and the whole name stays.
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
