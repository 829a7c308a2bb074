// SPDX-License-Identifier: GPL-3.0-or-later
#include "help_window.h"

#include "help_topics.h"
#include "prompter.h"
#include "text/string_table.h"

#include <QAction>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>

namespace orvel {

namespace {
// Items keep their page's file name under this role, since the shown text is only the title;
// activation reads it back to build the address.
constexpr int kFileRole = Qt::UserRole;

// Pages whose file cannot be opened are left out. Each page is parsed as HTML once, for its title
// element and for the plain text that search() matches against.
QList<HelpPage> loadPages() {
    QList<HelpPage> list;
    for (const QString& file : manualPageFiles()) {
        QFile page(manualFolder() + file);
        if (!page.open(QIODevice::ReadOnly))
            continue;
        QTextDocument document;
        document.setHtml(QString::fromUtf8(page.readAll()));
        list.append(
            {file, document.metaInformation(QTextDocument::DocumentTitle), document.toPlainText()});
    }
    return list;
}
} // namespace

const QList<HelpPage>& helpPages() {
    // There is one cache per language: index 1 for Chinese, 0 for any other. Switching back finds
    // the first cache still filled.
    static QList<HelpPage> pages[2]; // by language, read at the first use of each
    QList<HelpPage>& inLanguage = pages[currentLanguage() == Language::Chinese ? 1 : 0];
    // An empty cache counts as unread, so if no page could be opened, the reading is tried again
    // on each call.
    if (inLanguage.isEmpty())
        inLanguage = loadPages();
    return inLanguage;
}

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmHelp"));
    browser_ = new QTextBrowser;
    browser_->setObjectName(QStringLiteral("helpBrowser"));
    browser_->setOpenExternalLinks(true);
    // A caret the arrow keys move, so that a screen reader reads the page line by line.
    browser_->setTextInteractionFlags(browser_->textInteractionFlags() |
                                      Qt::TextSelectableByKeyboard);
    pages_ = new QListWidget;
    pages_->setObjectName(QStringLiteral("helpPages"));
    searchBox_ = new QLineEdit;
    searchBox_->setObjectName(QStringLiteral("helpSearch"));
    searchBox_->setClearButtonEnabled(true);

    auto* tools = new QToolBar;
    QAction* back = tools->addAction(QIcon::fromTheme(QStringLiteral("go-previous")), QString());
    back->setObjectName(QStringLiteral("helpBack"));
    back->setShortcut(QKeySequence::Back);
    QAction* forward = tools->addAction(QIcon::fromTheme(QStringLiteral("go-next")), QString());
    forward->setObjectName(QStringLiteral("helpForward"));
    forward->setShortcut(QKeySequence::Forward);
    QAction* contents = tools->addAction(QIcon::fromTheme(QStringLiteral("go-home")), QString());
    contents->setObjectName(QStringLiteral("helpContents"));
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Both stay disabled until the browser's backwardAvailable and forwardAvailable signals,
    // connected below, report history to walk.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(back, &QAction::triggered, browser_, &QTextBrowser::backward);
    connect(forward, &QAction::triggered, browser_, &QTextBrowser::forward);
    connect(contents, &QAction::triggered, this, [this] { showTopic(helpContentsUrl()); });
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    auto* close = new QAction(this);
    // The action is added to the window itself, so Esc closes the help from whichever of its
    // widgets has the focus.
    close->setShortcut(Qt::Key_Escape);
    connect(close, &QAction::triggered, this, &QWidget::close);
    addAction(close);

    auto* searchLabel = new QLabel;
    searchLabel->setObjectName(QStringLiteral("helpSearchLabel"));
    searchLabel->setBuddy(searchBox_);
    auto* left = new QWidget;
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(searchLabel);
    leftLayout->addWidget(searchBox_);
    leftLayout->addWidget(pages_);
    auto* splitter = new QSplitter;
    splitter->addWidget(left);
    splitter->addWidget(browser_);
    splitter->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tools);
    layout->addWidget(splitter);

    // Opens the chosen page at its top. While a search is going, the first space-separated word of
    // the box is sought in the page so the match is marked.
    connect(pages_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        browser_->setSource(manualPageUrl(item->data(kFileRole).toString()));
        if (!searchBox_->text().trimmed().isEmpty())
            browser_->find(searchBox_->text().trimmed().split(QLatin1Char(' ')).front());
    });
    connect(pages_, &QListWidget::itemClicked, pages_, &QListWidget::itemActivated);
    connect(searchBox_, &QLineEdit::textChanged, this, &HelpWindow::search);
    // The page is named by its title, which a sighted reader sees as its heading.
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = browser_->documentTitle();
        browser_->setAccessibleName(title.isEmpty() ? windowTitle() : title);
    });

    // applyLanguage() ends in search() with the still empty box, which lists every page.
    applyLanguage(); // fills the list of pages too
    resize(820, 600);
}

void HelpWindow::applyLanguage() {
    setWindowTitle(localText(Text::OrvelHelp));
    // These lookups use the object names set in the constructor; renaming either side leaves
    // findChild returning null.
    findChild<QAction*>(QStringLiteral("helpBack"))->setText(localText(Text::HelpBack));
    findChild<QAction*>(QStringLiteral("helpForward"))->setText(localText(Text::HelpForward));
    findChild<QAction*>(QStringLiteral("helpContents"))->setText(localText(Text::HelpContents));
    findChild<QLabel*>(QStringLiteral("helpSearchLabel"))->setText(localText(Text::HelpSearch));
    pages_->setAccessibleName(localText(Text::HelpTopicsList));
    // The same page and place in the manual of the new language, and its pages in the list.
    if (const QUrl shown = browser_->source();
        !shown.isEmpty() && shown != inCurrentLanguage(shown))
        browser_->setSource(inCurrentLanguage(shown));
    search(searchBox_->text());
}

void HelpWindow::showTopic(const QUrl& url) {
    // placeCaret() must follow setSource(), as it walks the document just loaded. The fragment is
    // the anchor, and it is empty when the address has none.
    browser_->setSource(url);
    placeCaret(url.fragment());
    browser_->setFocus(Qt::OtherFocusReason); // the page is what F1 was pressed for
    show();
    raise();
    activateWindow();
}

void HelpWindow::placeCaret(const QString& anchor) {
    // A new cursor on the document stands at position 0, the place kept when the anchor is empty
    // or found nowhere.
    QTextCursor caret(browser_->document());
    for (QTextBlock block = browser_->document()->begin(); block.isValid() && !anchor.isEmpty();
         block = block.next())
        for (auto part = block.begin(); !part.atEnd(); ++part)
            if (part.fragment().charFormat().anchorNames().contains(anchor)) {
                caret.setPosition(part.fragment().position());
                browser_->setTextCursor(caret);
                return;
            }
    browser_->setTextCursor(caret);
}

QUrl HelpWindow::currentTopic() const {
    return browser_->source();
}

void HelpWindow::search(const QString& text) {
    // Runs of whitespace split the text and empty parts are dropped, so "  scan   tone " gives the
    // words scan and tone.
    const QStringList words =
        text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    pages_->clear();
    for (const HelpPage& page : helpPages()) {
        // A page is listed only if it holds every word, ignoring case. With no words all_of is
        // true, so an empty search lists all pages in contents order.
        const bool matches = std::all_of(words.begin(), words.end(), [&](const QString& word) {
            return page.plainText.contains(word, Qt::CaseInsensitive);
        });
        if (!matches)
            continue;
        auto* item = new QListWidgetItem(page.title, pages_);
        item->setData(kFileRole, page.file);
    }
    if (!words.isEmpty()) {
        // Starting at the top makes find() mark the word's first place in the page, not the next
        // one after the caret.
        browser_->moveCursor(QTextCursor::Start);
        browser_->find(words.front());
    }
}

} // namespace orvel
