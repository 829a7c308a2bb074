#include "help_topics.h"

#include <QObject>
#include <QVariant>

namespace orvel {

namespace {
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
    {"mnuFile_Exit", 2600},
    {"mnuModel", 3},
    {"mnuModel_Info", 3100},
    {"mnuEdit", 4},
    {"mnuEdit_OptFeatures", 4100},
    {"mnuEdit_ANI", 4300},
    {"mnuEdit_EmbMsg", 4400},
    {"mnuProgram", 5},
    {"mnuProgram_Read", 5100},
    {"mnuProgram_Write", 5200},
    {"mnuCOM", 6},
    {"mnuCOM_COM1", 6},
    {"mnuCOM_COM2", 6},
    {"mnuCOM_COM3", 6},
    {"mnuCOM_COM4", 6},
    {"mnuLan", 7},
    {"mnuMemCH_Copy", 1001},
    {"mnuMemCH_Paste", 1002},
    {"mnuMemCH_Clear", 1003},
    {"mnuMemCH_Delete", 1004},
    {"mnuMemCH_Insert", 1005},
};
} // namespace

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
        {7, "window.html", "language"},   {1001, "grid.html", "copy"},
        {1002, "grid.html", "paste"},     {1003, "grid.html", "clear"},
        {1004, "grid.html", "delete"},    {1005, "grid.html", "insert"},
        {7001, "vfo.html", "rx"},         {7002, "vfo.html", "step"},
        {7003, "vfo.html", "offset"},     {7004, "vfo.html", "duplex"},
        {7005, "vfo.html", "decode"},     {7007, "grid.html", "rx"},
        {7008, "grid.html", "tx"},        {7009, "grid.html", "decode"},
        {7010, "grid.html", "encode"},    {7011, "grid.html", "power"},
        {7012, "grid.html", "scan"},
    };
    return topics;
}

QUrl helpContentsUrl() {
    return QUrl(QStringLiteral("qrc:/help/index.html"));
}

std::optional<QUrl> helpTopicUrl(int contextId) {
    for (const HelpTopic& topic : helpTopics())
        if (topic.contextId == contextId) {
            QUrl url(QStringLiteral("qrc:/help/") + QLatin1String(topic.page));
            url.setFragment(QLatin1String(topic.anchor));
            return url;
        }
    return std::nullopt;
}

std::optional<QUrl> windowTopicUrl(const QString& objectName) {
    static const struct {
        const char* objectName;
        const char* page;
        const char* anchor;
    } kWindows[] = {
        {"frmMrEdit", "dialogs.html", "channel-edit"},
        {"frmVfoEdit", "dialogs.html", "vfo-edit"},
        {"frmOptFeatures", "dialogs.html", "optional-features"},
        {"frmRadio", "dialogs.html", "radio"},
        {"frmEmbMsg", "dialogs.html", "message"},
        {"frmModelInfo", "service.html", "model-info"},
        {"frmDeviation", "service.html", "deviation"},
        {"frmMemoryMap", "service.html", "memory-map"},
        {"frmClone", "radio.html", "read"},
    };
    for (const auto& entry : kWindows)
        if (objectName == QLatin1String(entry.objectName)) {
            QUrl url(QStringLiteral("qrc:/help/") + QLatin1String(entry.page));
            url.setFragment(QLatin1String(entry.anchor));
            return url;
        }
    return std::nullopt;
}

std::optional<int> menuContextId(const QString& objectName) {
    for (const MenuId& entry : kMenuIds)
        if (objectName == QLatin1String(entry.objectName))
            return entry.contextId;
    // "mnuLanE" belongs to "mnuLan", "mnuFile_Recent" to "mnuFile".
    for (const char* menu : {"mnuFile", "mnuModel", "mnuEdit", "mnuProgram", "mnuCOM", "mnuLan"})
        if (objectName.startsWith(QLatin1String(menu)))
            return menuContextId(QLatin1String(menu));
    return std::nullopt;
}

std::optional<int> widgetContextId(const QObject* widget) {
    for (const QObject* object = widget; object; object = object->parent()) {
        const QVariant id = object->property(kHelpIdProperty);
        if (id.isValid())
            return id.toInt();
    }
    return std::nullopt;
}

} // namespace orvel
