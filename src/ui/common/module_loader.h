#pragma once
// The window's modules: parts that need a library the window does without at start-up (Qt
// Print Support, Qt Serial Port), each a plain library with one C entry point, loaded the
// first time the user needs it. They are found beside the program (the build tree, Windows)
// or in the folder they are installed to.

#include <QStringList>

namespace orvel {

// The folders the window looks in for its modules, in order.
QStringList moduleFolders();

// The entry point symbol of the module fileName in the first of folders that holds it; null,
// with error naming every place looked at and why it failed, when none can be loaded. The
// module stays loaded.
QFunctionPointer loadModuleEntry(const QStringList& folders, const QString& fileName,
                                 const char* symbol, QString* error);

} // namespace orvel
