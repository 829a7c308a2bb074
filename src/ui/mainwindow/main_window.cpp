#include "main_window.h"

#include "about_dialog.h"
#include "channel_grid.h"
#include "clone_driver.h"
#include "commands/backup_commands.h"
#include "commands/channel_list_commands.h"
#include "common/entry_sized_list.h"
#include "common/qt_translations.h"
#include "common/wheel_guard.h"
#include "data_file_drop.h"
#include "datafile/container.h"
#include "dialogs/broadcast_dialog.h"
#include "dialogs/channel_edit_dialog.h"
#include "dialogs/compare_dialog.h"
#include "dialogs/embedded_message_dialog.h"
#include "dialogs/optional_features_dialog.h"
#include "dialogs/vfo_edit_dialog.h"
#include "edit_history.h"
#include "file_dialogs.h"
#include "file_io.h"
#include "help/context_help.h"
#include "image/default_image.h"
#include "print/print_commands.h"
#include "prompter.h"
#include "radiolink/clone_window.h"
#include "radiolink/deviation_window.h"
#include "radiolink/fleet_write_dialog.h"
#include "radiolink/verify_after_writing.h"
#include "radiolink/vfo_write_check.h"
#include "recent_files.h"
#include "serial_ports.h"
#include "service/memory_map_dialog.h"
#include "service/model_info_dialog.h"
#include "settings/optional_features.h"
#include "settings_store.h"
#include "text/string_table.h"
#include "tool_icon.h"
#include "vfo_panel.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <variant>

namespace orvel {

namespace {
constexpr int kPortCount = 4;

constexpr int kManualText = 1647, kOnText = 1100, kOffText = 1101;
constexpr int kOtherPortText = 1761, kOtherPortNamedText = 1762, kVirtualRadioText = 1763;
constexpr int kOtherPortPromptText = 1764;
constexpr int kCannotWriteText = 1712;
constexpr int kVfoText = 1245, kReadText = 1016;
constexpr int kUndoItemText = 1800, kRedoItemText = 1801, kUndoText = 1802, kRedoText = 1803;
constexpr int kEditChannelText = 1806;
constexpr int kMoveUpText = 1815, kMoveDownText = 1816;
constexpr int kSortByFrequencyText = 1817, kSortByNameText = 1818;
constexpr int kEditChannelItemText = 1823, kFindText = 1824, kFindNextText = 1825;
constexpr int kFindPromptText = 1826, kNotFoundText = 1827;
constexpr int kViewText = 1828, kNameColumnText = 1829;

// The program's texts and Qt's own ones (message box buttons) in one language.
void useLanguage(Language language) {
    orvel::setLanguage(language);
    useQtTranslation(language);
}

} // namespace

struct MainWindow::Actions {
    struct Caption {
        QAction* action;
        int textId;
    };
    QList<Caption> captions; // menus and items whose caption follows the language
    QList<Caption> tooltips; // toolbar buttons
    QAction* memChCopy = nullptr;
    QAction* memChPaste = nullptr;
    QAction* memChClear = nullptr;
    QAction* memChDelete = nullptr;
    QAction* memChInsert = nullptr;
    QAction* toolPaste = nullptr;
    QAction* undo = nullptr;
    QAction* redo = nullptr;
    QAction* toolUndo = nullptr;
    QAction* toolRedo = nullptr;
    QAction* nameColumn = nullptr;
    QAction* verifyAfterWriting = nullptr;
    QAction* moveUp = nullptr;
    QAction* moveDown = nullptr;
    QAction* deviation = nullptr;
    QAction* lanE = nullptr;
    QAction* lanC = nullptr;
    QAction* ports[kPortCount] = {};
    QAction* otherPort = nullptr;
    QAction* virtualRadio = nullptr;
};

MainWindow::MainWindow(MainWindowServices services, QWidget* parent)
    : QMainWindow(parent), services_(services), actions_(std::make_unique<Actions>()) {
    setObjectName(QStringLiteral("frmMain"));
    // The language and the starting image come first: the panels are built in that language
    // and the grid shows that image as it is built, so neither is filled twice.
    const SettingsStore::Loaded loaded = services_.settings.load();
    useStartingImage(loaded.values);
    history_ = new EditHistory(state_, this);
    vfoPanel_ = new VfoPanel(state_, services_.prompter, *history_);
    grid_ = new ChannelGrid(state_, services_.prompter, *history_);
    connect(history_, &EditHistory::imageRestored, this, [this] {
        showImage();
        updateTitle();
    });
    buildMenus();
    buildToolBar();
    buildCentralArea();
    buildStatusBar();
    startUp(loaded);
    // Queued: the drop finishes before the questions of opening a file appear.
    connect(
        new DataFileDropTarget(this), &DataFileDropTarget::dataFileDropped, this,
        [this](const QString& path) {
            commitPendingEdit();
            openFile(path);
        },
        Qt::QueuedConnection);
}

// The history is a child that QWidget deletes after this class's members are gone; its stack
// announces the clearing on the way out, which must no longer reach the window.
MainWindow::~MainWindow() {
    history_->stack().disconnect(this);
}

// ---- construction -------------------------------------------------------------------------

void MainWindow::buildMenus() {
    Actions& a = *actions_;
    auto menu = [&](QMenu* parentMenu, const char* name, int textId) {
        QMenu* m = parentMenu ? parentMenu->addMenu(QString()) : menuBar()->addMenu(QString());
        m->setObjectName(QLatin1String(name));
        m->menuAction()->setObjectName(QLatin1String(name));
        a.captions.append({m->menuAction(), textId});
        return m;
    };
    // A menu item runs CommitPendingEdit before its command.
    auto item = [&](QMenu* m, const char* name, int textId, const QKeySequence& shortcut,
                    std::function<void()> command) {
        QAction* action = m->addAction(QString());
        action->setObjectName(QLatin1String(name));
        action->setShortcut(shortcut);
        if (textId)
            a.captions.append({action, textId});
        connect(action, &QAction::triggered, this, [this, command = std::move(command)] {
            commitPendingEdit();
            command();
        });
        return action;
    };
    const auto ctrl = [](Qt::Key key) { return QKeySequence(Qt::CTRL | key); };

    QMenu* file = menu(nullptr, "mnuFile", 1000);
    item(file, "mnuFile_New", 1001, ctrl(Qt::Key_N), [this] { fileNew(); });
    item(file, "mnuFile_Open", 1002, ctrl(Qt::Key_O), [this] { fileOpen(); });
    item(file, "mnuFile_Save", 1003, ctrl(Qt::Key_S), [this] { fileSave(); });
    item(file, "mnuFile_SaveAs", 1004, {}, [this] { fileSaveAs(); });
    QAction* beforeRecent = file->addSeparator();
    recentFiles_ = new RecentFiles(file, beforeRecent, this);
    connect(recentFiles_, &RecentFiles::openRequested, this, [this](const QString& path) {
        commitPendingEdit();
        openRecentFile(path);
    });
    item(file, "mnuFile_Print", 1845, QKeySequence::Print,
         [this] { printChannelList(this, state_, *services_.printing); });
    item(file, "mnuFile_PrintPreview", 1846, {},
         [this] { previewChannelList(this, state_, *services_.printing); });
    item(file, "mnuFile_ExportPdf", 1847, {},
         [this] { exportChannelListPdf(this, state_, services_.fileDialogs, services_.prompter); });
    file->addSeparator();
    item(file, "mnuFile_ExportChannels", 1700, {},
         [this] { exportChannels(this, state_, services_.fileDialogs, services_.prompter); });
    item(file, "mnuFile_ImportChannels", 1701, {}, [this] {
        change(1701, [this] {
            if (importChannels(this, state_, services_.fileDialogs, services_.prompter))
                refreshMainView();
        });
    });
    QMenu* compareWith = menu(file, "mnuFile_CompareWith", 1780);
    item(compareWith, "mnuFile_Compare", 1906, {}, [this] {
        compareWithFile(this, state_, services_.fileDialogs, services_.prompter, *grid_);
    });
    item(compareWith, "mnuFile_CompareRadio", 1907, {}, [this] {
        if (const std::unique_ptr<RadioTransport> transport = testPort())
            compareWithRadio(this, state_, *transport, *services_.clock, services_.prompter,
                             *grid_);
    });
    item(file, "mnuFile_Backups", 1702, {},
         [this] { openBackupsFolder(services_.prompter, services_.openUrl); });
    file->addSeparator();
    item(file, "mnuFile_Exit", 1006, ctrl(Qt::Key_X), [this] { close(); });

    QMenu* model = menu(nullptr, "mnuModel", 1007);
    item(model, "mnuModel_Info", 1008, ctrl(Qt::Key_M), [this] {
        bool replaced = false;
        change(1008, [this, &replaced] {
            replaced = editModelInfo(this, state_, services_.prompter);
            if (replaced)
                refreshMainView();
        });
        if (replaced) // the new model's data count as unchanged, as after a read
            history_->markClean();
        updateTitle(); // the file name is "Untitled" afterwards, whatever the answer
    });

    // "MemCH Edit" never shows in the menu bar: it is the popup of the grid's frequency
    // editor. Its shortcuts are shown as hints; the grid handles those keys itself.
    memChMenu_ = new QMenu(QStringLiteral("MemCH Edit"), this);
    memChMenu_->setObjectName(QStringLiteral("mnuMemCH"));
    const auto hint = [](QAction* action, const QKeySequence& keys) {
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WidgetShortcut);
        action->setShortcutVisibleInContextMenu(true);
    };
    a.memChCopy = item(memChMenu_, "mnuMemCH_Copy", 0, {}, [this] { grid_->copyChannel(); });
    a.memChPaste = item(memChMenu_, "mnuMemCH_Paste", 0, {}, [this] { grid_->pasteChannel(); });
    memChMenu_->addSeparator();
    a.memChClear = item(memChMenu_, "mnuMemCH_Clear", 0, {}, [this] { grid_->clearChannel(); });
    a.memChDelete = item(memChMenu_, "mnuMemCH_Delete", 0, {}, [this] { grid_->deleteChannel(); });
    a.memChInsert = item(memChMenu_, "mnuMemCH_Insert", 0, {}, [this] { grid_->insertChannel(); });
    a.memChCopy->setText(QStringLiteral("&Copy"));
    a.memChPaste->setText(QStringLiteral("&Paste"));
    a.memChClear->setText(QStringLiteral("Clear"));
    a.memChDelete->setText(QStringLiteral("&Delete"));
    a.memChInsert->setText(QStringLiteral("&Insert"));
    hint(a.memChCopy, ctrl(Qt::Key_C));
    hint(a.memChPaste, ctrl(Qt::Key_V));
    hint(a.memChDelete, ctrl(Qt::Key_D));
    hint(a.memChInsert, ctrl(Qt::Key_I));
    a.memChPaste->setEnabled(false);
    grid_->setEditorPopupMenu(memChMenu_);
    connect(grid_, &ChannelGrid::memoryMapRequested, this, [this] {
        commitPendingEdit();
        // Nothing follows: a refresh would run the VFO checks and rewrite the raw bytes just
        // typed. The other views show them when they are next refreshed from the image.
        history_->record(QStringLiteral("Memory Map"), [this] { editMemoryMap(this, state_); });
    });

    QMenu* edit = menu(nullptr, "mnuEdit", 1009);
    // Undo and Redo finish a cell edit first, so that the edit is a step of its own.
    a.undo =
        item(edit, "mnuEdit_Undo", 0, QKeySequence::Undo, [this] { history_->stack().undo(); });
    a.redo = item(edit, "mnuEdit_Redo", 0, {}, [this] { history_->stack().redo(); });
    a.redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), ctrl(Qt::Key_Y)});
    edit->addSeparator();
    // Alt+Up and Alt+Down belong to the table: in a drop-down editor Alt+Down opens its list.
    const auto tableKeys = [this](QAction* action, Qt::Key key) {
        action->setShortcut(QKeySequence(Qt::ALT | key));
        action->setShortcutContext(Qt::WidgetShortcut);
        grid_->addTableAction(action);
    };
    a.moveUp = item(edit, "mnuEdit_MoveUp", kMoveUpText, {},
                    [this] { grid_->moveChannels(MoveDirection::Up); });
    a.moveDown = item(edit, "mnuEdit_MoveDown", kMoveDownText, {},
                      [this] { grid_->moveChannels(MoveDirection::Down); });
    tableKeys(a.moveUp, Qt::Key_Up);
    tableKeys(a.moveDown, Qt::Key_Down);
    item(edit, "mnuEdit_SortByFrequency", kSortByFrequencyText, {},
         [this] { grid_->sortChannels(SortKey::Frequency); });
    item(edit, "mnuEdit_SortByName", kSortByNameText, {},
         [this] { grid_->sortChannels(SortKey::Name); });
    edit->addSeparator();
    item(edit, "mnuEdit_Find", kFindText, QKeySequence::Find, [this] { findChannel(true); });
    item(edit, "mnuEdit_FindNext", kFindNextText, QKeySequence(Qt::Key_F3),
         [this] { findChannel(false); });
    edit->addSeparator();
    item(edit, "mnuEdit_OptFeatures", 1010, {}, [this] {
        change(1010, [this] { editOptionalFeatures(this, state_, services_.prompter); });
    });
    a.deviation = item(edit, "mnuEdit_Deviation", 1042, {}, [this] {
        change(1042, [this] {
            showDeviationWindow(
                this, state_, services_.prompter, [this] { return services_.transports(state_); },
                *services_.clock);
        });
    });
    a.deviation->setVisible(false);
    edit->addSeparator();
    item(edit, "mnuEdit_ANI", 1033, {}, [this] {
        change(1033, [this] { editBroadcastChannels(this, state_, services_.prompter); });
    });
    edit->addSeparator();
    item(edit, "mnuEdit_EmbMsg", 1014, {},
         [this] { change(1014, [this] { editEmbeddedMessage(this, state_); }); });

    QMenu* view = menu(nullptr, "mnuView", kViewText);
    a.nameColumn = item(view, "mnuView_NameColumn", kNameColumnText, {},
                        [this] { grid_->setNameColumnShown(actions_->nameColumn->isChecked()); });
    a.nameColumn->setCheckable(true);

    QMenu* program = menu(nullptr, "mnuProgram", 1015);
    item(program, "mnuProgram_Read", 1016, ctrl(Qt::Key_R), [this] { readFromRadio(); });
    item(program, "mnuProgram_Write", 1017, ctrl(Qt::Key_W), [this] { writeToRadio(); });
    item(program, "mnuProgram_WriteSeveral", 1910, {}, [this] {
        writeToSeveralRadios(
            this, state_.image, [this] { return services_.transports(state_); }, *services_.clock,
            services_.prompter, actions_->verifyAfterWriting->isChecked());
    });
    program->addSeparator();
    a.verifyAfterWriting = item(program, "mnuProgram_Verify", 1900, {}, [] {});
    a.verifyAfterWriting->setCheckable(true);

    QMenu* language = menu(nullptr, "mnuLan", 1023);
    a.lanE = item(language, "mnuLanE", 1035, {}, [this] { setLanguage(0); });
    a.lanC = item(language, "mnuLanC", 1036, {}, [this] { setLanguage(1); });
    a.lanE->setCheckable(true);
    a.lanC->setCheckable(true);

    QMenu* ports = menu(nullptr, "mnuCOM", 1022);
    for (int port = 1; port <= kPortCount; ++port) {
        const QByteArray name = "mnuCOM_COM" + QByteArray::number(port);
        QAction* action = item(ports, name.constData(), 0, {}, [this, port] { selectPort(port); });
        action->setText(QStringLiteral("COM%1").arg(port));
        action->setCheckable(true);
        a.ports[port - 1] = action;
    }
    // Beyond the four numbered ports: any other device, and the built-in virtual radio.
    ports->addSeparator();
    a.otherPort = item(ports, "mnuCOM_Other", 0, {}, [this] { chooseOtherPort(); });
    a.otherPort->setCheckable(true);
    a.virtualRadio =
        item(ports, "mnuCOM_Virtual", 0, {}, [this] { selectPortDevice(kVirtualRadio); });
    a.virtualRadio->setCheckable(true);
    connect(ports, &QMenu::aboutToShow, this, &MainWindow::updatePortCaptions);

    contextHelp_ = new ContextHelp(this, services_.openUrl); // F1 anywhere in the program
    QMenu* help = menu(nullptr, "mnuHelp", 1024);
    item(help, "mnuHelp_Topics", 1025, {}, [this] { contextHelp_->showContents(); });
    item(help, "mnuHelp_About", 1026, {}, [this] { showAboutBox(this); });

    // The rows' own menu: the channel commands, the channel dialog, undo and moving.
    auto* rowMenu = new QMenu(this);
    rowMenu->setObjectName(QStringLiteral("mnuRows"));
    rowMenu->addActions({a.memChCopy, a.memChPaste, a.memChClear, a.memChDelete, a.memChInsert});
    rowMenu->addSeparator();
    item(rowMenu, "mnuRows_EditChannel", kEditChannelItemText, {}, [this] { command2_->click(); });
    rowMenu->addSeparator();
    rowMenu->addActions({a.undo, a.redo});
    rowMenu->addSeparator();
    rowMenu->addActions({a.moveUp, a.moveDown});
    grid_->setRowPopupMenu(rowMenu);
}

void MainWindow::buildToolBar() {
    Actions& a = *actions_;
    toolBar_ = addToolBar(QString());
    toolBar_->setObjectName(QStringLiteral("tlbActions"));
    toolBar_->setMovable(false);
    toolBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    auto button = [&](const char* key, int tooltipId, const char* icon,
                      std::function<void()> command) {
        QAction* action = toolBar_->addAction(toolIcon(icon), QString());
        action->setObjectName(QLatin1String(key));
        if (tooltipId) // Undo and Redo name their step instead
            a.tooltips.append({action, tooltipId});
        connect(action, &QAction::triggered, this, [this, command = std::move(command)] {
            commitPendingEdit();
            command();
        });
        return action;
    };
    button("New", 1027, "document-new", [this] { fileNew(); });
    button("Open", 1028, "document-open", [this] { fileOpen(); });
    button("Save", 1029, "document-save", [this] { fileSave(); });
    toolBar_->addSeparator();
    button("Copy", 1037, "edit-copy", [this] { grid_->copyChannel(); });
    a.toolPaste = button("Paste", 1038, "edit-paste", [this] { grid_->pasteChannel(); });
    a.toolPaste->setEnabled(false);
    button("Clear", 1039, "edit-clear", [this] { grid_->clearChannel(); });
    toolBar_->addSeparator();
    a.toolUndo = button("Undo", 0, "edit-undo", [this] { history_->stack().undo(); });
    a.toolRedo = button("Redo", 0, "edit-redo", [this] { history_->stack().redo(); });
    toolBar_->addSeparator();
    button("MoveUp", kMoveUpText, "move-up", [this] { grid_->moveChannels(MoveDirection::Up); });
    button("MoveDown", kMoveDownText, "move-down",
           [this] { grid_->moveChannels(MoveDirection::Down); });
    toolBar_->addSeparator();
    button("Read", 1031, "go-down", [this] { readFromRadio(); });
    button("Write", 1032, "go-up", [this] { writeToRadio(); });
    toolBar_->addSeparator();
    button("About", 1034, "help-about", [this] { showAboutBox(this); });

    connect(grid_, &ChannelGrid::pasteAvailableChanged, this, [&a](bool available) {
        a.memChPaste->setEnabled(available);
        a.toolPaste->setEnabled(available);
    });
    const QUndoStack& stack = history_->stack();
    for (const auto signal : {&QUndoStack::canUndoChanged, &QUndoStack::canRedoChanged})
        connect(&stack, signal, this, &MainWindow::updateUndoTexts);
    for (const auto signal : {&QUndoStack::undoTextChanged, &QUndoStack::redoTextChanged})
        connect(&stack, signal, this, &MainWindow::updateUndoTexts);
}

// "Undo Paste 3 Channels": the items and buttons name the step they take back or make again.
void MainWindow::updateUndoTexts() {
    const Actions& a = *actions_;
    const QUndoStack& stack = history_->stack();
    const auto named = [](int textId, const QString& step) {
        return step.isEmpty() ? localText(textId) : localText(textId) + u' ' + step;
    };
    a.undo->setText(named(kUndoItemText, stack.undoText()));
    a.redo->setText(named(kRedoItemText, stack.redoText()));
    a.toolUndo->setToolTip(named(kUndoText, stack.undoText()));
    a.toolRedo->setToolTip(named(kRedoText, stack.redoText()));
    a.toolUndo->setText(a.toolUndo->toolTip());
    a.toolRedo->setText(a.toolRedo->toolTip());
    for (QAction* action : {a.undo, a.toolUndo})
        action->setEnabled(stack.canUndo());
    for (QAction* action : {a.redo, a.toolRedo})
        action->setEnabled(stack.canRedo());
}

// Ctrl+F asks what to look for; F3 looks for the same again from the next row.
void MainWindow::findChannel(bool ask) {
    if (ask || lastFind_.isEmpty()) {
        const QString title = localText(kFindText).remove(u'&').remove(QStringLiteral("..."));
        const std::optional<QString> text = services_.prompter.askText(
            {title, localText(kFindPromptText), lastFind_, std::nullopt});
        if (!text || text->trimmed().isEmpty())
            return;
        lastFind_ = text->trimmed();
    }
    if (!grid_->findChannel(lastFind_))
        warn(localText(kNotFoundText).arg(lastFind_));
}

void MainWindow::change(int nameTextId, const std::function<void()>& change) {
    history_->record(localText(nameTextId).remove(u'&'), change);
}

// The image in every view without moving the grid's current cell (after Undo and Redo).
void MainWindow::showImage() {
    cboSet_->setCurrentIndex(manualSwitchOn(state_.image) ? 1 : 0);
    vfoPanel_->refreshFromImage();
    grid_->showImage();
}

void MainWindow::buildCentralArea() {
    auto* picMain = new QWidget;
    picMain->setObjectName(QStringLiteral("picMain"));
    auto* layout = new QVBoxLayout(picMain);
    layout->addWidget(vfoPanel_);
    layout->addWidget(grid_, 1);

    auto* bottom = new QHBoxLayout;
    lblSet_ = new QLabel;
    lblSet_->setObjectName(QStringLiteral("Lblset"));
    cboSet_ = new EntrySizedList; // widened in applyLanguage
    cboSet_->setObjectName(QStringLiteral("CboSet"));
    cboSet_->addItems({QString(), QString()});
    ignoreWheelUnlessFocused(cboSet_); // a wheel passing over must not switch the channels
    lblSet_->setBuddy(cboSet_);
    command2_ = new QPushButton;
    command2_->setObjectName(QStringLiteral("Command2"));
    bottom->addWidget(lblSet_);
    bottom->addWidget(cboSet_);
    bottom->addStretch(1);
    bottom->addWidget(command2_);
    layout->addLayout(bottom);
    setCentralWidget(picMain);

    connect(cboSet_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            change(kManualText, [this, index] { setManualSwitch(state_.image, index == 1); });
    });
    connect(command2_, &QPushButton::clicked, this, [this] {
        commitPendingEdit();
        const int channel = grid_->currentRow();
        history_->record(localText(kEditChannelText).arg(channel), [&] {
            if (editChannel(this, state_, services_.prompter, channel))
                grid_->refreshRow(channel);
        });
    });
    connect(vfoPanel_, &VfoPanel::moreRequested, this, [this] {
        commitPendingEdit();
        change(kVfoText, [this] {
            if (editVfo(this, state_, services_.prompter))
                refreshMainView();
        });
    });
}

void MainWindow::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("staDateTime"));
    auto* date = new QLabel;
    date->setObjectName(QStringLiteral("Date"));
    auto* time = new QLabel;
    time->setObjectName(QStringLiteral("Time"));
    bar->addPermanentWidget(date);
    bar->addPermanentWidget(time);
    auto showNow = [date, time] {
        const QDateTime now = QDateTime::currentDateTime();
        date->setText(QLocale().toString(now.date(), QLocale::ShortFormat));
        time->setText(QLocale().toString(now.time(), QLocale::ShortFormat));
    };
    showNow();
    auto* clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, showNow);
    clock->start(1000);
    bar->installEventFilter(this);
}

// ---- start-up, language, ports ------------------------------------------------------------

void MainWindow::useStartingImage(const StoredSettings& values) {
    useLanguage(values.language == 1 ? Language::Chinese : Language::English);
    startFromSettings(state_, values);
}

void MainWindow::startUp(const SettingsStore::Loaded& loaded) {
    actions_->nameColumn->setChecked(loaded.values.nameColumn);
    actions_->verifyAfterWriting->setChecked(loaded.values.verifyAfterWriting);
    grid_->setNameColumnShown(loaded.values.nameColumn);
    applyLanguage();
    // The grid has shown the starting image since it was built.
    cboSet_->setCurrentIndex(manualSwitchOn(state_.image) ? 1 : 0);
    vfoPanel_->refreshFromImage();
    state_.takeSnapshot();
    history_->startFresh();
    updateChecks();
    state_.fileName = kUntitled;
    updateTitle();
    resize(880, 640);
    restoreGeometry(loaded.values.windowGeometry);
    recentFiles_->setPaths(loaded.values.recentFiles);
    grid_->setFocus(Qt::OtherFocusReason); // as after New

    // A value that did not fit was replaced by its default; say so once the window exists.
    if (!loaded.problems.isEmpty()) {
        const QString text = loaded.problems.join(QLatin1Char('\n'));
        QTimer::singleShot(0, this, [this, text] { warn(text); });
    }
}

void MainWindow::applyLanguage() {
    const Actions& a = *actions_;
    for (const auto& caption : a.captions)
        caption.action->setText(localText(caption.textId));
    for (const auto& tooltip : a.tooltips) {
        const QString text = localText(tooltip.textId).remove(u'&');
        tooltip.action->setText(text);
        tooltip.action->setToolTip(text);
    }
    lblSet_->setText(localText(kManualText));
    cboSet_->setItemText(0, localText(kOffText));
    cboSet_->setItemText(1, localText(kOnText));
    // Wide enough for the texts of every language shown so far, so that a switch never clips
    // them (the list would otherwise keep the size of the first). Measured per language as it
    // comes: the Chinese font is looked up only once Chinese is chosen.
    lblSet_->setMinimumWidth(std::max(lblSet_->minimumWidth(),
                                      lblSet_->fontMetrics().horizontalAdvance(lblSet_->text())));
    cboSet_->setMinimumWidth(std::max(cboSet_->minimumWidth(), cboSet_->sizeHint().width()));
    command2_->setText(localText(1041));
    vfoPanel_->applyLanguage();
    grid_->applyLanguage();
    updateUndoTexts();
    recentFiles_->applyLanguage();
    contextHelp_->applyLanguage();
    updateChecks();
    updateTitle();
}

void MainWindow::updateChecks() {
    const Actions& a = *actions_;
    const bool chinese = currentLanguage() == Language::Chinese;
    a.lanE->setChecked(!chinese);
    a.lanC->setChecked(chinese);
    const bool numbered = state_.portDevice.isEmpty();
    for (int port = 1; port <= kPortCount; ++port)
        a.ports[port - 1]->setChecked(numbered && state_.comPort == port);
    a.virtualRadio->setChecked(state_.portDevice == kVirtualRadio);
    a.otherPort->setChecked(!numbered && state_.portDevice != kVirtualRadio);
    updateOtherPortCaptions();
}

// Where ports are not called COMn, each numbered item says which device it stands for. Only
// when the menu opens: looking the ports up takes longer than showing the window.
void MainWindow::updatePortCaptions() {
    const Actions& a = *actions_;
    const QList<SerialPortEntry> ports = services_.serialPorts();
    for (int port = 1; port <= kPortCount; ++port)
        a.ports[port - 1]->setText(comItemCaption(port, ports));
    updateOtherPortCaptions();
}

void MainWindow::updateOtherPortCaptions() {
    const Actions& a = *actions_;
    const bool other = !state_.portDevice.isEmpty() && state_.portDevice != kVirtualRadio;
    a.otherPort->setText(other ? localText(kOtherPortNamedText).arg(state_.portDevice)
                               : localText(kOtherPortText));
    a.virtualRadio->setText(localText(kVirtualRadioText));
}

void MainWindow::updateTitle() {
    setWindowTitle(orvel::windowTitle(state_.fileName, state_.bandLimits));
}

void MainWindow::setLanguage(int language) {
    useLanguage(language == 1 ? Language::Chinese : Language::English);
    applyLanguage();
    refreshMainView();
}

void MainWindow::selectPort(int port) {
    state_.comPort = port;
    state_.portDevice.clear();
    updateChecks();
}

void MainWindow::selectPortDevice(const QString& device) {
    state_.portDevice = device;
    updateChecks();
}

void MainWindow::chooseOtherPort() {
    QStringList choices;
    for (const SerialPortEntry& port : services_.serialPorts())
        choices << (port.description.isEmpty()
                        ? port.device
                        : QStringLiteral("%1 — %2").arg(port.device, port.description));
    const bool other = !state_.portDevice.isEmpty() && state_.portDevice != kVirtualRadio;
    if (other && !choices.contains(state_.portDevice))
        choices.prepend(state_.portDevice);
    const std::optional<QString> chosen =
        services_.prompter.askText({localText(kOtherPortText).remove(QStringLiteral("...")),
                                    localText(kOtherPortPromptText), QString(), choices});
    // The device is the part before the description.
    const QString device =
        chosen.value_or(QString()).section(QStringLiteral(" — "), 0, 0).trimmed();
    if (!device.isEmpty())
        selectPortDevice(device);
    else
        updateChecks();
}

void MainWindow::toggleDeviationMenu() {
    state_.deviationMenuShown = !state_.deviationMenuShown;
    actions_->deviation->setVisible(state_.deviationMenuShown);
}

void MainWindow::commitPendingEdit() {
    grid_->commitPendingEdit();
    vfoPanel_->commitPendingEdit();
}

void MainWindow::refreshMainView() {
    cboSet_->setCurrentIndex(manualSwitchOn(state_.image) ? 1 : 0);
    vfoPanel_->refreshFromImage();
    grid_->refreshFromImage();
}

// ---- file commands ------------------------------------------------------------------------

void MainWindow::fileNew() {
    Prompt question{localText(1107), QStringLiteral("alert"), PromptButtons::OkCancel,
                    PromptIcon::Exclamation, PromptAnswer::Cancel};
    if (services_.prompter.ask(question) != PromptAnswer::Ok)
        return;
    buildDefaultImage(state_.image, state_.bandLimits);
    cboSet_->setCurrentIndex(1);
    vfoPanel_->refreshFromImage();
    state_.takeSnapshot();
    history_->startFresh();
    grid_->clearRows();
    state_.fileName = kUntitled;
    updateTitle();
    grid_->forgetClipboard();
}

bool MainWindow::askToSaveChanges(int questionId) {
    if (!state_.isModified())
        return true;
    Prompt question{localText(questionId), QStringLiteral("Orvel"), PromptButtons::YesNoCancel,
                    PromptIcon::Exclamation, PromptAnswer::Yes};
    switch (services_.prompter.ask(question)) {
    case PromptAnswer::Yes:
        // Nothing is discarded unless it was saved: a cancelled or failed save stops here.
        return fileSave();
    case PromptAnswer::No:
        return true;
    default:
        return false;
    }
}

void MainWindow::fileOpen() {
    if (!askToSaveChanges(1110))
        return;
    const std::optional<QString> path = services_.fileDialogs.openDataFile(this);
    if (path)
        loadFile(*path);
}

bool MainWindow::openFile(const QString& path) {
    return askToSaveChanges(1110) && loadFile(path);
}

void MainWindow::openRecentFile(const QString& path) {
    if (!fileExists(path)) {
        recentFiles_->remove(path);
        warn(localText(1842).arg(QDir::toNativeSeparators(path)));
        return;
    }
    openFile(path);
}

bool MainWindow::loadFile(const QString& path) {
    const ReadFileResult read = readWholeFile(path);
    if (const auto* error = std::get_if<FileError>(&read)) {
        warn(error->reason);
        return false;
    }
    const Prompt rejected{localText(1112), QStringLiteral("Error"), PromptButtons::Ok,
                          PromptIcon::Critical, PromptAnswer::Ok};
    if (std::holds_alternative<FileTooLarge>(read)) {
        services_.prompter.ask(rejected);
        return false;
    }
    const DataFileReadResult file = readDataFile(std::get<FileBytes>(read));
    if (const auto* error = std::get_if<DataFileError>(&file)) {
        if (*error != DataFileError::Empty) // an empty file is ignored without a word
            services_.prompter.ask(rejected);
        return false;
    }

    const DataFile& accepted = std::get<DataFile>(file);
    state_.image = accepted.image;
    state_.bandLimits = accepted.bandLimits;
    state_.maxOffset = normaliseModelIdent(state_.image, state_.bandLimits);
    refreshMainView();
    history_->startFresh();
    state_.fileName = path;
    state_.rememberSavedFile();
    updateTitle();
    grid_->forgetClipboard();
    recentFiles_->add(path);
    return true;
}

bool MainWindow::fileSave() {
    if (state_.fileName == kUntitled) {
        const std::optional<QString> path =
            services_.fileDialogs.saveDataFile(this, kUntitled + QStringLiteral(".dat"));
        if (!path)
            return false;
        state_.fileName = *path;
    }
    return saveToCurrentFile();
}

bool MainWindow::fileSaveAs() {
    const std::optional<QString> path = services_.fileDialogs.saveDataFile(this, state_.fileName);
    if (!path)
        return false;
    state_.fileName = *path;
    return saveToCurrentFile();
}

bool MainWindow::saveToCurrentFile() {
    const Bytes bytes = writeDataFile(state_.image);
    // Waits while orvel-cli updates the same file, so that neither write is lost halfway.
    const auto lock = lockFileForUpdate(state_.fileName);
    if (const auto error = writeFileAtomically(state_.fileName, bytes)) {
        updateTitle();
        warn(localText(kCannotWriteText) + QStringLiteral("\n\n") +
             QDir::toNativeSeparators(state_.fileName) + QLatin1Char('\n') + error->reason);
        return false;
    }
    updateTitle();
    state_.rememberSavedFile();
    history_->markClean();
    recentFiles_->add(state_.fileName);
    return true;
}

// ---- radio --------------------------------------------------------------------------------

std::unique_ptr<RadioTransport> MainWindow::testPort() {
    std::unique_ptr<RadioTransport> transport = services_.transports(state_);
    QString error;
    if (transport->open(&error)) {
        transport->close();
        return transport;
    }
    services_.prompter.ask({localText(1600) + QStringLiteral("\n\n") + error,
                            QStringLiteral("Orvel"), PromptButtons::Ok, PromptIcon::Critical,
                            PromptAnswer::Ok});
    return nullptr;
}

void MainWindow::readFromRadio() {
    const std::unique_ptr<RadioTransport> transport = testPort();
    if (!transport)
        return;
    const Prompt confirm{localText(1633) + QLatin1Char('\n') + localText(1602),
                         QStringLiteral("Orvel"), PromptButtons::OkCancel, PromptIcon::Question,
                         PromptAnswer::Ok};
    if (services_.prompter.ask(confirm) != PromptAnswer::Ok)
        return;

    // The radio's memory goes into the window's own copy; the image is replaced only when the
    // read completed, so a cancelled or failed read leaves everything as it was.
    CloneWindow window(CloneDirection::Read, state_.image, *transport, *services_.clock,
                       services_.prompter, this);
    QString error;
    const std::optional<CloneOutcome> outcome = window.run(&error);
    if (!outcome || !window.linkError().isEmpty()) {
        services_.prompter.ask(
            {localText(1600) + QStringLiteral("\n\n") + (outcome ? window.linkError() : error),
             QStringLiteral("Orvel"), PromptButtons::Ok, PromptIcon::Critical, PromptAnswer::Ok});
    } else if (*outcome == CloneOutcome::Completed) {
        backupCompletedRead(window.result(), services_.prompter);
        if (const std::optional<BandLimits> limits = radioMemoryBand(window.result())) {
            // A step of its own: Undo gives back the image from before the read.
            change(kReadText, [&] {
                state_.image = window.result();
                state_.bandLimits = *limits;
                state_.maxOffset = normaliseModelIdent(state_.image, state_.bandLimits);
                refreshMainView();
            });
            state_.takeSnapshot();
            history_->markClean();
            services_.prompter.ask({localText(1608), QStringLiteral("Orvel"), PromptButtons::Ok,
                                    PromptIcon::Information, PromptAnswer::Ok});
        } else {
            warn(QStringLiteral("The radio's memory does not look like an Orvel's (model name, "
                                "variant or band edges at 0xD00-0xD0B), so it was not taken; "
                                "nothing was changed."));
        }
    }
    grid_->setFocus(Qt::OtherFocusReason);
    updateTitle();
}

void MainWindow::writeToRadio() {
    const std::unique_ptr<RadioTransport> transport = testPort();
    if (!transport)
        return;
    if (const std::optional<std::string> problem = vfoWriteProblem(state_.image)) {
        services_.prompter.ask({localText(1641) + QStringLiteral("\n\n\"") +
                                    QString::fromStdString(*problem) + QLatin1Char('"'),
                                QStringLiteral("Orvel"), PromptButtons::Ok, PromptIcon::Critical,
                                PromptAnswer::Ok});
        return;
    }
    const Prompt confirm{localText(1603) + QLatin1Char('\n') + localText(1602),
                         QStringLiteral("Orvel"), PromptButtons::OkCancel, PromptIcon::Question,
                         PromptAnswer::Ok};
    if (services_.prompter.ask(confirm) != PromptAnswer::Ok)
        return;

    CloneWindow window(CloneDirection::Write, state_.image, *transport, *services_.clock,
                       services_.prompter, this);
    QString error;
    const std::optional<CloneOutcome> outcome = window.run(&error);
    if (!outcome || !window.linkError().isEmpty())
        services_.prompter.ask(
            {localText(1600) + QStringLiteral("\n\n") + (outcome ? window.linkError() : error),
             QStringLiteral("Orvel"), PromptButtons::Ok, PromptIcon::Critical, PromptAnswer::Ok});
    else if (*outcome == CloneOutcome::Completed) {
        backupCompletedWrite(state_.image, transport->description(), services_.prompter);
        if (actions_->verifyAfterWriting->isChecked())
            verifyAfterWriting(this, state_.image, *transport, *services_.clock, services_.prompter,
                               *grid_);
        else
            services_.prompter.ask({localText(1609), QStringLiteral("Orvel"), PromptButtons::Ok,
                                    PromptIcon::Information, PromptAnswer::Ok});
    }
}

// ---- close, help, service gesture ---------------------------------------------------------

void MainWindow::closeEvent(QCloseEvent* event) {
    commitPendingEdit();
    if (state_.isModified()) {
        Prompt question{localText(1111), QStringLiteral("Orvel"), PromptButtons::YesNoCancel,
                        PromptIcon::Exclamation, PromptAnswer::Yes};
        const PromptAnswer answer = services_.prompter.ask(question);
        // Yes whose save did not happen keeps the window, so nothing is lost.
        if (answer == PromptAnswer::Cancel || (answer == PromptAnswer::Yes && !fileSave())) {
            event->ignore();
            return;
        }
    }
    StoredSettings values = settingsFromState(state_);
    values.nameColumn = actions_->nameColumn->isChecked();
    values.verifyAfterWriting = actions_->verifyAfterWriting->isChecked();
    values.language = currentLanguage() == Language::Chinese ? 1 : 0;
    values.recentFiles = recentFiles_->paths();
    values.windowGeometry = saveGeometry();
    if (const auto error = services_.settings.save(values))
        warn(*error);
    event->accept();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Service gesture: a right click with Ctrl and Shift held on the status bar shows or hides
    // the deviation tuning command.
    if (watched == statusBar() && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const Qt::KeyboardModifiers held = mouse->modifiers() & ~Qt::KeypadModifier;
        if (mouse->button() == Qt::RightButton &&
            held == (Qt::ControlModifier | Qt::ShiftModifier)) {
            toggleDeviationMenu();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::warn(const QString& text) {
    services_.prompter.ask({text, QStringLiteral("Orvel"), PromptButtons::Ok,
                            PromptIcon::Exclamation, PromptAnswer::Ok});
}

} // namespace orvel
