// SPDX-License-Identifier: GPL-3.0-or-later
// The window's menus, toolbar and row menu: one row a command, walked by buildMenus and
// buildToolBar. A new command is one row here plus the function it runs.

#include "about_dialog.h"
#include "channel_grid.h"
#include "commands/backup_commands.h"
#include "commands/channel_list_commands.h"
#include "commands/edit_commands.h"
#include "dialogs/compare_dialog.h"
#include "edit_history.h"
#include "help/context_help.h"
#include "main_window.h"
#include "main_window_actions.h"
#include "print/print_commands.h"
#include "radiolink/fleet_write_dialog.h"
#include "recent_files.h"
#include "tool_icon.h"

#include <QHash>
#include <QMenuBar>
#include <QToolBar>
#include <QUndoStack>
#include <algorithm>

namespace orvel {

namespace {

// Shortcuts as a table can hold them: a standard key is looked up only once the application
// runs, so the table keeps its name.
struct MenuKeys {
    QKeySequence::StandardKey standard = QKeySequence::UnknownKey;
    QKeyCombination first{}, second{};

    constexpr MenuKeys() = default;
    constexpr MenuKeys(QKeySequence::StandardKey key) : standard(key) {}
    constexpr MenuKeys(Qt::Key key) : first(key) {}
    constexpr MenuKeys(QKeyCombination key, QKeyCombination other = {})
        : first(key), second(other) {}

    QList<QKeySequence> sequences() const {
        if (standard != QKeySequence::UnknownKey)
            return {QKeySequence(standard)}; // its first binding
        QList<QKeySequence> keys;
        for (const QKeyCombination key : {first, second})
            if (key.key() != Qt::Key_unknown)
                keys << QKeySequence(key);
        return keys;
    }
};

// What an item or a menu is called: a text of the string table in the current language, or a
// fixed English caption (the MemCH Edit menu), or nothing where the window sets it itself.
constexpr auto ctrl = [](Qt::Key key) { return Qt::CTRL | key; };

} // namespace

struct MenuCaption {
    Text text{};
    const char* fixed = nullptr;

    constexpr MenuCaption() = default;
    constexpr MenuCaption(Text id) : text(id) {}
    constexpr MenuCaption(const char* english) : fixed(english) {}
};

struct MenuRow {
    enum Kind {
        Menu,      // a menu of the menu bar, or a submenu of `menu`
        Popup,     // a menu shown elsewhere (the grid's)
        Item,      // an item of `menu`
        Check,     // an item that is checked or not
        Hint,      // an item whose keys the grid handles: the menu only shows them
        TableKey,  // an item whose keys work while the grid's table has the focus
        Separator, // a line in `menu`
        Shared,    // the item named `name`, also in `menu`
    };
    Kind kind;
    const char* menu;           // the object name of the menu it is in; none: the menu bar
    const char* name = nullptr; // its object name: the tests and the help topics go by it
    MenuCaption caption = {};
    MenuKeys keys = {};
    void (*run)(MainWindow&) = nullptr;
    QAction* MainWindowActions::*kept = nullptr; // where the window keeps the item
};
using Row = MenuRow;

// A toolbar button runs the command of a menu item.
struct ToolButtonRow {
    const char* name; // none: a separator
    Text tooltip = {};
    const char* icon = nullptr;
    const char* item = nullptr; // the menu item's object name
    QAction* MainWindowActions::*kept = nullptr;
};

// clang-format off
const MenuRow MainWindow::kMenuRows[] = {
    {Row::Menu, nullptr, "mnuFile", Text::MenuFile},
    {Row::Item, "mnuFile", "mnuFile_New", Text::MenuNew, ctrl(Qt::Key_N), [](MainWindow& w) { w.fileNew(); }},
    {Row::Item, "mnuFile", "mnuFile_Open", Text::MenuOpen, ctrl(Qt::Key_O), [](MainWindow& w) { w.fileOpen(); }},
    {Row::Item, "mnuFile", "mnuFile_Save", Text::MenuSave, ctrl(Qt::Key_S), [](MainWindow& w) { w.fileSave(); }},
    {Row::Item, "mnuFile", "mnuFile_SaveAs", Text::MenuSaveAs, {}, [](MainWindow& w) { w.fileSaveAs(); }},
    {Row::Separator, "mnuFile"}, // Recent Files goes in front of it
    {Row::Item, "mnuFile", "mnuFile_Print", Text::MenuPrintDialog, QKeySequence::Print,
     [](MainWindow& w) { printChannelList(&w, w.state_, *w.services_.printing); }},
    {Row::Item, "mnuFile", "mnuFile_PrintPreview", Text::MenuPrintPreview, {},
     [](MainWindow& w) { previewChannelList(&w, w.state_, *w.services_.printing); }},
    {Row::Item, "mnuFile", "mnuFile_ExportPdf", Text::MenuExportPdf, {}, [](MainWindow& w) {
         exportChannelListPdf(&w, w.state_, w.services_.fileDialogs, w.services_.prompter); }},
    {Row::Separator, "mnuFile"},
    {Row::Item, "mnuFile", "mnuFile_ExportChannels", Text::ExportChannels, {}, [](MainWindow& w) {
         exportChannels(&w, w.state_, w.services_.fileDialogs, w.services_.prompter); }},
    {Row::Item, "mnuFile", "mnuFile_ImportChannels", Text::ImportChannels, {}, [](MainWindow& w) {
         command::importChannels(w.editing(), w.services_.fileDialogs, [&w] { w.refreshMainView(); }); }},
    {Row::Menu, "mnuFile", "mnuFile_CompareWith", Text::MenuCompareWith},
    {Row::Item, "mnuFile_CompareWith", "mnuFile_Compare", Text::MenuCompareFile, {}, [](MainWindow& w) {
         compareWithFile(&w, w.state_, w.services_.fileDialogs, w.services_.prompter, *w.grid_); }},
    {Row::Item, "mnuFile_CompareWith", "mnuFile_CompareRadio", Text::MenuCompareRadio, {},
     [](MainWindow& w) { w.compareWithRadio(); }},
    {Row::Item, "mnuFile", "mnuFile_Backups", Text::OpenBackupsFolder, {},
     [](MainWindow& w) { openBackupsFolder(w.services_.prompter, w.services_.openUrl); }},
    {Row::Separator, "mnuFile"},
    {Row::Item, "mnuFile", "mnuFile_Exit", Text::MenuExit, ctrl(Qt::Key_X), [](MainWindow& w) { w.close(); }},

    {Row::Menu, nullptr, "mnuModel", Text::MenuModel},
    {Row::Item, "mnuModel", "mnuModel_Info", Text::MenuModelInformation, ctrl(Qt::Key_M),
     [](MainWindow& w) { w.editModelInformation(); }},

    // "MemCH Edit" never shows in the menu bar: it is the popup of the grid's frequency editor.
    {Row::Popup, nullptr, "mnuMemCH", "MemCH Edit"},
    {Row::Hint, "mnuMemCH", "mnuMemCH_Copy", "&Copy", ctrl(Qt::Key_C), [](MainWindow& w) { w.grid_->copyChannel(); }},
    {Row::Hint, "mnuMemCH", "mnuMemCH_Paste", "&Paste", ctrl(Qt::Key_V), [](MainWindow& w) { w.grid_->pasteChannel(); },
     &MainWindowActions::memChPaste},
    {Row::Separator, "mnuMemCH"},
    {Row::Item, "mnuMemCH", "mnuMemCH_Clear", "Clear", {}, [](MainWindow& w) { w.grid_->clearChannel(); }},
    {Row::Hint, "mnuMemCH", "mnuMemCH_Delete", "&Delete", ctrl(Qt::Key_D), [](MainWindow& w) { w.grid_->deleteChannel(); }},
    {Row::Hint, "mnuMemCH", "mnuMemCH_Insert", "&Insert", ctrl(Qt::Key_I), [](MainWindow& w) { w.grid_->insertChannel(); }},

    {Row::Menu, nullptr, "mnuEdit", Text::MenuEdit},
    // Undo and Redo finish a cell edit first, as every command does: the edit is a step of its own.
    {Row::Item, "mnuEdit", "mnuEdit_Undo", {}, QKeySequence::Undo, [](MainWindow& w) { w.undoStep(); },
     &MainWindowActions::undo},
    {Row::Item, "mnuEdit", "mnuEdit_Redo", {}, {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, ctrl(Qt::Key_Y)},
     [](MainWindow& w) { w.redoStep(); }, &MainWindowActions::redo},
    {Row::Separator, "mnuEdit"},
    // The channel commands again, as on the toolbar; their keys belong to the grid, which
    // handles them in its cells and editors alike.
    {Row::Hint, "mnuEdit", "mnuEdit_Copy", Text::Copy, ctrl(Qt::Key_C), [](MainWindow& w) { w.grid_->copyChannel(); }},
    {Row::Hint, "mnuEdit", "mnuEdit_Paste", Text::Paste, ctrl(Qt::Key_V), [](MainWindow& w) { w.grid_->pasteChannel(); },
     &MainWindowActions::editPaste},
    {Row::Item, "mnuEdit", "mnuEdit_Clear", Text::Clear, {}, [](MainWindow& w) { w.grid_->clearChannel(); }},
    {Row::Hint, "mnuEdit", "mnuEdit_Delete", Text::Delete, ctrl(Qt::Key_D), [](MainWindow& w) { w.grid_->deleteChannel(); }},
    {Row::Hint, "mnuEdit", "mnuEdit_Insert", Text::Insert, ctrl(Qt::Key_I), [](MainWindow& w) { w.grid_->insertChannel(); }},
    {Row::Separator, "mnuEdit"},
    // Alt+Up and Alt+Down belong to the table: in a drop-down editor Alt+Down opens its list.
    {Row::TableKey, "mnuEdit", "mnuEdit_MoveUp", Text::MenuMoveUp, Qt::ALT | Qt::Key_Up,
     [](MainWindow& w) { w.grid_->moveChannels(MoveDirection::Up); }},
    {Row::TableKey, "mnuEdit", "mnuEdit_MoveDown", Text::MenuMoveDown, Qt::ALT | Qt::Key_Down,
     [](MainWindow& w) { w.grid_->moveChannels(MoveDirection::Down); }},
    {Row::Item, "mnuEdit", "mnuEdit_SortByFrequency", Text::MenuSortByFrequency, {},
     [](MainWindow& w) { w.grid_->sortChannels(SortKey::Frequency); }},
    {Row::Item, "mnuEdit", "mnuEdit_SortByName", Text::MenuSortByName, {},
     [](MainWindow& w) { w.grid_->sortChannels(SortKey::Name); }},
    {Row::Separator, "mnuEdit"},
    {Row::Item, "mnuEdit", "mnuEdit_Find", Text::MenuFind, QKeySequence::Find, [](MainWindow& w) { w.findChannel(true); }},
    {Row::Item, "mnuEdit", "mnuEdit_FindNext", Text::MenuFindNext, Qt::Key_F3, [](MainWindow& w) { w.findChannel(false); }},
    {Row::Separator, "mnuEdit"},
    {Row::Item, "mnuEdit", "mnuEdit_OptFeatures", Text::MenuOptionalFeatures, {},
     [](MainWindow& w) { command::editOptionalFeatures(w.editing()); }},
    {Row::Item, "mnuEdit", "mnuEdit_Deviation", Text::QtDqtDeviation, {}, [](MainWindow& w) {
         command::tuneDeviation(w.editing(), w.radios(), *w.services_.clock); }, &MainWindowActions::deviation},
    {Row::Separator, "mnuEdit"},
    {Row::Item, "mnuEdit", "mnuEdit_ANI", Text::MenuRadio, {},
     [](MainWindow& w) { command::editBroadcastChannels(w.editing()); }},
    {Row::Separator, "mnuEdit"},
    {Row::Item, "mnuEdit", "mnuEdit_EmbMsg", Text::MenuEmbeddedMessage, {},
     [](MainWindow& w) { command::editEmbeddedMessage(w.editing()); }},

    {Row::Menu, nullptr, "mnuView", Text::MenuView},
    {Row::Check, "mnuView", "mnuView_NameColumn", Text::MenuNameColumn, {},
     [](MainWindow& w) { w.grid_->setNameColumnShown(w.actions_->nameColumn->isChecked()); },
     &MainWindowActions::nameColumn},

    {Row::Menu, nullptr, "mnuProgram", Text::MenuProgram},
    {Row::Item, "mnuProgram", "mnuProgram_Read", Text::MenuReadFromRadio, ctrl(Qt::Key_R),
     [](MainWindow& w) { w.readFromRadio(); }},
    {Row::Item, "mnuProgram", "mnuProgram_Write", Text::MenuWriteToRadio, ctrl(Qt::Key_W),
     [](MainWindow& w) { w.writeToRadio(); }},
    {Row::Item, "mnuProgram", "mnuProgram_WriteSeveral", Text::MenuWriteToSeveralRadios, {}, [](MainWindow& w) {
         writeToSeveralRadios(&w, w.state_.image, w.severalRadioPorts(), *w.services_.clock, w.services_.prompter,
                              w.services_.fileDialogs, w.actions_->verifyAfterWriting->isChecked()); }},
    {Row::Separator, "mnuProgram"},
    {Row::Check, "mnuProgram", "mnuProgram_Verify", Text::MenuVerifyAfterWriting, {}, nullptr,
     &MainWindowActions::verifyAfterWriting},
    {Row::Item, "mnuProgram", "mnuProgram_LinkLog", Text::MenuKeepLinkLog, {}, [](MainWindow& w) {
         keepLinkLog(&w, w.linkLog_, w.services_.prompter, w.services_.fileDialogs); }},

    {Row::Menu, nullptr, "mnuLan", Text::MenuLanguageSetup},
    {Row::Check, "mnuLan", "mnuLanE", Text::MenuEnglish, {}, [](MainWindow& w) { w.setLanguage(0); }, &MainWindowActions::lanE},
    {Row::Check, "mnuLan", "mnuLanC", Text::MenuChinese, {}, [](MainWindow& w) { w.setLanguage(1); }, &MainWindowActions::lanC},

    // COM1-COM4 go in front; beyond them any other device, and the built-in virtual radio.
    {Row::Menu, nullptr, "mnuCOM", Text::MenuCommunicationPort},
    {Row::Separator, "mnuCOM"},
    {Row::Check, "mnuCOM", "mnuCOM_Other", {}, {}, [](MainWindow& w) { w.chooseOtherPort(); }, &MainWindowActions::otherPort},
    {Row::Check, "mnuCOM", "mnuCOM_Virtual", {}, {}, [](MainWindow& w) { w.selectPortDevice(kVirtualRadio); },
     &MainWindowActions::virtualRadio},

    {Row::Menu, nullptr, "mnuHelp", Text::MenuHelp},
    {Row::Item, "mnuHelp", "mnuHelp_Topics", Text::MenuHelpTopics, {}, [](MainWindow& w) { w.contextHelp_->showContents(); }},
    {Row::Item, "mnuHelp", "mnuHelp_About", Text::MenuAboutOrvel, {}, [](MainWindow& w) { showAboutBox(&w); }},

    // The rows' own menu: the channel commands, the channel dialog, undo and moving.
    {Row::Popup, nullptr, "mnuRows"},
    {Row::Shared, "mnuRows", "mnuMemCH_Copy"},
    {Row::Shared, "mnuRows", "mnuMemCH_Paste"},
    {Row::Shared, "mnuRows", "mnuMemCH_Clear"},
    {Row::Shared, "mnuRows", "mnuMemCH_Delete"},
    {Row::Shared, "mnuRows", "mnuMemCH_Insert"},
    {Row::Separator, "mnuRows"},
    {Row::Item, "mnuRows", "mnuRows_EditChannel", Text::MenuEditChannel, {}, [](MainWindow& w) { w.command2_->click(); }},
    {Row::Separator, "mnuRows"},
    {Row::Shared, "mnuRows", "mnuEdit_Undo"},
    {Row::Shared, "mnuRows", "mnuEdit_Redo"},
    {Row::Separator, "mnuRows"},
    {Row::Shared, "mnuRows", "mnuEdit_MoveUp"},
    {Row::Shared, "mnuRows", "mnuEdit_MoveDown"},
};

const ToolButtonRow MainWindow::kToolButtons[] = {
    {"New", Text::New, "document-new", "mnuFile_New"},
    {"Open", Text::Open, "document-open", "mnuFile_Open"},
    {"Save", Text::Save, "document-save", "mnuFile_Save"},
    {nullptr},
    {"Copy", Text::Copy, "edit-copy", "mnuMemCH_Copy"},
    {"Paste", Text::Paste, "edit-paste", "mnuMemCH_Paste", &MainWindowActions::toolPaste},
    {"Clear", Text::Clear, "edit-clear", "mnuMemCH_Clear"},
    {nullptr},
    // Undo and Redo name their step instead of a fixed tooltip.
    {"Undo", {}, "edit-undo", "mnuEdit_Undo", &MainWindowActions::toolUndo},
    {"Redo", {}, "edit-redo", "mnuEdit_Redo", &MainWindowActions::toolRedo},
    {nullptr},
    {"MoveUp", Text::MenuMoveUp, "move-up", "mnuEdit_MoveUp"},
    {"MoveDown", Text::MenuMoveDown, "move-down", "mnuEdit_MoveDown"},
    {nullptr},
    {"Read", Text::Read, "go-down", "mnuProgram_Read"},
    {"Write", Text::Write, "go-up", "mnuProgram_Write"},
    {nullptr},
    {"About", Text::AboutOrvel, "help-about", "mnuHelp_About"},
};
// clang-format on

void MainWindow::buildMenus() {
    contextHelp_ = new ContextHelp(this, services_.openUrl); // F1 anywhere in the program
    QHash<QByteArray, QMenu*> menus;
    QHash<QByteArray, QAction*> items;
    for (const MenuRow& row : kMenuRows) {
        QMenu* menu = menus.value(row.menu);
        switch (row.kind) {
        case MenuRow::Menu:
        case MenuRow::Popup:
            menus.insert(row.name, addMenuRow(row, menu));
            break;
        case MenuRow::Separator:
            menu->addSeparator();
            break;
        case MenuRow::Shared:
            menu->addAction(items.value(row.name));
            break;
        default:
            items.insert(row.name, addItemRow(row, menu));
        }
    }
    addPortItems(menus.value("mnuCOM"));
    actions_->memChPaste->setEnabled(false);
    actions_->editPaste->setEnabled(false);
    actions_->deviation->setVisible(false); // until the service gesture
    grid_->setEditorPopupMenu(menus.value("mnuMemCH"));
    grid_->setRowPopupMenu(menus.value("mnuRows"));

    // Recent Files between Save As and the line after it.
    QMenu* file = menus.value("mnuFile");
    const QList<QAction*> fileItems = file->actions();
    recentFiles_ = new RecentFiles(
        file, fileItems.value(fileItems.indexOf(items.value("mnuFile_SaveAs")) + 1), this);
    connect(recentFiles_, &RecentFiles::openRequested, this, [this](const QString& path) {
        commitPendingEdit();
        openRecentFile(path);
    });
    connect(grid_, &ChannelGrid::memoryMapRequested, this, [this] {
        commitPendingEdit();
        command::editMemoryMap(editing());
    });
}

QMenu* MainWindow::addMenuRow(const MenuRow& row, QMenu* parentMenu) {
    QMenu* menu = row.kind == MenuRow::Popup ? new QMenu(this)
                  : parentMenu               ? parentMenu->addMenu(QString())
                                             : menuBar()->addMenu(QString());
    menu->setObjectName(QLatin1String(row.name));
    if (row.kind == MenuRow::Menu)
        menu->menuAction()->setObjectName(QLatin1String(row.name));
    setCaption(menu->menuAction(), row.caption);
    return menu;
}

QAction* MainWindow::addItemRow(const MenuRow& row, QMenu* menu) {
    QAction* action = addCommand(menu, row.name, row.run);
    setCaption(action, row.caption);
    action->setShortcuts(row.keys.sequences());
    action->setCheckable(row.kind == MenuRow::Check);
    if (row.kind == MenuRow::Hint || row.kind == MenuRow::TableKey)
        action->setShortcutContext(Qt::WidgetShortcut);
    if (row.kind == MenuRow::Hint)
        action->setShortcutVisibleInContextMenu(true);
    if (row.kind == MenuRow::TableKey)
        grid_->addTableAction(action);
    if (row.kept)
        (*actions_).*row.kept = action;
    return action;
}

void MainWindow::setCaption(QAction* action, const MenuCaption& caption) {
    if (caption.text != Text{})
        actions_->captions.append({action, caption.text});
    else if (caption.fixed)
        action->setText(QString::fromUtf8(caption.fixed));
}

// The numbered ports in front of the menu's other items; their captions say which device
// each stands for (updatePortCaptions).
void MainWindow::addPortItems(QMenu* ports) {
    QAction* first = ports->actions().value(0);
    for (int port = 1; port <= kPortCount; ++port) {
        auto* action = new QAction(QStringLiteral("COM%1").arg(port), ports);
        action->setObjectName(QStringLiteral("mnuCOM_COM%1").arg(port));
        action->setCheckable(true);
        ports->insertAction(first, action);
        connect(action, &QAction::triggered, this, [this, port] {
            commitPendingEdit();
            selectPort(port);
        });
        actions_->ports[port - 1] = action;
    }
    connect(ports, &QMenu::aboutToShow, this, &MainWindow::updatePortCaptions);
}

// An action that finishes a pending edit before its command (none: only that).
QAction* MainWindow::addCommand(QWidget* container, const char* name, void (*run)(MainWindow&)) {
    auto* action = new QAction(container);
    action->setObjectName(QLatin1String(name));
    container->addAction(action);
    connect(action, &QAction::triggered, this, [this, run] {
        commitPendingEdit();
        if (run)
            run(*this);
    });
    return action;
}

void MainWindow::buildToolBar() {
    MainWindowActions& a = *actions_;
    toolBar_ = addToolBar(QString());
    toolBar_->setObjectName(QStringLiteral("tlbActions"));
    toolBar_->setMovable(false);
    toolBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const ToolButtonRow& button : kToolButtons) {
        if (!button.name) {
            toolBar_->addSeparator();
            continue;
        }
        const auto item = std::ranges::find_if(kMenuRows, [&](const MenuRow& row) {
            return row.name && qstrcmp(row.name, button.item) == 0;
        });
        QAction* action = addCommand(toolBar_, button.name, item->run);
        action->setIcon(toolIcon(button.icon));
        if (button.tooltip != Text{})
            a.tooltips.append({action, button.tooltip});
        if (button.kept)
            a.*button.kept = action;
    }
    a.toolPaste->setEnabled(false);

    connect(grid_, &ChannelGrid::pasteAvailableChanged, this, [&a](bool available) {
        a.memChPaste->setEnabled(available);
        a.editPaste->setEnabled(available);
        a.toolPaste->setEnabled(available);
    });
    const QUndoStack& stack = history_->stack();
    for (const auto signal : {&QUndoStack::canUndoChanged, &QUndoStack::canRedoChanged})
        connect(&stack, signal, this, &MainWindow::updateUndoTexts);
    for (const auto signal : {&QUndoStack::undoTextChanged, &QUndoStack::redoTextChanged})
        connect(&stack, signal, this, &MainWindow::updateUndoTexts);
}

} // namespace orvel
