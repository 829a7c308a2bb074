/*
 * Finds a module's library by file name in a list of folders and resolves one named entry point
 * from it. moduleFolders gives the program's own folder first and then the install folder set at
 * build time. loadModuleEntry tries them in that order, returns the first symbol it resolves, and
 * otherwise collects why each place failed.
 */
#include "module_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>

namespace orvel {

QStringList moduleFolders() {
    const QDir program(QCoreApplication::applicationDirPath());
    // A relative install folder is taken from the program's folder, and cleanPath folds any "..".
    return {program.path(),
            QDir::cleanPath(program.filePath(QStringLiteral(ORVEL_INSTALLED_MODULE_DIR)))};
}

QFunctionPointer loadModuleEntry(const QStringList& folders, const QString& fileName,
                                 const char* symbol, QString* error) {
    QStringList failures;
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(fileName);
        // A missing file is recorded by its path, so the error lists every place looked at.
        if (!QFile::exists(path)) {
            failures.append(QDir::toNativeSeparators(path));
            continue;
        }
        // Destroying the QLibrary object does not unload the library, so the returned entry stays
        // usable.
        QLibrary module(path);
        if (const QFunctionPointer entry = module.resolve(symbol))
            return entry;
        // The file exists but does not load or lacks the symbol; QLibrary's message says which.
        failures.append(module.errorString());
    }
    if (error)
        *error = failures.join(QLatin1Char('\n'));
    return nullptr;
}

} // namespace orvel
