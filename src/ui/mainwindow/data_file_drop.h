// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Dropping a data file on the window: the filter accepts a drag that carries exactly one local
// file ending in .dat and reports its path when it is dropped. Anything else is left to the
// widget under the mouse.

#include <QObject>

namespace orvel {

class DataFileDropTarget : public QObject {
    Q_OBJECT
  public:
    // Installs itself on window, which then accepts drops.
    explicit DataFileDropTarget(QWidget* window);

  signals:
    void dataFileDropped(const QString& path);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace orvel
