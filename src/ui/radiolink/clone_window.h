#pragma once
// frmClone: the small modal window that shows a whole-memory read or write while it runs. It
// has no close box and no buttons: it closes itself when the exchange completes, is refused,
// or is cancelled at the "Check Connection. Retry or Cancel?" question.

#include <QDialog>

#include "radiolink/clone_exchange.h"

class QLabel;
class QProgressBar;

namespace orvel {

class CloneDriver;
class Prompter;
class RadioTransport;

class CloneWindow : public QDialog {
    Q_OBJECT
public:
    CloneWindow(CloneDirection direction, const MemoryImage& image, RadioTransport& transport,
                Prompter& prompter, QWidget* parent = nullptr);
    ~CloneWindow() override;

    // Opens the link and runs the exchange until it ends. When the link cannot be opened the
    // window is not shown: the result is nothing and openError says why.
    std::optional<CloneOutcome> run(QString* openError);

    // A completed read: the radio's memory.
    const MemoryImage& result() const;
    // Set when the exchange ended because the link could not be reopened for a retry.
    QString linkError() const;

protected:
    void reject() override; // Esc does not close the window while the exchange runs

private:
    void showProgress(int value, int maximum);

    CloneDriver* driver_;
    QProgressBar* bar_;
    QLabel* label_;
};

} // namespace orvel
