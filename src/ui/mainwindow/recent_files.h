// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File > Recent Files: the last eight data files opened or saved, newest first, kept in the
// settings between runs. Choosing one asks the window to open it.

#include <QObject>
#include <QStringList>

class QAction;
class QMenu;

namespace orvel {

class RecentFiles : public QObject {
    Q_OBJECT
  public:
    static constexpr int kMaxCount = 8;

    // Adds the submenu to fileMenu, before `before` (or at the end when null).
    RecentFiles(QMenu* fileMenu, QAction* before, QObject* parent = nullptr);

    const QStringList& paths() const { return paths_; }
    void setPaths(const QStringList& paths);
    // Puts path first (once), dropping the oldest beyond eight.
    void add(const QString& path);
    void remove(const QString& path);
    // The submenu's caption, in the current language.
    void applyLanguage();

  signals:
    void openRequested(const QString& path);

  private:
    void rebuildMenu();

    QMenu* menu_;
    QStringList paths_;
};

} // namespace orvel
