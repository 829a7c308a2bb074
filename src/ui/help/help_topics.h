// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the manual explains each context id: the ids the menus and the controls carry (the
// same ids the original help file used, and ids of their own for the newer commands), and the
// manual's pages. The manual comes in English and in Chinese, the same pages with the same
// anchors; every address here is the page in the window's current language.

#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

class QObject;

namespace orvel {

inline constexpr const char* kHelpIdProperty = "helpId";

struct HelpTopic {
    int contextId;
    const char* page;   // a page of the manual, e.g. "grid.html"
    const char* anchor; // a name in that page
};

// Every context id of the program with its topic.
const QList<HelpTopic>& helpTopics();

// The dialogs and windows with a topic of their own, by object name ("frmMrEdit").
struct WindowTopic {
    const char* objectName;
    const char* page;
    const char* anchor;
};
const QList<WindowTopic>& windowTopics();

// The manual's page files in contents order.
const QStringList& manualPageFiles();
// The manual's folder in the resources in the current language (":/help/" or ":/help/zh/"),
// and the address of one of its pages.
QString manualFolder();
QUrl manualPageUrl(const QString& page, const QString& anchor = QString());
// The same page and anchor of a manual address in the current language.
QUrl inCurrentLanguage(const QUrl& url);

// The manual's contents page and the topic of a context id.
QUrl helpContentsUrl();
std::optional<QUrl> helpTopicUrl(int contextId);

// The topic of a dialog by its object name ("frmMrEdit"), for F1 on its controls.
std::optional<QUrl> windowTopicUrl(const QString& objectName);

// The context id of a menu or menu item by its object name ("mnuProgram_Read"); an item
// without its own id takes its menu's.
std::optional<int> menuContextId(const QString& objectName);

// The context id that applies to a widget: its own "helpId" property or the nearest parent's.
std::optional<int> widgetContextId(const QObject* widget);

} // namespace orvel
