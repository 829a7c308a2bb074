#pragma once
// The file dialogs of the desktop. They start in the folder used last for the same kind of file.

#include "file_dialogs.h"

namespace orvel {

class QtFileDialogs : public FileDialogs {
  public:
    std::optional<QString> openDataFile(QWidget* parent) override;
    std::optional<QString> saveDataFile(QWidget* parent, const QString& preset) override;
    std::optional<QString> openChannelList(QWidget* parent) override;
    std::optional<QString> saveChannelList(QWidget* parent, const QString& preset) override;
    std::optional<QString> savePdf(QWidget* parent, const QString& preset) override;

  private:
    QString lastFolder_;     // of data files
    QString lastListFolder_; // of channel lists
};

} // namespace orvel
