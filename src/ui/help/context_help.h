// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// F1 and Help > Help Topics. F1 opens the manual at the topic of the highlighted menu item, or
// else of the focused control (its "helpId", or the nearest parent's), or else at the contents.
// Where the original help file RDKT914_e.chm stands in the program's folder and the desktop
// can open it, that file is opened instead.

#include <QObject>
#include <QUrl>
#include <functional>
#include <optional>

namespace orvel {

class HelpWindow;

class ContextHelp : public QObject {
    Q_OBJECT
  public:
    using OpenUrl = std::function<bool(const QUrl&)>;
    // Watches the whole application for F1; help windows belong to owner.
    ContextHelp(QWidget* owner, OpenUrl openUrl);

    void showContents();
    // Help on a context id; an id without a topic shows the contents.
    void showContextId(std::optional<int> contextId);
    // The context id F1 would use now: the highlighted menu item's, else the focused control's.
    static std::optional<int> currentContextId(QObject* receiver);

    HelpWindow* window() const { return window_; }
    void applyLanguage();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool openHelpFile();
    void show(const QUrl& url);

    QWidget* owner_;
    OpenUrl openUrl_;
    HelpWindow* window_ = nullptr; // made at the first use, a child window of owner
};

} // namespace orvel
