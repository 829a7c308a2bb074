#pragma once
// Where the manual explains each context id: the ids the menus and the controls carry (the
// same ids the original help file used), and the manual's pages.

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
