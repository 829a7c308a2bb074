#include "printing_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>

namespace orvel {

QStringList printingModuleFolders() {
    const QDir program(QCoreApplication::applicationDirPath());
    return {program.path(),
            QDir::cleanPath(program.filePath(QStringLiteral(ORVEL_INSTALLED_MODULE_DIR)))};
}

std::unique_ptr<Printing> loadPrinting(const QStringList& folders, PrintDialogs* dialogs,
                                       QString* error) {
    QStringList failures;
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(QStringLiteral(ORVEL_PRINTING_MODULE));
        if (!QFile::exists(path)) {
            failures.append(QDir::toNativeSeparators(path));
            continue;
        }
        QLibrary module(path);
        const auto newPrinting = reinterpret_cast<NewPrinting>(module.resolve(kNewPrintingSymbol));
        if (newPrinting)
            return std::unique_ptr<Printing>(newPrinting(dialogs));
        failures.append(module.errorString());
    }
    if (error)
        *error = failures.join(QLatin1Char('\n'));
    return nullptr;
}

Printing* printingModule(QString* error) {
    static std::unique_ptr<Printing> loaded;
    if (!loaded)
        loaded = loadPrinting(printingModuleFolders(), nullptr, error);
    return loaded.get();
}

} // namespace orvel
