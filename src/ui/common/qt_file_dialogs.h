#pragma once
// The data-file dialogs of the desktop. They start in the folder used last.
//
// Qt shows a byte of a file name that is not UTF-8 as U+FFFD and returns the name so; the
// dialogs give back the name of the file itself (exactFileName), ask themselves before such a
// file is replaced (Qt did not see it), and refuse a name that stands for several files.

#include "file_dialogs.h"

namespace orvel {

class Prompter;

class QtFileDialogs : public FileDialogs {
  public:
    explicit QtFileDialogs(Prompter& prompter) : prompter_(prompter) {}
    std::optional<QString> openDataFile(QWidget* parent) override;
    std::optional<QString> saveDataFile(QWidget* parent, const QString& preset) override;

  private:
    std::optional<QString> exactChoice(const QString& chosen);

    Prompter& prompter_;
    QString lastFolder_;
};

} // namespace orvel
