#pragma once
// The data-file dialogs of the desktop. They start in the folder used last.

#include "file_dialogs.h"

namespace orvel {

class QtFileDialogs : public FileDialogs {
public:
    std::optional<QString> openDataFile(QWidget* parent) override;
    std::optional<QString> saveDataFile(QWidget* parent, const QString& preset) override;

private:
    QString lastFolder_;
};

} // namespace orvel
