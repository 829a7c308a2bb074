// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file dialogs of the desktop. They start in the folder used last for the same kind of file.
//
// Qt shows a byte of a file name that is not UTF-8 as U+FFFD and returns the name so; the
// dialogs give back the name of the file itself (exactFileName), ask themselves before such a
// data file is replaced (Qt did not see it), and refuse a name that stands for several files.

#include "file_dialogs.h"

namespace orvel {

class Prompter;

class QtFileDialogs : public FileDialogs {
  public:
    explicit QtFileDialogs(Prompter& prompter) : prompter_(prompter) {}
    std::optional<QString> openDataFile(QWidget* parent) override;
    std::optional<QString> saveDataFile(QWidget* parent, const QString& preset) override;
    std::optional<QString> openChannelList(QWidget* parent) override;
    std::optional<QString> openRadioTextsList(QWidget* parent) override;
    std::optional<QString> saveChannelList(QWidget* parent, const QString& preset) override;
    std::optional<QString> savePdf(QWidget* parent, const QString& preset) override;
    std::optional<QString> saveLinkLog(QWidget* parent, const QString& preset) override;

  private:
    // The file the chosen name stands for, or nothing (and a message) when it stands for several;
    // its folder is remembered in folder when given.
    std::optional<QString> exactChoice(const QString& chosen, QString* folder = nullptr);

    Prompter& prompter_;
    QString lastFolder_;     // of data files
    QString lastListFolder_; // of channel lists and lists of texts
};

} // namespace orvel
