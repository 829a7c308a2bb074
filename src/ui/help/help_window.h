// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The manual's window: the pages in a list on the left (the contents, or the pages that match
// the search), the page on the right, and Back, Forward and Contents above.

#include <QWidget>

class QLineEdit;
class QListWidget;
class QTextBrowser;
class QUrl;

namespace orvel {

class HelpWindow : public QWidget {
    Q_OBJECT
  public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows the page (and anchor) of url and brings the window up, the page taking the keys.
    void showTopic(const QUrl& url);
    QUrl currentTopic() const;
    // Lists the pages holding every word of text and marks its first place in the page shown.
    void search(const QString& text);
    void applyLanguage();

  private:
    // The caret at anchor, or at the top of the page: where reading with the arrow keys starts.
    void placeCaret(const QString& anchor);

    QTextBrowser* browser_;
    QListWidget* pages_;
    QLineEdit* searchBox_;
};

// The manual's pages in contents order, in the current language: file name and title.
struct HelpPage {
    QString file;
    QString title;
    QString plainText;
};
const QList<HelpPage>& helpPages();

} // namespace orvel
