// SPDX-License-Identifier: GPL-3.0-or-later
#include "recent_files.h"

#include "prompter.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace orvel {

namespace {

// Paths compare as the files they name, so that "a/../x.dat" and "x.dat" are one entry.
QString normalised(const QString& path) {
    // absoluteFilePath resolves a relative path against the current directory and cleanPath drops
    // "." and ".." steps, so with current directory /d both "a/../x.dat" and "x.dat" become
    // "/d/x.dat".
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}
} // namespace

RecentFiles::RecentFiles(QMenu* fileMenu, QAction* before, QObject* parent)
    : QObject(parent), menu_(new QMenu(fileMenu)) {
    menu_->setObjectName(QStringLiteral("mnuFile_Recent"));
    // The submenu and its menu action carry the same object name, so a lookup by that name finds
    // either one.
    menu_->menuAction()->setObjectName(QStringLiteral("mnuFile_Recent"));
    fileMenu->insertMenu(before, menu_);
    applyLanguage();
    rebuildMenu();
}

// Input order is kept, but empty strings, second spellings of a file already kept, and everything
// past the eighth entry are skipped: ["x.dat", "./x.dat", "", "y.dat"] keeps two entries.
void RecentFiles::setPaths(const QStringList& paths) {
    paths_.clear();
    for (const QString& path : paths)
        if (!path.isEmpty() && paths_.size() < kMaxCount && !paths_.contains(normalised(path)))
            paths_.append(normalised(path));
    rebuildMenu();
}

void RecentFiles::add(const QString& path) {
    const QString entry = normalised(path);
    // Removing before prepending moves a known file to the front instead of listing it twice.
    paths_.removeAll(entry);
    paths_.prepend(entry);
    // At most one entry is ever dropped here: eight entries plus a new file make nine, and the
    // oldest goes.
    while (paths_.size() > kMaxCount)
        paths_.removeLast();
    rebuildMenu();
}

void RecentFiles::remove(const QString& path) {
    // Any spelling of the same file removes it, and an unknown path leaves the list unchanged.
    paths_.removeAll(normalised(path));
    rebuildMenu();
}

void RecentFiles::applyLanguage() {
    menu_->setTitle(localText(Text::MenuRecentFiles));
    rebuildMenu();
}

void RecentFiles::rebuildMenu() {
    // The whole menu is rebuilt on every change, so item numbers always follow list order.
    menu_->clear();
    for (int i = 0; i < paths_.size(); ++i) {
        // The lambda below captures this copy, so an item asks for the path it was built with.
        const QString path = paths_.at(i);
        // "&1 name.dat": the number is the item's key; the full path shows as its tip.
        QString name = QFileInfo(path).fileName();
        // Doubling keeps an ampersand in a file name from being read as a mnemonic: "R&D.dat"
        // shows as "R&D.dat".
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* action = menu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(name));
        action->setToolTip(QDir::toNativeSeparators(path));
        action->setStatusTip(QDir::toNativeSeparators(path));
        connect(action, &QAction::triggered, this, [this, path] { emit openRequested(path); });
    }
    // Menus do not show action tips unless asked to.
    menu_->setToolTipsVisible(true);
    if (!paths_.isEmpty()) {
        menu_->addSeparator();
        QAction* clear = menu_->addAction(localText(Text::MenuClearRecentFiles));
        clear->setObjectName(QStringLiteral("mnuFile_RecentClear"));
        // Clearing goes through setPaths, so the rebuild and the disabling below follow.
        connect(clear, &QAction::triggered, this, [this] { setPaths({}); });
    }
    // An empty list disables the submenu, so it cannot open with nothing in it.
    menu_->menuAction()->setEnabled(!paths_.isEmpty());
}

} // namespace orvel
