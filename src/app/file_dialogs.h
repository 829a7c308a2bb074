// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The open and save dialogs for data files, channel lists and PDF files, behind an interface so
// that tests can answer them.

#include <QString>
#include <optional>

class QWidget;

namespace orvel {

class FileDialogs {
  public:
    virtual ~FileDialogs() = default;
    // A data file that exists; nothing when cancelled.
    virtual std::optional<QString> openDataFile(QWidget* parent) = 0;
    // Where to save, starting from preset (a name, or a path); nothing when cancelled. The
    // dialog asks before an existing file is replaced.
    virtual std::optional<QString> saveDataFile(QWidget* parent, const QString& preset) = 0;
    // A channel list (CSV) to import; nothing when cancelled.
    virtual std::optional<QString> openChannelList(QWidget* parent) = 0;
    // A list of each radio's texts (CSV) for Write to Several Radios; nothing when cancelled.
    virtual std::optional<QString> openRadioTextsList(QWidget* parent) = 0;
    // Where to export the channel list: preset is the path suggested from the data file's name,
    // or empty; the dialog starts in the folder of the last list. Nothing when cancelled.
    virtual std::optional<QString> saveChannelList(QWidget* parent, const QString& preset) = 0;
    // Where to export the printed channel list as PDF, starting from preset; nothing when
    // cancelled.
    virtual std::optional<QString> savePdf(QWidget* parent, const QString& preset) = 0;
    // Where the link log goes, starting from preset; nothing when cancelled. The dialog asks
    // before an existing file is replaced.
    virtual std::optional<QString> saveLinkLog(QWidget* parent, const QString& preset) = 0;
};

} // namespace orvel
