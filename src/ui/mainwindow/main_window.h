// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// frmMain: the application window. It owns the state (the one memory image and what goes with
// it), carries the menus, toolbar and status bar, hosts the VFO panel and the channel grid,
// and runs the file, language and port commands.

#include "app_state.h"
#include "clock.h"
#include "port_transports.h"
#include "print/print_dialogs.h"
#include "prompter.h"
#include "radio_transport.h"
#include "radiolink/link_log_dialog.h"
#include "serial_ports.h"
#include "serial_system.h"
#include "settings_store.h"
#include "text/text_id.h"

#include <QDesktopServices>
#include <QMainWindow>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QToolBar;

namespace orvel {

class ChannelGrid;
class CloneWindow;
class ContextHelp;
class RecentFiles;
class EditHistory;
class StatusMessage;
class FileDialogs;
class Prompter;
class VfoPanel;
struct FleetPort;
struct MainWindowActions;
struct MenuCaption;
struct MenuRow;
struct ToolButtonRow;
namespace command {
struct Editing;
}

// What the window asks people, where it keeps its settings and how it reaches the radio;
// tests pass scripted ones.
struct MainWindowServices {
    Prompter& prompter;
    FileDialogs& fileDialogs;
    SettingsStore& settings;
    // The link to the radio the port menu selects (serial ports only unless told otherwise).
    TransportFactory transports = PortTransports(systemSerialLinks());
    // Shows a file or folder with the desktop's program for it (the help file, the backups).
    std::function<bool(const QUrl&)> openUrl = QDesktopServices::openUrl;
    // Where the radio exchanges take their timers from.
    Clock* clock = &preciseClock();
    // Print and Print Preview: through the desktop's printer dialog and print preview.
    Printing* printing = &desktopPrinting();
    // The system's serial ports, looked up when the port menu opens (slow: it walks /sys).
    std::function<QList<SerialPortEntry>()> serialPorts = availableSerialPorts;
};

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit MainWindow(MainWindowServices services, QWidget* parent = nullptr);
    ~MainWindow() override;

    AppState& state() { return state_; }

    // Finishes a cell edit in progress in the grid and checks a VFO box holding a typed value;
    // every command runs it first.
    void commitPendingEdit();
    // Puts the whole image into the window: the main switch, the VFO panel and the grid.
    void refreshMainView();

    void fileNew();
    void fileOpen();
    // Opens the data file at path after the unsaved-changes question (the command line, a
    // dropped file, the recent files); whether it was loaded.
    bool openFile(const QString& path);
    // Both return whether the data were written.
    bool fileSave();
    bool fileSaveAs();

    void readFromRadio();
    void writeToRadio();

    void setLanguage(int language);
    void selectPort(int port);                    // COM1-COM4
    void selectPortDevice(const QString& device); // a device path, or kVirtualRadio
    void toggleDeviationMenu();

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The language, the image and the port the window starts with, from the stored settings.
    void useStartingImage(const StoredSettings& values);
    // The rest of the stored settings, once every part of the window exists.
    void startUp(const SettingsStore::Loaded& loaded);
    // The menus, the toolbar and the rows' menu: one row a command (main_window_menus.cpp).
    static const MenuRow kMenuRows[];
    static const ToolButtonRow kToolButtons[];
    void buildMenus();
    void buildToolBar();
    QMenu* addMenuRow(const MenuRow& row, QMenu* parentMenu);
    QAction* addItemRow(const MenuRow& row, QMenu* menu);
    void addPortItems(QMenu* ports);
    void setCaption(QAction* action, const MenuCaption& caption);
    // An action that finishes a pending edit before its command (none: only that).
    QAction* addCommand(QWidget* container, const char* name, void (*run)(MainWindow&));
    // What the commands that change the image work on.
    command::Editing editing();
    // Opens the link to the radio the port menu selects.
    std::function<std::unique_ptr<RadioTransport>()> radios();
    // The ports Write to Several Radios offers: those of the port menu, its choice ticked.
    std::vector<FleetPort> severalRadioPorts();
    void editModelInformation();
    void compareWithRadio();
    void buildCentralArea();
    void buildStatusBar();
    void applyLanguage();
    void updateTitle();
    void updateUndoTexts();
    // Undo and Redo, each confirmed in the status bar with the step's name.
    void undoStep();
    void redoStep();
    void showImage();
    void findChannel(bool ask); // ask: Find..., else Find Next with the last text
    void updateChecks();
    bool saveToCurrentFile();
    bool askToSaveChanges(Text question); // false when the command must stop
    bool loadFile(const QString& path);
    void openRecentFile(const QString& path);
    // Opens and closes the selected port; nothing when it works, else the link, already
    // reported to the user.
    std::unique_ptr<RadioTransport> testPort();
    // The link to the radio the port menu selects, its exchanges going into the link log
    // while it is on. A log that could no longer be written is said, and turned off.
    std::unique_ptr<RadioTransport> radioTransport();
    // Asks whether to go on with a read or a write; what says which.
    bool confirmExchange(Text what);
    // Runs the read or write; whether it completed (a failed link is reported).
    bool exchangeCompleted(CloneWindow& window);
    void tellLinkError(const QString& error);
    void chooseOtherPort();
    void updatePortCaptions();      // all of the port menu: looks the ports up
    void updateOtherPortCaptions(); // the items that need no look-up
    void tell(const QString& text, PromptIcon icon);
    void warn(const QString& text) { tell(text, PromptIcon::Exclamation); }

    MainWindowServices services_;
    AppState state_;
    EditHistory* history_ = nullptr;
    VfoPanel* vfoPanel_ = nullptr;
    ChannelGrid* grid_ = nullptr;
    QComboBox* cboSet_ = nullptr;
    QLabel* lblSet_ = nullptr;
    QPushButton* command2_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    StatusMessage* statusMessage_ = nullptr;
    RecentFiles* recentFiles_ = nullptr;
    ContextHelp* contextHelp_ = nullptr;
    std::unique_ptr<MainWindowActions> actions_;
    bool settingCboSet_ = false;
    QString lastFind_;
    WindowLinkLog linkLog_; // off at every start: it holds the radio's memory
};

} // namespace orvel
