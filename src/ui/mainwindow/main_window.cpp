// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window.h"

#include "channel_grid.h"
#include "clone_driver.h"
#include "commands/backup_commands.h"
#include "commands/edit_commands.h"
#include "common/entry_sized_list.h"
#include "common/qt_translations.h"
#include "common/wheel_guard.h"
#include "data_file_drop.h"
#include "datafile/container.h"
#include "dialogs/compare_dialog.h"
#include "edit_history.h"
#include "file_dialogs.h"
#include "file_io.h"
#include "help/context_help.h"
#include "image/default_image.h"
#include "link_log_file.h"
#include "main_window_actions.h"
#include "prompter.h"
#include "radiolink/clone_window.h"
#include "radiolink/fleet_write_dialog.h"
#include "radiolink/verify_after_writing.h"
#include "radiolink/vfo_write_check.h"
#include "recent_files.h"
#include "serial_ports.h"
#include "settings/optional_features.h"
#include "settings_store.h"
#include "status_message.h"
#include "text/string_table.h"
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
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <variant>

namespace orvel {

namespace {

// The program's texts and Qt's own ones (message box buttons) in one language.
void useLanguage(Language language) {
    orvel::setLanguage(language);
    useQtTranslation(language);
}

} // namespace

MainWindow::MainWindow(MainWindowServices services, QWidget* parent)
    : QMainWindow(parent), services_(services), actions_(std::make_unique<MainWindowActions>()) {
    setObjectName(QStringLiteral("frmMain"));
    // The language and the starting image come first: the panels are built in that language
    // and the grid shows that image as it is built, so neither is filled twice.
    const SettingsStore::Loaded loaded = services_.settings.load();
    useStartingImage(loaded.values);
    // The history is made before the panels and the grid because each takes it by reference; it
    // works on the same state_ they show.
    history_ = new EditHistory(state_, this);
    vfoPanel_ = new VfoPanel(state_, services_.prompter, *history_);
    grid_ = new ChannelGrid(state_, services_.prompter, *history_);
    // After Undo or Redo the grid keeps its current cell, and the title is set again because a
    // step may have put back the file name or the band limits.
    connect(history_, &EditHistory::imageRestored, this, [this] {
        showImage();
        updateTitle();
    });
    // startUp comes last: it checks menu actions, names and sizes lblSet_ and cboSet_ made by
    // buildCentralArea, and sets the title.
    buildMenus();
    buildToolBar();
    buildCentralArea();
    buildStatusBar();
    startUp(loaded);
    // Queued: the drop finishes before the questions of opening a file appear.
    connect(
        new DataFileDropTarget(this), &DataFileDropTarget::dataFileDropped, this,
        [this](const QString& path) {
            // An edit still open in the grid or the VFO panel reaches the image first, so the
            // question of saving changes sees it.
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

// "Undo Paste 3 Channels": the items and buttons name the step they take back or make again.
void MainWindow::updateUndoTexts() {
    const MainWindowActions& a = *actions_;
    const QUndoStack& stack = history_->stack();
    // For example an undo text of "Paste 3 Channels" gives the Undo caption followed by a space
    // and that text; an empty stack side gives the bare caption.
    const auto named = [](Text text, const QString& step) {
        return step.isEmpty() ? localText(text) : localText(text) + u' ' + step;
    };
    a.undo->setText(named(Text::MenuUndo, stack.undoText()));
    a.redo->setText(named(Text::MenuRedo, stack.redoText()));
    a.toolUndo->setToolTip(named(Text::Undo, stack.undoText()));
    a.toolRedo->setToolTip(named(Text::Redo, stack.redoText()));
    // The tool buttons carry the same text as their tool tips, so both name the step.
    a.toolUndo->setText(a.toolUndo->toolTip());
    a.toolRedo->setText(a.toolRedo->toolTip());
    // Enabling follows canUndo and canRedo alone, independent of the texts set above.
    for (QAction* action : {a.undo, a.toolUndo})
        action->setEnabled(stack.canUndo());
    for (QAction* action : {a.redo, a.toolRedo})
        action->setEnabled(stack.canRedo());
}

void MainWindow::undoStep() {
    QUndoStack& stack = history_->stack();
    // The text is read before undo(), since afterwards undoText() names the step below it.
    const QString step = stack.undoText();
    stack.undo();
    // undo() emits indexChanged, which clears the status message (see buildStatusBar); saying the
    // confirmation afterwards keeps it visible.
    statusMessage_->say(localText(Text::UndoneStep).arg(step));
}

void MainWindow::redoStep() {
    QUndoStack& stack = history_->stack();
    const QString step = stack.redoText();
    stack.redo();
    statusMessage_->say(localText(Text::RedoneStep).arg(step));
}

// Ctrl+F asks what to look for; F3 looks for the same again from the next row.
void MainWindow::findChannel(bool ask) {
    // F3 with nothing searched yet asks as Ctrl+F does.
    if (ask || lastFind_.isEmpty()) {
        // The dialog title is the menu caption without its accelerator mark and ellipsis, so a
        // caption like "&Find..." becomes "Find".
        const QString title = localText(Text::MenuFind).remove(u'&').remove(QStringLiteral("..."));
        const std::optional<QString> text = services_.prompter.askText(
            {title, localText(Text::FindPrompt), lastFind_, std::nullopt});
        // A cancelled or blank answer changes nothing and leaves the previous search text for F3.
        if (!text || text->trimmed().isEmpty())
            return;
        lastFind_ = text->trimmed();
    }
    // The grid searches from the row after the current one and wraps past channel 128; only a miss
    // warns.
    if (!grid_->findChannel(lastFind_))
        warn(localText(Text::NoChannelMatches).arg(lastFind_));
}

// The image in every view without moving the grid's current cell (after Undo and Redo).
void MainWindow::showImage() {
    // Index 1 is the On entry and 0 the Off entry, in the order buildCentralArea adds them.
    cboSet_->setCurrentIndex(manualSwitchOn(state_.image) ? 1 : 0);
    vfoPanel_->refreshFromImage();
    grid_->showImage();
}

void MainWindow::buildCentralArea() {
    auto* picMain = new QWidget;
    picMain->setObjectName(QStringLiteral("picMain"));
    auto* layout = new QVBoxLayout(picMain);
    layout->addWidget(vfoPanel_);
    // Stretch 1 gives the grid all height left over by the VFO panel and the bottom row.
    layout->addWidget(grid_, 1);

    auto* bottom = new QHBoxLayout;
    lblSet_ = new QLabel;
    lblSet_->setObjectName(QStringLiteral("Lblset"));
    cboSet_ = new EntrySizedList; // widened in applyLanguage
    cboSet_->setObjectName(QStringLiteral("CboSet"));
    // Two empty items whose texts come from applyLanguage; their order fixes the meaning of the
    // index in the handler below.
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
        // An index of -1 means no current item and writes nothing into the image.
        if (index >= 0)
            command::setManualSwitch(*history_, state_, index == 1);
    });
    connect(command2_, &QPushButton::clicked, this, [this] {
        commitPendingEdit();
        // The row is read after the commit, so the dialog edits the channel the grid now shows as
        // current.
        const int channel = grid_->currentRow();
        // Only that channel's row is redrawn once the dialog has changed the image.
        command::editChannel(editing(), channel, [this, channel] { grid_->refreshRow(channel); });
    });
    connect(vfoPanel_, &VfoPanel::moreRequested, this, [this] {
        commitPendingEdit();
        // The VFO dialog can reach beyond the VFO panel, so the whole view is shown again, which
        // also moves the grid's current cell to row 1, column 1.
        command::editVfo(editing(), [this] { refreshMainView(); });
    });
}

void MainWindow::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("staDateTime"));
    statusMessage_ = new StatusMessage;
    bar->addWidget(statusMessage_, 1);
    // A confirmation stands until the image changes again.
    connect(&history_->stack(), &QUndoStack::indexChanged, statusMessage_, &StatusMessage::clear);
    auto* date = new QLabel;
    date->setObjectName(QStringLiteral("Date"));
    auto* time = new QLabel;
    time->setObjectName(QStringLiteral("Time"));
    bar->addPermanentWidget(date);
    bar->addPermanentWidget(time);
    auto showNow = [date, time] {
        const QDateTime now = QDateTime::currentDateTime();
        // QLocale() is built on each tick, so the default locale at that moment decides the
        // formats.
        date->setText(QLocale().toString(now.date(), QLocale::ShortFormat));
        time->setText(QLocale().toString(now.time(), QLocale::ShortFormat));
    };
    showNow();
    auto* clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, showNow);
    // A one-second timer shows a new minute within a second of it starting.
    clock->start(1000);
    // The window filters the status bar's mouse presses for the service gesture in eventFilter.
    bar->installEventFilter(this);
}

// ---- start-up, language, ports ------------------------------------------------------------

void MainWindow::useStartingImage(const StoredSettings& values) {
    // A stored language of 1 means Chinese and any other value English; closeEvent stores the same
    // mapping.
    useLanguage(values.language == 1 ? Language::Chinese : Language::English);
    startFromSettings(state_, values);
}

void MainWindow::startUp(const SettingsStore::Loaded& loaded) {
    actions_->nameColumn->setChecked(loaded.values.nameColumn);
    actions_->verifyAfterWriting->setChecked(loaded.values.verifyAfterWriting);
    // The grid's Name column follows the stored choice, matching the menu item checked above.
    grid_->setNameColumnShown(loaded.values.nameColumn);
    // The language is applied only now that the menus, the bottom row and the panels exist.
    applyLanguage();
    // The grid has shown the starting image since it was built.
    cboSet_->setCurrentIndex(manualSwitchOn(state_.image) ? 1 : 0);
    vfoPanel_->refreshFromImage();
    // The starting image becomes the baseline for isModified, with nothing to undo.
    state_.takeSnapshot();
    history_->startFresh();
    updateChecks();
    // The file name is set after applyLanguage already set the title once, so the title is set
    // again.
    state_.fileName = kUntitled;
    updateTitle();
    // The fixed size serves when no geometry is stored; restoreGeometry replaces it only with
    // valid saved data.
    resize(880, 640);
    restoreGeometry(loaded.values.windowGeometry);
    recentFiles_->setPaths(loaded.values.recentFiles);
    grid_->setFocus(Qt::OtherFocusReason); // as after New

    // A value that did not fit was replaced by its default; say so once the window exists.
    if (!loaded.problems.isEmpty()) {
        const QString text = loaded.problems.join(QLatin1Char('\n'));
        // A zero-delay timer runs once the event loop is running, after the constructor has
        // returned.
        QTimer::singleShot(0, this, [this, text] { warn(text); });
    }
}

void MainWindow::applyLanguage() {
    const MainWindowActions& a = *actions_;
    for (const auto& caption : a.captions)
        caption.action->setText(localText(caption.text));
    for (const auto& tooltip : a.tooltips) {
        // Tool actions show the text without its accelerator mark, both as their text and as their
        // tool tip.
        const QString text = localText(tooltip.text).remove(u'&');
        tooltip.action->setText(text);
        tooltip.action->setToolTip(text);
    }
    lblSet_->setText(localText(Text::Manual));
    cboSet_->setItemText(0, localText(Text::Off));
    cboSet_->setItemText(1, localText(Text::On));
    // Wide enough for the texts of every language shown so far, so that a switch never clips
    // them (the list would otherwise keep the size of the first). Measured per language as it
    // comes: the Chinese font is looked up only once Chinese is chosen.
    lblSet_->setMinimumWidth(std::max(lblSet_->minimumWidth(),
                                      lblSet_->fontMetrics().horizontalAdvance(lblSet_->text())));
    cboSet_->setMinimumWidth(std::max(cboSet_->minimumWidth(), cboSet_->sizeHint().width()));
    command2_->setText(localText(Text::MenuChannelEdit));
    vfoPanel_->applyLanguage();
    grid_->applyLanguage();
    // The steps are renamed before updateUndoTexts reads undoText() and redoText(), so the Undo
    // and Redo items show the new language.
    history_->applyLanguage();
    updateUndoTexts();
    recentFiles_->applyLanguage();
    contextHelp_->applyLanguage();
    updateChecks();
    updateTitle();
}

void MainWindow::updateChecks() {
    const MainWindowActions& a = *actions_;
    const bool chinese = currentLanguage() == Language::Chinese;
    a.lanE->setChecked(!chinese);
    a.lanC->setChecked(chinese);
    // An empty device name means a numbered port chosen by comPort is in use; a named device means
    // the virtual radio or a port from Other Port....
    const bool numbered = state_.portDevice.isEmpty();
    for (int port = 1; port <= kPortCount; ++port)
        a.ports[port - 1]->setChecked(numbered && state_.comPort == port);
    a.virtualRadio->setChecked(state_.portDevice == kVirtualRadio);
    // Other Port... is checked for every named device except the virtual radio.
    a.otherPort->setChecked(!numbered && state_.portDevice != kVirtualRadio);
    updateOtherPortCaptions();
}

// Where ports are not called COMn, each numbered item says which device it stands for. Only
// when the menu opens: looking the ports up takes longer than showing the window.
void MainWindow::updatePortCaptions() {
    const MainWindowActions& a = *actions_;
    const QList<SerialPortEntry> ports = services_.serialPorts();
    for (int port = 1; port <= kPortCount; ++port)
        a.ports[port - 1]->setText(comItemCaption(port, ports));
    updateOtherPortCaptions();
}

void MainWindow::updateOtherPortCaptions() {
    const MainWindowActions& a = *actions_;
    const bool other = !state_.portDevice.isEmpty() && state_.portDevice != kVirtualRadio;
    // The item names the device in use, so the menu shows which other port is chosen.
    a.otherPort->setText(other ? localText(Text::MenuOtherPortNamed).arg(state_.portDevice)
                               : localText(Text::MenuOtherPort));
    a.virtualRadio->setText(localText(Text::VirtualRadio));
}

void MainWindow::updateTitle() {
    // The title depends on both the file name and the band limits, so it is set again after
    // anything that changes either.
    setWindowTitle(orvel::windowTitle(state_.fileName, state_.bandLimits));
}

void MainWindow::setLanguage(int language) {
    useLanguage(language == 1 ? Language::Chinese : Language::English);
    applyLanguage();
    // refreshMainView redraws every row in the new language and moves the grid's current cell to
    // row 1, column 1.
    refreshMainView();
}

void MainWindow::selectPort(int port) {
    state_.comPort = port;
    // Clearing the device name is what makes the numbered port the one in use.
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
    // A device chosen earlier that the system no longer lists stays offered, at the top.
    if (other && !choices.contains(state_.portDevice))
        choices.prepend(state_.portDevice);
    const std::optional<QString> chosen =
        services_.prompter.askText({localText(Text::MenuOtherPort).remove(QStringLiteral("...")),
                                    localText(Text::OtherPortPrompt), QString(), choices});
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
    // The flag and the action's visibility change together, so the flag always matches the menu.
    actions_->deviation->setVisible(state_.deviationMenuShown);
}

void MainWindow::commitPendingEdit() {
    grid_->commitPendingEdit();
    // Both views commit, so either can hold an unfinished edit.
    vfoPanel_->commitPendingEdit();
}

void MainWindow::refreshMainView() {
    // Unlike showImage, the grid's current cell goes back to row 1, column 1.
    cboSet_->setCurrentIndex(manualSwitchOn(state_.image) ? 1 : 0);
    vfoPanel_->refreshFromImage();
    grid_->refreshFromImage();
}

// ---- file commands ------------------------------------------------------------------------

void MainWindow::fileNew() {
    // Cancel is the default answer, so a hasty Enter keeps the data.
    Prompt question{localText(Text::AllDataWillBeCleared), QStringLiteral("alert"),
                    PromptButtons::OkCancel, PromptIcon::Exclamation, PromptAnswer::Cancel};
    if (services_.prompter.ask(question) != PromptAnswer::Ok)
        return;
    buildDefaultImage(state_.image, state_.bandLimits);
    // The list is set after the default image is built and before startFresh, so whatever its
    // handler records is cleared from the history and counts as part of the new image.
    cboSet_->setCurrentIndex(1);
    vfoPanel_->refreshFromImage();
    state_.takeSnapshot();
    history_->startFresh();
    // The rows are emptied rather than read from the new image.
    grid_->clearRows();
    state_.fileName = kUntitled;
    updateTitle();
    // A channel copied from the discarded image can no longer be pasted.
    grid_->forgetClipboard();
}

bool MainWindow::askToSaveChanges(Text question) {
    // An unmodified image is dropped without a question.
    if (!state_.isModified())
        return true;
    switch (services_.prompter.ask({localText(question), QStringLiteral("Orvel"),
                                    PromptButtons::YesNoCancel, PromptIcon::Exclamation,
                                    PromptAnswer::Yes})) {
    case PromptAnswer::Yes:
        // Nothing is discarded unless it was saved: a cancelled or failed save stops here.
        return fileSave();
    case PromptAnswer::No:
        return true;
    default:
        // Cancel, or a dialog closed without an answer, keeps the current image.
        return false;
    }
}

void MainWindow::fileOpen() {
    // The save question comes before the file dialog, so a refusal never shows it.
    if (!askToSaveChanges(Text::SaveModifiedFile))
        return;
    const std::optional<QString> path = services_.fileDialogs.openDataFile(this);
    if (path)
        loadFile(*path);
}

bool MainWindow::openFile(const QString& path) {
    // loadFile runs only when the current changes are saved or given up; false covers both a
    // refusal and a failed load.
    return askToSaveChanges(Text::SaveModifiedFile) && loadFile(path);
}

void MainWindow::openRecentFile(const QString& path) {
    // A recent file that is gone is dropped from the list with a warning, before any save
    // question.
    if (!fileExists(path)) {
        recentFiles_->remove(path);
        warn(localText(Text::RecentFileGone).arg(QDir::toNativeSeparators(path)));
        return;
    }
    openFile(path);
}

bool MainWindow::loadFile(const QString& path) {
    // The read gives an error, a file too large to be a data file, or its bytes.
    const ReadFileResult read = readWholeFile(path);
    if (const auto* error = std::get_if<FileError>(&read)) {
        warn(error->reason);
        return false;
    }
    const Prompt rejected{localText(Text::IncorrectFileType), QStringLiteral("Error"),
                          PromptButtons::Ok, PromptIcon::Critical, PromptAnswer::Ok};
    // An oversized file gets the same message as a file of the wrong type.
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

    // Every failure above returns before the state is touched, so a rejected file leaves the open
    // one as it was.
    const DataFile& accepted = std::get<DataFile>(file);
    state_.image = accepted.image;
    state_.bandLimits = accepted.bandLimits;
    // The maximum offset comes from normaliseModelIdent, which works on the image and band limits
    // just taken from the file.
    state_.maxOffset = normaliseModelIdent(state_.image, state_.bandLimits);
    refreshMainView();
    // The history is cleared after the views show the loaded image, so a loaded file has nothing
    // to undo.
    history_->startFresh();
    state_.fileName = path;
    // The path is set first so that the saved-file record refers to the file just read.
    state_.rememberSavedFile();
    updateTitle();
    grid_->forgetClipboard();
    recentFiles_->add(path);
    return true;
}

bool MainWindow::fileSave() {
    if (state_.fileName == kUntitled) {
        // An untitled image is offered the name kUntitled with ".dat"; cancelling returns false
        // and keeps the name.
        const std::optional<QString> path =
            services_.fileDialogs.saveDataFile(this, kUntitled + QStringLiteral(".dat"));
        if (!path)
            return false;
        // The new name is kept even when the write then fails; saveToCurrentFile shows it in the
        // title either way.
        state_.fileName = *path;
    }
    return saveToCurrentFile();
}

bool MainWindow::fileSaveAs() {
    // Save As starts the dialog from the current name and always asks, unlike fileSave.
    const std::optional<QString> path = services_.fileDialogs.saveDataFile(this, state_.fileName);
    if (!path)
        return false;
    state_.fileName = *path;
    return saveToCurrentFile();
}

bool MainWindow::saveToCurrentFile() {
    // The bytes are built before the lock is taken, so the lock is held only for the write.
    const Bytes bytes = writeDataFile(state_.image);
    // Waits while orvel-cli updates the same file, so that neither write is lost halfway.
    const auto lock = lockFileForUpdate(state_.fileName);
    if (const auto error = writeFileAtomically(state_.fileName, bytes)) {
        // The title is set on failure too, because fileSave or fileSaveAs may already have changed
        // the file name.
        updateTitle();
        warn(localText(Text::CannotWriteTheFile) + QStringLiteral("\n\n") +
             QDir::toNativeSeparators(state_.fileName) + QLatin1Char('\n') + error->reason);
        return false;
    }
    updateTitle();
    state_.rememberSavedFile();
    // Marking the stack clean ties the saved state to the current undo position.
    history_->markClean();
    recentFiles_->add(state_.fileName);
    // Only the file's name is shown, without its folder.
    statusMessage_->say(localText(Text::SavedFile).arg(QFileInfo(state_.fileName).fileName()));
    return true;
}

// ---- radio --------------------------------------------------------------------------------

std::unique_ptr<RadioTransport> MainWindow::radioTransport() {
    // A link log that failed is reported once, with its path and reason, and dropped; transports
    // made afterwards record to nothing.
    if (linkLog_.file && linkLog_.file->failure()) {
        warn(localText(Text::LinkLogIncomplete) + QStringLiteral("\n\n") +
             QDir::toNativeSeparators(linkLog_.path) + u'\n' + *linkLog_.file->failure());
        linkLog_.file.reset();
    }
    // Each call makes a new transport from the port currently chosen in state_.
    std::unique_ptr<RadioTransport> transport = services_.transports(state_);
    transport->recordTo(linkLog_.file);
    return transport;
}

std::unique_ptr<RadioTransport> MainWindow::testPort() {
    std::unique_ptr<RadioTransport> transport = radioTransport();
    QString error;
    // The port is opened and closed at once to test it; the caller gets a closed transport, or
    // null once the error has been told.
    if (transport->open(&error)) {
        transport->close();
        return transport;
    }
    tellLinkError(error);
    return nullptr;
}

std::function<std::unique_ptr<RadioTransport>()> MainWindow::radios() {
    // Each call of the returned function makes a new transport through radioTransport, with the
    // same log checks.
    return [this] { return radioTransport(); };
}

std::vector<FleetPort> MainWindow::severalRadioPorts() {
    const QList<SerialPortEntry> serial = services_.serialPorts();
    const QString chosen =
        state_.portDevice.isEmpty() ? comItemDevice(state_.comPort, serial) : state_.portDevice;
    QStringList devices;
    QStringList names;
    for (const SerialPortEntry& port : serial) {
        devices << port.device;
        names << (port.description.isEmpty()
                      ? port.device
                      : QStringLiteral("%1 — %2").arg(port.device, port.description));
    }
    if (!chosen.isEmpty() && chosen != kVirtualRadio && !devices.contains(chosen)) {
        devices.prepend(chosen); // a device chosen with Other Port... that the system does not list
        names.prepend(chosen);
    }
    // The virtual radio is always offered, last.
    devices << kVirtualRadio;
    names << localText(Text::VirtualRadio);
    std::vector<FleetPort> ports;
    for (qsizetype i = 0; i < devices.size(); ++i) {
        const QString device = devices[i];
        // With the link log on, each port's dialogue goes to a file of its own beside it,
        // opened when the port is first used and added to, so that each can be replayed.
        auto portLog = std::make_shared<std::shared_ptr<LinkLogFile>>();
        const auto open = [this, device, portLog]() -> std::shared_ptr<RadioTransport> {
            // A copy of the state with this device, so opening one port never changes the window's
            // chosen port.
            AppState port = state_;
            port.portDevice = device;
            std::shared_ptr<RadioTransport> transport = services_.transports(port);
            // A failed open warns and leaves the slot empty, so the next use of the port tries
            // again.
            if (linkLog_.file && !*portLog) {
                const QString path = linkLogPathForPort(linkLog_.path, device);
                auto opened = LinkLogFile::open(path, WriteMode::Append);
                if (const auto* error = std::get_if<FileError>(&opened))
                    warn(localText(Text::LinkLogCannotWrite) + QStringLiteral("\n\n") +
                         QDir::toNativeSeparators(path) + u'\n' + error->reason);
                else
                    *portLog = std::get<std::shared_ptr<LinkLogFile>>(std::move(opened));
            }
            // With the link log off, the transport records nothing even when the port has a file
            // from earlier.
            transport->recordTo(linkLog_.file ? *portLog : nullptr);
            return transport;
        };
        // The port chosen in the window is the one marked as chosen in the list.
        ports.push_back({names[i], device, open, device == chosen});
    }
    return ports;
}

void MainWindow::tellLinkError(const QString& error) {
    tell(localText(Text::CannotOpenPort) + QStringLiteral("\n\n") + error, PromptIcon::Critical);
}

bool MainWindow::confirmExchange(Text what) {
    // The question is the action's text followed on a new line by the question to continue; OK is
    // the default.
    const Prompt confirm{localText(what) + QLatin1Char('\n') + localText(Text::DoYouWishToContinue),
                         QStringLiteral("Orvel"), PromptButtons::OkCancel, PromptIcon::Question,
                         PromptAnswer::Ok};
    return services_.prompter.ask(confirm) == PromptAnswer::Ok;
}

bool MainWindow::exchangeCompleted(CloneWindow& window) {
    QString error;
    const std::optional<CloneOutcome> outcome = window.run(&error);
    // No outcome means run failed and set error; a link error reported by the window counts as a
    // failure even with an outcome.
    if (!outcome || !window.linkError().isEmpty()) {
        tellLinkError(outcome ? window.linkError() : error);
        return false;
    }
    // Only a completed exchange returns true; any other outcome ends it without a message.
    return *outcome == CloneOutcome::Completed;
}

void MainWindow::readFromRadio() {
    const std::unique_ptr<RadioTransport> transport = testPort();
    // The port is tested before the question, so a missing port is reported without asking first.
    if (!transport || !confirmExchange(Text::ReadDataFromRadio))
        return;
    // The radio's memory goes into the window's own copy; the image is replaced only when the
    // read completed, so a cancelled or failed read leaves everything as it was.
    CloneWindow window(CloneDirection::Read, state_.image, *transport, *services_.clock,
                       services_.prompter, this);
    if (exchangeCompleted(window)) {
        // The backup is made from the completed read before its band is checked, so even a memory
        // that is not taken is kept.
        backupCompletedRead(window.result(), services_.prompter);
        if (const std::optional<BandLimits> limits = radioMemoryBand(window.result())) {
            // The read goes into the history as a step, replacing the image and band limits, and
            // the view is shown again.
            command::completeRead(*history_, state_, window.result(), *limits,
                                  [this] { refreshMainView(); });
            tell(localText(Text::ReadingCompleted), PromptIcon::Information);
        } else {
            warn(QStringLiteral("The radio's memory does not look like an Orvel's (model name, "
                                "variant or band edges at 0xD00-0xD0B), so it was not taken; "
                                "nothing was changed."));
        }
    }
    // Focus and title are set again after every outcome, including a cancelled or failed read.
    grid_->setFocus(Qt::OtherFocusReason);
    updateTitle();
}

void MainWindow::writeToRadio() {
    const std::unique_ptr<RadioTransport> transport = testPort();
    if (!transport)
        return;
    // The VFO settings are checked after the port test and before the question; a problem stops
    // the write with its text quoted.
    if (const std::optional<std::string> problem = vfoWriteProblem(state_.image)) {
        tell(localText(Text::SettingIsIncorrect) + QStringLiteral("\n\n\"") +
                 QString::fromStdString(*problem) + QLatin1Char('"'),
             PromptIcon::Critical);
        return;
    }
    if (!confirmExchange(Text::WriteDataToRadioPrompt))
        return;
    CloneWindow window(CloneDirection::Write, state_.image, *transport, *services_.clock,
                       services_.prompter, this);
    if (!exchangeCompleted(window))
        return;
    // The backup records what was written, with the transport's description.
    backupCompletedWrite(state_.image, transport->description(), services_.prompter);
    // With verification on, the radio is read back and compared instead of showing the completion
    // message.
    if (actions_->verifyAfterWriting->isChecked())
        verifyAfterWriting(this, state_.image, *transport, *services_.clock, services_.prompter,
                           *grid_);
    else
        tell(localText(Text::WritingCompleted), PromptIcon::Information);
}

// File > Compare With > The Radio: reads the radio as Read from Radio does, into a copy.
void MainWindow::compareWithRadio() {
    // Nothing is compared when the port cannot be opened; testPort has told the error already.
    if (const std::unique_ptr<RadioTransport> transport = testPort())
        orvel::compareWithRadio(this, state_, *transport, *services_.clock, services_.prompter,
                                *grid_);
}

void MainWindow::editModelInformation() {
    command::editModelInformation(editing(), [this] { refreshMainView(); });
    updateTitle(); // the file name is "Untitled" afterwards, whatever the answer
}

command::Editing MainWindow::editing() {
    // The bundle every command dialog gets: the window as parent, the state, the history and the
    // prompter.
    return {this, state_, *history_, services_.prompter};
}

// ---- close, help, service gesture ---------------------------------------------------------

void MainWindow::closeEvent(QCloseEvent* event) {
    // An edit still open counts as a change before isModified decides whether to ask.
    commitPendingEdit();
    if (state_.isModified()) {
        Prompt question{localText(Text::SaveUnsavedFile), QStringLiteral("Orvel"),
                        PromptButtons::YesNoCancel, PromptIcon::Exclamation, PromptAnswer::Yes};
        const PromptAnswer answer = services_.prompter.ask(question);
        // Yes whose save did not happen keeps the window, so nothing is lost.
        if (answer == PromptAnswer::Cancel || (answer == PromptAnswer::Yes && !fileSave())) {
            event->ignore();
            return;
        }
    }
    // Settings are saved only once the close is going ahead; a failure to save them warns but
    // still closes.
    StoredSettings values = settingsFromState(state_);
    values.nameColumn = actions_->nameColumn->isChecked();
    values.verifyAfterWriting = actions_->verifyAfterWriting->isChecked();
    // 1 stands for Chinese and 0 for English, the mapping useStartingImage reads back.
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
        // The keypad flag is masked out; any other extra modifier such as Alt makes the gesture
        // fail.
        const Qt::KeyboardModifiers held = mouse->modifiers() & ~Qt::KeypadModifier;
        if (mouse->button() == Qt::RightButton &&
            held == (Qt::ControlModifier | Qt::ShiftModifier)) {
            toggleDeviationMenu();
            // Returning true keeps the press from the status bar.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::tell(const QString& text, PromptIcon icon) {
    // A message with a single OK button whose answer is not used.
    services_.prompter.ask(
        {text, QStringLiteral("Orvel"), PromptButtons::Ok, icon, PromptAnswer::Ok});
}

} // namespace orvel
