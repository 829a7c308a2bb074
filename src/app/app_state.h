// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The state the main window owns and every view reads: the one memory image and what is
// derived from it or kept beside it.

#include "image/band.h"
#include "image/frequency.h"
#include "image/memory_image.h"
#include "image/snapshot.h"

#include <QString>

namespace orvel {

struct StoredSettings;

inline const QString kUntitled = QStringLiteral("Untitled");
inline const QString kVirtualRadio = QStringLiteral("virtual");

struct AppState {
    MemoryImage image;
    BandLimits bandLimits{134, 176};
    Frequency maxOffset = orvel::maxOffset({134, 176});
    ImageSnapshot snapshot;
    QString fileName = kUntitled; // full path, or "Untitled"
    // The file as it was last opened or saved. Data equal to it, under its name, are not
    // modified even when the snapshot was taken since (an Undo of a read or of the model
    // information brings them back).
    QString savedFileName;
    ImageSnapshot savedFile;
    int comPort = 1; // 1-4 for COM1-COM4; other values select no port item
    // Empty: the port is COM1-COM4 (comPort). kVirtualRadio: the built-in virtual radio.
    // Otherwise the device chosen with "Other Port...".
    QString portDevice;
    bool deviationMenuShown = false;

    bool isModified() const {
        return orvel::isModified(image, snapshot) &&
               (fileName != savedFileName || orvel::isModified(image, savedFile));
    }
    void takeSnapshot() { snapshot = orvel::takeSnapshot(image); }
    // Open and Save: the image is what the file fileName holds.
    void rememberSavedFile() {
        takeSnapshot();
        savedFileName = fileName;
        savedFile = snapshot;
    }
};

// The state the stored settings start the program with: the default image of the model variant
// and band stored last (an unknown model repaired), and the port.
void startFromSettings(AppState& state, const StoredSettings& values);
// The stored settings the state holds (model variant, band index, port); the rest are the
// defaults, for the window to fill in.
StoredSettings settingsFromState(const AppState& state);

// "Orvel [Orvel: 134-176 MHz] [File Name: rep.dat]": the file's name without its folder.
QString windowTitle(const QString& fileName, BandLimits limits);

} // namespace orvel
