#pragma once
// The open and save dialogs for data files, behind an interface so that tests can answer them.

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
};

} // namespace orvel
