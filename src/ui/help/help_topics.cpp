// SPDX-License-Identifier: GPL-3.0-or-later
#include "help_topics.h"

#include "text/string_table.h"

#include <QObject>
#include <QVariant>

namespace orvel {

namespace {
// Maps help context ids, menu object names and window object names to pages and anchors of the
// manual kept in the program's resources. Menu items resolve to a context id through kMenuIds,
// falling back to their menu by name prefix. Widgets resolve through the nearest object carrying
// the help id property. helpTopicUrl turns an id into a page URL, and windowTopicUrl does the same
// for a window name. Every URL is built by manualPageUrl under the current language's folder, so
// the same id opens another copy after the language changes.
struct MenuId {
    const char* objectName;
    int contextId;
};
// Menus and items with their context ids. Items not listed take the id of their menu.
constexpr MenuId kMenuIds[] = {
    {"mnuFile", 2},
    {"mnuFile_New", 2100},
    {"mnuFile_Open", 2200},
    {"mnuFile_Save", 2300},
    {"mnuFile_SaveAs", 2400},
    {"mnuFile_Recent", 2500},
    {"mnuFile_Exit", 2600},
    {"mnuFile_Print", 2700},
    {"mnuFile_PrintPreview", 2700},
    {"mnuFile_ExportPdf", 2700},
    {"mnuFile_ExportChannels", 2750},
    {"mnuFile_ImportChannels", 2750},
    {"mnuFile_Backups", 2750},
    {"mnuFile_CompareWith", 2800},
    {"mnuFile_Compare", 2800},
    {"mnuFile_CompareRadio", 2800},
    {"mnuFile_RecentClear", 2500},
    {"mnuModel", 3},
    {"mnuModel_Info", 3100},
    {"mnuEdit", 4},
    {"mnuEdit_Undo", 4010},
    {"mnuEdit_Redo", 4010},
    {"mnuEdit_Copy", 1001},
    {"mnuEdit_Paste", 1002},
    {"mnuEdit_Clear", 1003},
    {"mnuEdit_Delete", 1004},
    {"mnuEdit_Insert", 1005},
    {"mnuEdit_MoveUp", 4020},
    {"mnuEdit_MoveDown", 4020},
    {"mnuEdit_SortByFrequency", 4030},
    {"mnuEdit_SortByName", 4030},
    {"mnuEdit_Find", 4040},
    {"mnuEdit_FindNext", 4040},
    {"mnuEdit_OptFeatures", 4100},
    {"mnuEdit_Deviation", 4200},
    {"mnuEdit_ANI", 4300},
    {"mnuEdit_EmbMsg", 4400},
    {"mnuProgram", 5},
    {"mnuProgram_Read", 5100},
    {"mnuProgram_Write", 5200},
    {"mnuProgram_WriteSeveral", 5300},
    {"mnuProgram_Verify", 5400},
    {"mnuProgram_LinkLog", 5500},
    {"mnuCOM", 6},
    {"mnuCOM_COM1", 6},
    {"mnuCOM_COM2", 6},
    {"mnuCOM_COM3", 6},
    {"mnuCOM_COM4", 6},
    {"mnuLan", 7},
    {"mnuView", 8},
    {"mnuHelp", 9},
    {"mnuMemCH_Copy", 1001},
    {"mnuMemCH_Paste", 1002},
    {"mnuMemCH_Clear", 1003},
    {"mnuMemCH_Delete", 1004},
    {"mnuMemCH_Insert", 1005},
    {"mnuRows_EditChannel", 1006},
};
} // namespace

// Built once on first call. Several ids share a page and differ only in anchor, and 5 and 5100
// give the very same page and anchor; an id not listed, such as 7006, has no topic.
const QList<HelpTopic>& helpTopics() {
    static const QList<HelpTopic> topics{
        {2, "window.html", "file"},       {2100, "window.html", "new"},
        {2200, "window.html", "open"},    {2300, "window.html", "save"},
        {2400, "window.html", "save-as"}, {2600, "window.html", "exit"},
        {3, "window.html", "model"},      {3100, "service.html", "model-info"},
        {4, "window.html", "edit"},       {4100, "dialogs.html", "optional-features"},
        {4300, "dialogs.html", "radio"},  {4400, "dialogs.html", "message"},
        {5, "radio.html", "read"},        {5100, "radio.html", "read"},
        {5200, "radio.html", "write"},    {6, "ports.html", "menu"},
        {7, "window.html", "language"},   {8, "window.html", "view"},
        {9, "window.html", "help"},       {2500, "window.html", "recent"},
        {2700, "window.html", "print"},   {2750, "window.html", "channel-lists"},
        {2800, "window.html", "compare"}, {4010, "grid.html", "undo"},
        {4020, "grid.html", "move"},      {4030, "grid.html", "sort"},
        {4040, "grid.html", "find"},      {4200, "service.html", "deviation"},
        {5300, "radio.html", "several"},  {5400, "radio.html", "verify"},
        {5500, "radio.html", "link-log"}, {1006, "grid.html", "channel-edit"},
        {1001, "grid.html", "copy"},      {1002, "grid.html", "paste"},
        {1003, "grid.html", "clear"},     {1004, "grid.html", "delete"},
        {1005, "grid.html", "insert"},    {7001, "vfo.html", "rx"},
        {7002, "vfo.html", "step"},       {7003, "vfo.html", "offset"},
        {7004, "vfo.html", "duplex"},     {7005, "vfo.html", "decode"},
        {7007, "grid.html", "rx"},        {7008, "grid.html", "tx"},
        {7009, "grid.html", "decode"},    {7010, "grid.html", "encode"},
        {7011, "grid.html", "power"},     {7012, "grid.html", "scan"},
    };
    return topics;
}

// Keyed by a window's object name; frmVfoEdit, the name the VFO edit dialog sets, opens
// dialogs.html at vfo-edit.
const QList<WindowTopic>& windowTopics() {
    static const QList<WindowTopic> topics{
        {"frmMrEdit", "dialogs.html", "channel-edit"},
        {"frmVfoEdit", "dialogs.html", "vfo-edit"},
        {"frmOptFeatures", "dialogs.html", "optional-features"},
        {"frmRadio", "dialogs.html", "radio"},
        {"frmEmbMsg", "dialogs.html", "message"},
        {"frmModelInfo", "service.html", "model-info"},
        {"frmDeviation", "service.html", "deviation"},
        {"frmMemoryMap", "service.html", "memory-map"},
        {"frmClone", "radio.html", "read"},
        {"frmLinkLog", "radio.html", "link-log"},
        {"frmFleet", "radio.html", "several"},
        {"frmCompare", "window.html", "compare"},
        {"frmAbout", "window.html", "help"},
    };
    return topics;
}

// Ten pages under the manual folder, index.html first.
const QStringList& manualPageFiles() {
    static const QStringList files{QStringLiteral("index.html"),   QStringLiteral("window.html"),
                                   QStringLiteral("grid.html"),    QStringLiteral("vfo.html"),
                                   QStringLiteral("dialogs.html"), QStringLiteral("radio.html"),
                                   QStringLiteral("service.html"), QStringLiteral("ports.html"),
                                   QStringLiteral("cli.html"),     QStringLiteral("access.html")};
    return files;
}

QString manualFolder() {
    // Only Chinese has its own folder; every other language reads the default pages.
    return currentLanguage() == Language::Chinese ? QStringLiteral(":/help/zh/")
                                                  : QStringLiteral(":/help/");
}

QUrl manualPageUrl(const QString& page, const QString& anchor) {
    // The qrc scheme plus the resource path: page grid.html with anchor copy gives
    // qrc:/help/grid.html#copy, or qrc:/help/zh/grid.html#copy in Chinese.
    QUrl url(QStringLiteral("qrc") + manualFolder() + page);
    // An empty anchor sets no fragment, so the page opens at its top.
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    return url;
}

QUrl inCurrentLanguage(const QUrl& url) {
    // Keeps only the file name and fragment and rebuilds the path, so qrc:/help/zh/vfo.html#rx
    // becomes qrc:/help/vfo.html#rx when the language is not Chinese.
    return manualPageUrl(url.fileName(), url.fragment());
}

QUrl helpContentsUrl() {
    return manualPageUrl(QStringLiteral("index.html"));
}

std::optional<QUrl> helpTopicUrl(int contextId) {
    // A linear search returning the first entry with the id.
    for (const HelpTopic& topic : helpTopics())
        if (topic.contextId == contextId)
            return manualPageUrl(QLatin1String(topic.page), QLatin1String(topic.anchor));
    return std::nullopt;
}

std::optional<QUrl> windowTopicUrl(const QString& objectName) {
    for (const WindowTopic& topic : windowTopics())
        if (objectName == QLatin1String(topic.objectName))
            return manualPageUrl(QLatin1String(topic.page), QLatin1String(topic.anchor));
    return std::nullopt;
}

std::optional<int> menuContextId(const QString& objectName) {
    // Exact names are tried first, so mnuFile_Recent gets its own 2500. Otherwise the first menu
    // name the object name starts with is looked up again, which ends at once because every one of
    // those menu names is itself listed, e.g. an unlisted mnuView item gets 8.
    for (const MenuId& entry : kMenuIds)
        if (objectName == QLatin1String(entry.objectName))
            return entry.contextId;
    // "mnuLanE" belongs to "mnuLan", "mnuFile_Recent" to "mnuFile".
    for (const char* menu :
         {"mnuFile", "mnuModel", "mnuEdit", "mnuView", "mnuProgram", "mnuCOM", "mnuLan", "mnuHelp"})
        if (objectName.startsWith(QLatin1String(menu)))
            return menuContextId(QLatin1String(menu));
    // Only a name matching no entry and starting with none of the eight menu names reaches here.
    return std::nullopt;
}

std::optional<int> widgetContextId(const QObject* widget) {
    // Walks from the widget up through its parents and returns the first help id set, so a control
    // without one takes its nearest parent's; a null widget gives no id.
    for (const QObject* object = widget; object; object = object->parent()) {
        const QVariant id = object->property(kHelpIdProperty);
        if (id.isValid())
            return id.toInt();
    }
    return std::nullopt;
}

} // namespace orvel
